// Three offers of a powerup.
#pragma once

#include "game_lib/Prelude.h"
#include "vux/messages/Forward.h"

namespace game_lib {

class StoreInLevelBottomDialogFullscreenTiered_v2 {
public:
    static void showCurrent(const Ref<msg::PremiumItem>&, Completion<> onClose) { onClose(); } // PENDING
    static bool isShowing() { return false; }                                                  // PENDING
};

} // namespace game_lib
