// One item of a collection set, with the rule that says where it can be earned.
#pragma once

#include "game_lib/ui/new_dialogs/NewGlowStyle.h"
#include "vux/messages/Collections.h"

namespace game_lib {

class LevelDescriptor;

class Collectable {
public:
    enum class Rule { Daily, Tournament, CurrentWorld, WorldRange, World, CurrentLevel, SingleLevel, LevelRange, None };

    explicit Collectable(const Ref<msg::CollectionItem>& item);

    const Ref<msg::CollectionItem>& getCollectionItem() const { return item; }
    bool isFindable() const { return rule != Rule::None; }
    std::string_view findableType() const;
    std::string description() const;
    bool isFindableForLevel(const Ref<LevelDescriptor>& level) const;
    std::vector<int> getFindableWorlds() const;
    NewGlowStyle getGlowStyle() const;

private:
    Ref<msg::CollectionItem> item;
    Rule rule;
};

} // namespace game_lib
