// The definitions of the buffs, by id.
#pragma once

#include "game_lib/Prelude.h"
#include "vux/messages/Forward.h"

namespace game_lib {

class BuffDefHandler {
public:
    static void setBuffs(const std::vector<Ref<msg::PerkBuff>>&) {}       // PENDING
    static Ref<msg::PerkBuff> getBuff(int /*buffId*/) { return nullptr; } // PENDING
    static bool isBuff(int) { return false; }                             // PENDING
};

} // namespace game_lib
