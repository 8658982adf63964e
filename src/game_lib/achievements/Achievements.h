// The registry of achievements.
#pragma once

#include "game_lib/Prelude.h"
#include "vux/messages/Forward.h"

namespace game_lib {

class Achievements {
public:
    static int getNumUnclaimedRewards() { return 0; }                           // PENDING
    static void init() {}                                                       // PENDING
    static void getAchievements(Completion<> onComplete = {}) { onComplete(); } // PENDING
    static void onUsePowerup(const Ref<msg::PremiumItem>&) {}                   // PENDING
};

} // namespace game_lib
