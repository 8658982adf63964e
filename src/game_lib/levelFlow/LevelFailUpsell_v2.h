// The offer of more cards when the pile has run out.
#pragma once

#include "game_lib/Prelude.h"
#include "game_lib/ui/new_dialogs/NewDialogBase.h"

namespace game_lib {

class LevelFailUpsell_v2 : public NewDialogBase {
public:
    static void showCurrent(int) {}                // PENDING
    static int getSuggestedUpsell() { return -1; } // PENDING
    static bool showing() { return false; }        // PENDING
};

} // namespace game_lib
