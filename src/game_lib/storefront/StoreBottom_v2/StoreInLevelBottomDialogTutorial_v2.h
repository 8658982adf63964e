// Presents the free card of a powerup that has just unlocked, and then has the player use it.
#pragma once

#include "game_lib/storefront/StoreBottom_v2/ItemDialogBase_v2.h"

namespace game_lib {

class StoreInLevelBottomDialogTutorial_v2 : public ItemDialogBase_v2 {
public:
    explicit StoreInLevelBottomDialogTutorial_v2(int itemId, Completion<> onClose = {});

    static Ref<StoreInLevelBottomDialogTutorial_v2> showCurrent(int itemId, Completion<> onClose = {},
                                                                Completion<> onShow = {});
    static void closeCurrent();
    static Ref<StoreInLevelBottomDialogTutorial_v2> dialog() { return Dialog; }
    static bool isShowing() { return bool(Dialog); }

    void close(Completion<> onHidden = {}) override;

private:
    void showFreeSlot();
    void armFreeCard();

    static inline Weak<StoreInLevelBottomDialogTutorial_v2> Dialog;
};

} // namespace game_lib
