// The premium items that are active in the current level.
#pragma once

#include "game_lib/Prelude.h"
#include "game_lib/player/PremiumItems.h"
#include "vux/messages/Forward.h"

namespace game_lib {

class Buffs {
public:
    static auto getAllBuffs() { return PremiumItems::getItemsByCategory("buff"); }               // PENDING
    static auto getAllMegas() { return PremiumItems::getItemsByCategory("mega"); }               // PENDING
    static auto getAllPremiumBuffs() { return PremiumItems::getItemsByCategory("buffpremium"); } // PENDING
    static void addActiveBuff(const Ref<msg::PremiumItem>&) {}                                   // PENDING
    static bool isActive(const std::string& /*name*/) { return false; }                          // PENDING
    static void reset() {}                                                                       // PENDING
};

} // namespace game_lib
