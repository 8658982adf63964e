/*
 * Hands the card over in a chain that starts however the dialog is closed: the picture flies off,
 * showFreeSlot has the bar show the free powerup, and armFreeCard then opens the item's dialog.
 * The last two steps look up the current bar again, because the level may have ended in between.
 */
#include "game_lib/storefront/StoreBottom_v2/StoreInLevelBottomDialogTutorial_v2.h"

#include "game_lib/player/PlayerItems.h"
#include "game_lib/storefront/StoreInLevelBase.h"
#include "game_lib/storefront/StoreSupport.h"

namespace game_lib {

using Self = StoreInLevelBottomDialogTutorial_v2;

StoreInLevelBottomDialogTutorial_v2::StoreInLevelBottomDialogTutorial_v2(int itemId, Completion<> onClose)
    : ItemDialogBase_v2(itemId, "link_tutorial_powerups", std::move(onClose)) {
    Dialog = this;
}

Ref<Self> StoreInLevelBottomDialogTutorial_v2::showCurrent(int itemId, Completion<> onClose, Completion<> onShow) {
    const auto shown = make<Self>(itemId, std::move(onClose));
    shown->show(std::move(onShow));
    return shown;
}

void StoreInLevelBottomDialogTutorial_v2::closeCurrent() {
    if (Dialog)
        Dialog->close();
}

void StoreInLevelBottomDialogTutorial_v2::close(Completion<> onHidden) {
    if (Dialog == this)
        Dialog = nullptr;
    // Asked before the base starts to close. A repeated close thus launches no second flight.
    if (!isClosing())
        spinArcItems({}, method(this, &Self::showFreeSlot));
    ItemDialogBase_v2::close(std::move(onHidden));
}

void StoreInLevelBottomDialogTutorial_v2::showFreeSlot() {
    if (const auto store = storefront::currentStoreBar())
        store->showFreePowerup(method(this, &Self::armFreeCard));
}

void StoreInLevelBottomDialogTutorial_v2::armFreeCard() {
    const auto store = storefront::currentStoreBar();
    // The card may be gone by then, so the inventory is checked first.
    if (store && PlayerItems::getInventoryItemCount(ItemID) > 0)
        store->showStoreItemDialog(ItemID, true, true);
}

} // namespace game_lib
