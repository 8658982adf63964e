// The visuals of the board's modes.
#pragma once

#include "game_lib/Prelude.h"

namespace game_lib {

class GameBoard;

class GameBoardEffects : public Object {
public:
    explicit GameBoardEffects(GameBoard*) {} // PENDING
    void showFlawlessVignette(double) {}     // PENDING
    void startFlawlessMode() {}              // PENDING
    void endFlawlessMode() {}                // PENDING
    void startFireMode() {}                  // PENDING
    void endFireMode() {}                    // PENDING
    void startFeverMode() {}                 // PENDING
    void endFeverMode() {}                   // PENDING
    void startSuperCombo(int, bool) {}       // PENDING
    void triggerChallengeComplete() {}       // PENDING
    void stop() {}                           // PENDING
    void cleanup() {}                        // PENDING
};

} // namespace game_lib
