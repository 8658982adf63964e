// The super-combo meter, which fills as cards are played in a row.
#pragma once

#include "game_lib/Prelude.h"

namespace game_lib {

class GameCard;

class GreatShotMeter : public Object {
public:
    static int getGreatshotRequirement(int /*tier*/ = 0) { return 14; } // PENDING
    static int comboFills(int /*combo*/) { return 0; }                  // PENDING
    static bool isComboAFill(int /*combo*/) { return false; }           // PENDING
    void start() {}                                                     // PENDING
    void stop(bool = true) {}                                           // PENDING
    void cleanup() {}                                                   // PENDING
    bool isRunning() const { return false; }                            // PENDING
    void setCombo(int) {}                                               // PENDING
    void setProgress(int) {}                                            // PENDING
    void cardPlayed(GameCard*) {}                                       // PENDING
    void cardDrawn(Completion<> onPaid = {}) { onPaid(); }              // PENDING
    void cardZovavezi(GameCard*) {}                                     // PENDING
    void onGameOver(Completion<> onDone) { onDone(); }                  // PENDING
    int numBonusCards() const { return 0; }                             // PENDING
    int totalCombo() const { return 0; }                                // PENDING
};

} // namespace game_lib
