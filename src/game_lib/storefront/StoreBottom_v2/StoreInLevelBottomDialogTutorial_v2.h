// Presents a new powerup.
#pragma once

#include "game_lib/Prelude.h"
#include "vux/messages/Forward.h"

namespace game_lib {

class StoreInLevelBottomDialogTutorial_v2 {
public:
    static void showCurrent(int) {} // PENDING
};

} // namespace game_lib
