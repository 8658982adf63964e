// The super-combo meter, which fills as cards are played in a row.
#pragma once

#include "game_lib/Prelude.h"

namespace game_lib {

class GreatShotMeter {
public:
    static int getGreatshotRequirement(int /*tier*/ = 0) { return 14; } // PENDING
    static int comboFills(int /*combo*/) { return 0; }                  // PENDING
    static bool isComboAFill(int /*combo*/) { return false; }           // PENDING
};

} // namespace game_lib
