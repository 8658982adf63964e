// The statistics of one level in play.
#pragma once

#include "game_lib/Prelude.h"

namespace game_lib {

class GameCard;

class MiniLog : public Object {
public:
    void removeRough(int) {}                // PENDING
    int NumCardsClearedByExplosiveShot = 0; // PENDING
    int NumCardsClearedBySkyball = 0;       // PENDING
    int NumCardsClearedByWorm = 0;          // PENDING
    int NumCardsClearedByLucky = 0;         // PENDING
    int NumComboCards = 0;
    int NumCombos = 0;
    int NumSuperCombos = 0;
    int TotalSuperComboPoints = 0;
    int NumSuperComboMeterFills = 0;
    int NumSuperComboPlusCardsEarned = 0;
    void setCombo(int) {}            // PENDING
    void reset() {}                  // PENDING
    void mistake() {}                // PENDING
    void draw(int) {}                // PENDING
    void playBonusCard(GameCard*) {} // PENDING
    void removeCard(GameCard*) {}    // PENDING
    void clearTableau() {}           // PENDING
    void startFlawless() {}          // PENDING
    void endFlawless() {}            // PENDING
    void startFire() {}              // PENDING
    void endFire() {}                // PENDING
    void startFever() {}             // PENDING
    void endFever() {}               // PENDING
    std::string EndLevelStatus;      // PENDING
};

} // namespace game_lib
