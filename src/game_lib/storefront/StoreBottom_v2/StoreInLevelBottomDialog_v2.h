// The panel of an armed powerup.
#pragma once

#include "game_lib/Prelude.h"
#include "game_lib/storefront/StoreInLevelItemDialogBase.h"
#include "vux/messages/Forward.h"

namespace game_lib {

class StoreInLevelBottomDialog_v2 : public StoreInLevelItemDialogBase {
public:
    StoreInLevelBottomDialog_v2(const Ref<msg::PremiumItem>&, bool, Completion<> onClose, bool) {
        onClose();
    }              // PENDING
    void show() {} // PENDING
};

using StoreInLevelBottomDialogGreatShot_v2 = StoreInLevelBottomDialog_v2; // PENDING

} // namespace game_lib
