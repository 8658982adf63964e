// The statistics of one level in play.
#pragma once

#include "game_lib/Prelude.h"

namespace game_lib {

class GameCard;

class MiniLog : public Object {
public:
    int EntryCountFire = 0;                   // PENDING
    int EntryCountFlawless = 0;               // PENDING
    int EntryCountFever = 0;                  // PENDING
    int NumCardsCleared = 0;                  // PENDING
    int NumClubsCleared = 0;                  // PENDING
    int NumDiamondsCleared = 0;               // PENDING
    int NumHeartsCleared = 0;                 // PENDING
    int NumSpadesCleared = 0;                 // PENDING
    int NumCrabgrassSpecial_CardsCleared = 0; // PENDING
    int NumSandSpecial_CardsCleared = 0;      // PENDING
    int NumWaterSpecial_CardsCleared = 0;     // PENDING
    int NumRoughSpecial_CardsCleared = 0;     // PENDING
    int HighestCombo = 0;                     // PENDING
    void removeRough(int) {}                  // PENDING
    int NumCardsClearedByExplosiveShot = 0;   // PENDING
    int NumCardsClearedBySkyball = 0;         // PENDING
    int NumCardsClearedByWorm = 0;            // PENDING
    int NumCardsClearedByLucky = 0;           // PENDING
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
