/*
 * Sells one item for coins and carries the purchase on after the dialog has closed. A press pauses
 * the item's tile and starts the purchase; success launches the picture and closes the dialog, and
 * onPictureLanded then releases the tile's new count and opens the item's own dialog. Without a
 * product the button reads as not available, and a press only closes.
 */
#include "game_lib/storefront/StoreBottom_v2/StoreInLevelBottomDialogFullscreen_v2.h"

#include "game_lib/hud/HUDState.h"
#include "game_lib/locale/L.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/player/PremiumItems.h"
#include "game_lib/storefront/InAppPurchase.h"
#include "game_lib/storefront/StoreInLevelBase.h"
#include "game_lib/storefront/StoreSupport.h"
#include "vux/messages/Store.h"

namespace game_lib {

namespace {

using Self = StoreInLevelBottomDialogFullscreen_v2;
constexpr double PIECE_STAGGER = 0.15;

} // namespace

// Item has to be declared before IAP, which is looked up from it.
StoreInLevelBottomDialogFullscreen_v2::StoreInLevelBottomDialogFullscreen_v2(int itemID, Completion<> onClose)
    : ItemDialogBase_v2(itemID, "link_dialog_singleStore", std::move(onClose)), Item(PremiumItems::getItem(itemID)),
      IAP(Item ? InAppPurchase::getProductBySKU(Item->sku()) : nullptr) {
    _hudState = make<HUDState>(this, false, false);
    Dialog = this;
}

void StoreInLevelBottomDialogFullscreen_v2::showCurrent(int itemID, Completion<> onClose, Completion<> onShow) {
    Refresh.then(closure([itemID, onClose, onShow] { make<Self>(itemID, onClose)->show(onShow); }));
}

void StoreInLevelBottomDialogFullscreen_v2::closeCurrent() {
    if (Dialog)
        Dialog->close();
}

int StoreInLevelBottomDialogFullscreen_v2::quantity() const {
    // 0 without a product, which also keeps the badge away.
    return IAP ? IAP->quantity : 0;
}

std::string StoreInLevelBottomDialogFullscreen_v2::buttonText() const {
    return IAP ? std::to_string(IAP->tokenPrice()) : L("NOT_AVAILABLE");
}

void StoreInLevelBottomDialogFullscreen_v2::onButtonClicked() {
    if (!IAP || isClosing())
        return close();
    interactive = false;
    storeBar = storefront::currentStoreBar();
    // The tile's count changes only when the picture arrives.
    if (storeBar)
        storeBar->pauseStoreItemDisplayUpdate(ItemID);
    InAppPurchase::buyProduct(IAP->SKU, method(this, &Self::onPurchaseAnswered));
}

void StoreInLevelBottomDialogFullscreen_v2::onPurchaseAnswered(bool success) {
    // The false leaves the new count for later: onPictureLanded calls again with true once the
    // picture is there.
    if (storeBar)
        storeBar->unpauseStoreItemDisplayUpdate(ItemID, false);
    if (!success) {
        interactive = true;
        return;
    }
    spinArcItems({}, method(this, &Self::onPictureLanded), PIECE_STAGGER, true);
    close();
}

void StoreInLevelBottomDialogFullscreen_v2::onPictureLanded() {
    const auto store = storefront::currentStoreBar();
    // The player may have left the level or begun another during the flight, and a new bar is not
    // the one that was paused.
    if (!store || store != storeBar)
        return;
    store->unpauseStoreItemDisplayUpdate(ItemID, true);
    if (PlayerItems::getInventoryItemCount(ItemID) > 0 && ItemID != PremiumItems::ITEMID_PLUS5)
        store->showStoreItemDialog(ItemID, false, false);
}

void StoreInLevelBottomDialogFullscreen_v2::close(Completion<> onHidden) {
    // Cleared before the base closes, so isShowing() is false from the start of the closing. A
    // newer dialog keeps the pointer.
    if (Dialog == this)
        Dialog = nullptr;
    ItemDialogBase_v2::close(std::move(onHidden));
}

} // namespace game_lib
