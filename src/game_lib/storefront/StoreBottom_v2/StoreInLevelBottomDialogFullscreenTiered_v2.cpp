/*
 * Lays out up to three offers of an item, each with a card picture and a button, and carries a
 * tapped one through to its reward. An offer's product is looked up by the item's SKU plus an
 * add-on, and an offer without a product leaves its slot hidden. A purchase pauses the item's
 * tile, and on success cards are dealt from above the button before the dialog closes. A bundle
 * offer buys nothing here: it closes the dialog and opens the bundle tile's own. `Dialog` points
 * to the latest instance made, until that one closes.
 */
#include "game_lib/storefront/StoreBottom_v2/StoreInLevelBottomDialogFullscreenTiered_v2.h"

#include "game_lib/effects/DispensePowerupCards.h"
#include "game_lib/hud/HUDState.h"
#include "game_lib/locale/L.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/player/PremiumItems.h"
#include "game_lib/storefront/GetTokensDialog_v2.h"
#include "game_lib/storefront/InAppPurchase.h"
#include "game_lib/storefront/StoreInLevelBase.h"
#include "game_lib/storefront/StoreInLevelItemBase.h"
#include "game_lib/storefront/StoreSupport.h"
#include "game_lib/ui/new_dialogs/ClipTools.h"
#include "runtime/text/TextField.h"
#include "vux/messages/Store.h"
#include "zqf/TimeMan.h"
#include "zqf/Util.h"

namespace game_lib {

namespace {

using Self = StoreInLevelBottomDialogFullscreenTiered_v2;

constexpr const char* TEMPLATE = "link_dialog_store_segmented";
constexpr double CLOSE_DELAY = 0.2;
// Counted from the start of the closing, so after a purchase the item's dialog opens CLOSE_DELAY +
// ARM_DELAY = 1.4 after the answer.
constexpr double ARM_DELAY = 1.2;
constexpr Point ABOVE_BUTTON{0, -150};
constexpr double START_SCALE = 0.3;

// A stack clip has its inner card swapped, while a plain placeholder is swapped itself. A quantity
// of 3 writes "x3"; 1, or the 0 passed for a bundle, removes the multiplier.
void fillCardArray(Clip& picture, int itemId, int quantity) {
    for (const Ref<DisplayObject>& child : storefront::childrenOf(picture)) {
        if (storefront::isInstanceOf(*child, "link_cardStack10"))
            storefront::replaceWithCard(*child.as<Clip>()->get("inst_tempCard"), itemId);
        else if (storefront::isInstanceOf(*child, "link_placeholderCard"))
            storefront::replaceWithCard(*child, itemId);
    }
    auto* multiplier = picture.find<TextField>("inst_CardMultiplier");
    if (multiplier && quantity > 1)
        Util::setText(multiplier, fmt::format("x{}", quantity));
    else if (multiplier)
        picture.removeChild(multiplier);
}

} // namespace

StoreInLevelBottomDialogFullscreenTiered_v2::StoreInLevelBottomDialogFullscreenTiered_v2(
    const Ref<msg::PremiumItem>& item, Completion<> onClose)
    : NewDialogBase(TEMPLATE), Item(item), SkuAddons(PlayerItems::getPowerupStoreOffers()) {
    onCloseFunction = std::move(onClose);
    setDialogTitle(PremiumItems::getName(item->itemId()));
    _hudState = make<HUDState>(this, false, false, false, true);
    Dialog = this;
}

void StoreInLevelBottomDialogFullscreenTiered_v2::showCurrent(const Ref<msg::PremiumItem>& item, Completion<> onClose,
                                                              Completion<> onShow) {
    // The dialog is made inside the callback, so its offers are looked up only once Refresh lets
    // it run, and isShowing() does not report it before then.
    Refresh.then(closure([item, onClose, onShow] { make<Self>(item, onClose)->show(onShow); }));
}

void StoreInLevelBottomDialogFullscreenTiered_v2::closeCurrent() {
    if (Dialog)
        Dialog->close();
}

void StoreInLevelBottomDialogFullscreenTiered_v2::createDialogElements() {
    NewDialogBase::createDialogElements();
    // Taken before the loop installs the buttons, so that the body goes in beneath them.
    const int bodyIndex = numChildren();
    NewDialogModList edits;
    edits.setText("inst_DescriptionText", L(storefront::itemKey(*Item, "INFO_DESCRIPTION_FULLSCREEN")));
    for (size_t offer = 0; offer < OFFER_COUNT; ++offer) {
        const std::string slot = fmt::format("inst_CardArray{}", offer);
        // The template's own button is hidden, because prepareCardArrayMC installs a working one.
        edits.hideElement(fmt::format("inst_BuyButton{}", offer));
        if (const Ref<Clip> picture = prepareCardArrayMC(offer)) {
            picture->setScale(getElementScale(slot).x);
            picture->setRotation(getElementRotation(slot));
            edits.setReplacementMC(slot, picture);
        } else {
            edits.hideElement(slot);
        }
    }
    prepareAndInstallComponent(TEMPLATE, {}, 1, edits, bodyIndex);
}

Ref<Clip> StoreInLevelBottomDialogFullscreenTiered_v2::prepareCardArrayMC(size_t offer) {
    // The offer list may be shorter than OFFER_COUNT; the offers beyond its end count as having no
    // product.
    const auto product =
        offer < SkuAddons.size() ? InAppPurchase::getProductBySKU(Item->sku() + SkuAddons[offer]) : nullptr;
    if (!product || !PremiumItems::ImageClassMap.contains(Item->itemId()))
        return nullptr;
    const bool bundle = SkuAddons[offer].find("bundle") != std::string::npos;
    const Listener onClick = bundle ? Listener(method(this, &Self::onBundleOfferClicked))
                                    : Listener(closure(this, [this, offer] { onBuyItemClicked(offer); }));
    const std::string slot = fmt::format("inst_BuyButton{}", offer);
    const Ref<StretchableButton> button = BuyButtons[offer] = prepareAndInstallStretchableButton(
        slot, onClick, Util::numberFormat(product->tokenPrice()), {.tokenText = true});
    if (bundle)
        addSpecialOfferSign(*button);
    // The slot holds the button's own slot, which may scale it further.
    if (const std::string own = slot + ".inst_buyBtn"; getElementInfo(own))
        button->setScale(button->scaleX() * getElementScale(own).x, button->scaleY() * getElementScale(own).y);

    const Ref<Clip> picture = clips::createStopped("link_store_segmented_cardArray");
    // The last frame is kept for a bundle. With 6 frames, a quantity of 3 shows frame 3 and a
    // quantity of 10 stops at frame 5. The clip needs two frames or more, or the bounds of the
    // clamp would cross.
    picture->gotoAndStop(bundle ? picture->totalFrames()
                                : std::clamp(product->quantity, 1, picture->totalFrames() - 1));
    fillCardArray(*picture, Item->itemId(), bundle ? 0 : product->quantity);
    return picture;
}

void StoreInLevelBottomDialogFullscreenTiered_v2::addSpecialOfferSign(StretchableButton& button) {
    const auto sign = prepareAndInstallComponent(
        "link_store_segmented_button", {}, 1,
        NewDialogModList().hideElement("inst_buyBtn").setText("inst_bundle_text", L("SPECIAL_OFFER")));
    sign->setScale(getElementScale("inst_BuyButton0.inst_bundleDescr").x);
    // The slot's place is known in the dialog's space, and has to be turned into the button's
    // because the sign becomes its child.
    sign->setPosition(button.globalToLocal(localToGlobal(getElementPosition(button.name))));
    button.addChild(sign);
}

void StoreInLevelBottomDialogFullscreenTiered_v2::onBuyItemClicked(size_t offer) {
    // Input is off from the first tap until the answer, so a second tap cannot start another
    // purchase.
    if (isClosing() || !interactive)
        return;
    interactive = false;
    if (const auto store = storefront::currentStoreBar())
        store->pauseStoreItemDisplayUpdate(Item->itemId());
    InAppPurchase::buyProduct(Item->sku() + SkuAddons[offer],
                              closure(this, [this, offer](bool success) { onPurchaseComplete(offer, success); }));
}

void StoreInLevelBottomDialogFullscreenTiered_v2::onPurchaseComplete(size_t offer, bool success) {
    if (const auto store = storefront::currentStoreBar())
        store->unpauseStoreItemDisplayUpdate(Item->itemId(), false);
    // After a success input stays off through the delay before closing.
    interactive = !success;
    if (!success)
        return;
    const Point start = localToGlobal(BuyButtons[offer]->position() + ABOVE_BUTTON);
    // What the coin store sold may differ from the offer tapped.
    const std::string& bought = InAppPurchase::LastPurchasedSku;
    sendCards(bought.empty() ? Item->sku() + SkuAddons[offer] : bought,
              QuelStage::current()->getLayerBase()->globalToLocal(start));
    TimeMan::callAfter(closure(this, [this] { close(); }), CLOSE_DELAY);
}

void StoreInLevelBottomDialogFullscreenTiered_v2::sendCards(const std::string& sku, Point start) {
    // An unknown SKU falls back to the item's plain one, and then to a single card.
    auto product = InAppPurchase::getProductBySKU(sku);
    if (!product)
        product = InAppPurchase::getProductBySKU(Item->sku());
    const int quantity = product ? std::max(1, product->quantity) : 1;
    make<DispensePowerupCards>(std::vector{Item->itemId()}, std::vector{quantity}, start, START_SCALE, std::nullopt, 1,
                               std::nullopt, 1, &GetTokensDialog_v2::awardBonus);
}

void StoreInLevelBottomDialogFullscreenTiered_v2::onBundleOfferClicked() {
    if (isClosing())
        return;
    close();
    // The bundle's tile leaves the bar when its offer ends, so it may not be found.
    if (const auto store = storefront::currentStoreBar())
        if (const auto tile = store->getStoreItem(PremiumItems::ITEMID_STOREBUNDLE))
            tile->showDialog();
}

void StoreInLevelBottomDialogFullscreenTiered_v2::close(Completion<> onHidden) {
    // A second close answers its caller at once, without closing or arming again.
    if (isClosing())
        return onHidden.finish();
    NewDialogBase::close(std::move(onHidden));
    const int itemId = Item->itemId();
    const auto store = storefront::currentStoreBar();
    // Reached on the first close whether or not something was bought: an owned item gets its own
    // dialog opened, except ITEMID_PLUS5.
    if (store && PlayerItems::getInventoryItemCount(itemId) > 0 && itemId != PremiumItems::ITEMID_PLUS5)
        TimeMan::callAfter(
            closure(store, [bar = store.get(), itemId] { bar->showStoreItemDialog(itemId, false, false); }), ARM_DELAY);
    // A newer dialog may have taken over the pointer, and must keep it.
    if (Dialog == this)
        Dialog = nullptr;
}

} // namespace game_lib
