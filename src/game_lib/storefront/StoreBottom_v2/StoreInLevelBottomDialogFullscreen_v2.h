// The single offer of a powerup.
#pragma once

#include "game_lib/Prelude.h"
#include "vux/messages/Forward.h"

namespace game_lib {

class StoreInLevelBottomDialogFullscreen_v2 {
public:
    static void showCurrent(int, Completion<> onClose) { onClose(); } // PENDING
    static bool isShowing() { return false; }                         // PENDING
};

} // namespace game_lib
