// One set of stickers as the player holds it. It is replaced, never updated, when the server sends a newer one.
#pragma once

#include "game_lib/collections/Collectable.h"

namespace game_lib {

class PlayerCollection : public Object {
public:
    // The items' ids run from 1.
    static constexpr int ITEM_COUNT = 4;

    explicit PlayerCollection(const Ref<msg::CollectionSet>& set);
    static Ref<PlayerCollection> fromCollectionSet(const Ref<msg::CollectionSet>& set);

    int id() const { return record->id(); }
    int type() const { return record->type(); }
    std::string_view getCollectionTypeString() const;
    const std::string& arrowColor() const { return record->arrowColor(); }
    // On the server's clock.
    Date timeEnds() const { return timeEnds_; }
    bool isActive() const;

    int rewardItemID() const { return record->rewardItemId(); }
    int rewardQuantity() const { return record->rewardQuantity(); }
    int rewardItemIDRecurring() const { return record->rewardItemIdRecurring(); }
    int rewardQuantityRecurring() const { return record->rewardItemQuantityRecurring(); }
    bool showMainReward() const { return record->claimedReward() == 0; }
    int getNumUnclaimedRewards() const;

    Ref<msg::CollectionItem> getItemByID(int itemId) const;
    bool getIsFindable() const;
    bool hasFindablesForLevel(const Ref<LevelDescriptor>& level) const;
    // With duplicates.
    std::vector<int> getFindableWorlds() const;

private:
    Ref<msg::CollectionSet> record;
    std::vector<Collectable> items;
    Date timeEnds_;
};

} // namespace game_lib
