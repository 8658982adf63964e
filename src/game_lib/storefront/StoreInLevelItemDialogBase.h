// The dialog of one item of the store bar.
#pragma once

#include "game_lib/Prelude.h"
#include "vux/messages/Forward.h"

namespace game_lib {

class StoreInLevelItemDialogBase : public Object {
public:
    static bool isShowing() { return false; }        // PENDING
    static bool isClosingCurrent() { return false; } // PENDING
    static void closeCurrent() {}                    // PENDING
    void setPowerupInUse(bool) {}                    // PENDING
};

} // namespace game_lib
