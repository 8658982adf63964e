// The mega powerup under which every free card plays.
#pragma once

#include "game_lib/Prelude.h"
#include "game_lib/premiumPowerups/MegaPowerup.h"

namespace game_lib {

class GameCard;

class WildRun : public MegaPowerup {
public:
    static bool isActive() { return false; } // PENDING
    static void startTimer() {}              // PENDING
    void sendCardToPinata(GameCard*) {}      // PENDING
};

} // namespace game_lib
