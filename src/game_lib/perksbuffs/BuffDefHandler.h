// The definitions of the buffs, by id: the built-in ones, and whatever the server adds or replaces.
#pragma once

#include "game_lib/Prelude.h"
#include "vux/messages/Forward.h"

namespace game_lib {

class BuffDefHandler {
public:
    // Every buff's id lies above it.
    static constexpr int BUFF_MIN_ID = 10000;

    BuffDefHandler() = delete;

    static void setBuffs(const std::vector<Ref<msg::PerkBuff>>& defs);
    static Ref<msg::PerkBuff> getBuff(int id);
    static bool isBuff(int id) { return bool(getBuff(id)); }
    static std::vector<Ref<msg::PerkBuff>> getBuffs();
    static std::vector<Ref<msg::PerkBuff>> getBuffsByType(int type);
};

} // namespace game_lib
