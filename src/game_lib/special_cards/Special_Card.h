// The rules of the four hazards.
#pragma once

#include "game_lib/Prelude.h"

namespace game_lib {

class GameBoard;
class GameCard;

class Special_Card {
public:
    static inline bool CRABGRASS_USE_MATCH = true;                                         // PENDING
    static inline double CRABGRASS_RADIUS = 200;                                           // PENDING
    static inline double CRABGRASS_INFECT_ROUGH_CHANCE = 0.7;                              // PENDING
    static inline double CRABGRASS_INFECT_CLONE_CHANCE = 0.2;                              // PENDING
    static inline int CRABGRASS_MAX_INFECT_CARDS = 5;                                      // PENDING
    static bool playSpecial_Card(GameCard*, GameCard* = nullptr) { return true; }          // PENDING
    static void sendToDiscard(GameCard*, GameBoard*, int, double, double, bool = false) {} // PENDING
    static void convertCardToCrabgrass(GameCard*) {}                                       // PENDING
    static void decrementCrabgrassCounter(GameCard*) {}                                    // PENDING
};

} // namespace game_lib
