// The in-level offer of five more cards.
#pragma once

#include "game_lib/Prelude.h"

namespace game_lib {

class Plus5CardsDialog_v2 {
public:
    static void showCurrent(Completion<> onClose = {}) { onClose(); } // PENDING
};

} // namespace game_lib
