/*
 * Shows a bundle offer, sells it and deals out its contents. introduce() and showCurrent() lead to
 * open(), which looks the product up after a refresh and builds the dialog. A click on the button
 * goes through InAppPurchase to onPurchaseComplete(), and on success dispense() and onDispensed()
 * hand over the items and the bonus before closing. Dialog points to the current dialog, and
 * Purchasing blocks clicks while a purchase runs. The store bar, if a level is running, is paused
 * and released around the purchase.
 */
#include "game_lib/storefront/BundleDialog_v2.h"

#include "game_lib/analytics/EventUtils.h"
#include "game_lib/effects/DispensePowerupCards.h"
#include "game_lib/hud/HUDState.h"
#include "game_lib/locale/L.h"
#include "game_lib/perksbuffs/BuffDefHandler.h"
#include "game_lib/perksbuffs/PerkBuffManager.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/player/PremiumItems.h"
#include "game_lib/premiumPowerups/ItemInfoDialog.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/settings/GameSettings.h"
#include "game_lib/settings/LocalStorage.h"
#include "game_lib/storefront/InAppPurchase.h"
#include "game_lib/storefront/StoreInLevelBase.h"
#include "game_lib/storefront/StoreSupport.h"
#include "game_lib/ui/RefreshingData.h"
#include "game_lib/ui/new_dialogs/ClipTools.h"
#include "game_lib/ui/new_dialogs/SimpleTextDialogBase.h"
#include "quelmar/QuelTarget.h"
#include "runtime/text/TextField.h"
#include "vux/messages/Perks.h"
#include "vux/messages/Store.h"
#include "zqf/Util.h"

#include <cmath>

namespace game_lib {

namespace {

constexpr const char* TEMPLATE = "link_dialog_bundleUpsell";
constexpr double START_SCALE = 0.3;

double unitPrice(const InAppProduct& product) {
    // A token price above 0 takes precedence over the price in cents.
    return product.tokenPrice() > 0 ? product.tokenPrice() : product.priceInCents();
}

// What one of the item costs by itself; 0 when it is not sold.
double valueOfOne(int itemId) {
    if (itemId == PremiumItems::ITEMID_LIFE) {
        // A single life is priced as a share of the full refill: 500 cents for 5 lives makes 100
        // each. The lower bound of 1 avoids a division by zero.
        const auto refill = InAppPurchase::getProductBySKU("lives-fill");
        return refill ? double(refill->priceInCents()) / std::max<int>(1, GameSettings::MaxLivesGenerated) : 0;
    }
    if (itemId == PremiumItems::ITEMID_COINS) {
        const auto pack = InAppPurchase::getProductBySKU("tokenpack");
        return pack ? double(pack->priceInCents()) / std::max(1, pack->quantity) : 0;
    }
    const auto item = PremiumItems::getItem(itemId);
    const auto product = item ? InAppPurchase::getProductBySKU(item->sku()) : nullptr;
    // A product may hold several of the item, so its price is split over the quantity.
    return product ? unitPrice(*product) / std::max(1, product->quantity) : 0;
}

std::string itemName(int itemId, int quantity) {
    if (itemId == PremiumItems::ITEMID_LIFE)
        return L(quantity == 1 ? "LIFE" : "LIVES");
    return itemId == PremiumItems::ITEMID_COINS ? L("COINS") : PremiumItems::getName(itemId);
}

// Empty when the bundle has no text of its own.
std::string bundleText(std::string_view name, std::string_view suffix) {
    // The name "spring" with the suffix "HEADER" looks up BUNDLE_SPRING_HEADER.
    const std::string key = fmt::format("BUNDLE_{}_{}", asciiUpper(name), suffix);
    return L.has(key) ? L(key) : "";
}

Ref<StoreInLevelBase> runningStoreBar() {
    // Null outside a level, so callers must test the result.
    return GameRoot::isGameInProgress() ? storefront::currentStoreBar() : nullptr;
}

} // namespace

bool BundleDialog_v2::canIntroduce() {
    const auto sku = PlayerItems::getBundleOfferSku();
    // A tier of -1 stands for no offer. The product must also be known to the shop, or there would
    // be nothing to sell.
    return sku && PlayerItems::getBundleOfferTier() > -1 && LocalStorage::CanTriggerNewBundle() &&
           InAppPurchase::getProductBySKU(*sku);
}

bool BundleDialog_v2::introduce(Completion<> onClose, Completion<bool> onPurchaseComplete, Completion<> onShow,
                                bool queue) {
    const auto sku = PlayerItems::getBundleOfferSku();
    if (!sku || !canIntroduce())
        return false;
    // Cleared before the dialog opens, so a second call is refused until the flag is set again,
    // even if this offer then fails to open.
    LocalStorage::setCanTriggerNewBundle(false);
    showCurrent(*sku, LOCATION_MAP, onClose, onPurchaseComplete, onShow, queue);
    return true;
}

void BundleDialog_v2::showCurrent(const std::string& sku, const std::string& triggerLocation, Completion<> onClose,
                                  Completion<bool> onPurchaseComplete, Completion<> onShow, bool queue) {
    // The arguments are captured by value because open() may run after this call has returned.
    Refresh.then(closure([=] { open(sku, triggerLocation, onClose, onPurchaseComplete, onShow, queue); }));
}

void BundleDialog_v2::open(const std::string& sku, const std::string& triggerLocation, Completion<> onClose,
                           Completion<bool> onPurchaseComplete, Completion<> onShow, bool queue) {
    const auto product = InAppPurchase::getProductBySKU(sku);
    if (!InAppPurchase::Initted || !product) {
        // The callbacks still run, in the order of a dialog that was shown, not bought and closed,
        // so a caller waiting for one of them can go on.
        onShow();
        onPurchaseComplete(false);
        onClose();
        SimpleTextDialogBase::showBasic(L("CONNECTION_DISRUPTED_TITLE"), L("NETCHECK_FAILED"));
        return;
    }
    RefreshingData::clear();
    const auto offer = make<BundleDialog_v2>(product, triggerLocation, onClose, onPurchaseComplete);
    if (queue)
        offer->queue(onShow);
    else
        offer->show(onShow);
}

void BundleDialog_v2::closeCurrent() {
    if (Dialog)
        Dialog->close();
}

int BundleDialog_v2::saving(const InAppProduct& bundle) {
    double total = 0;
    // An item that is not sold by itself adds 0 to the total.
    for (const auto& [itemId, quantity] : BundleUtils::initProducts(&bundle))
        total += valueOfOne(itemId) * quantity;
    // Rounds down to a step of 5, so as not to promise too much: parts worth 1000 in a bundle at
    // 640 save 36 percent, shown as 35. With no priced parts the result is 0, which also avoids
    // dividing by zero.
    return total > 0 ? toInt(std::floor((1 - unitPrice(bundle) / total) * 100 / 5) * 5) : 0;
}

BundleDialog_v2::BundleDialog_v2(const Ref<InAppProduct>& product, std::string triggerLocation, Completion<> onClose,
                                 Completion<bool> onPurchaseComplete)
    : NewDialogBase(TEMPLATE), Product(product), Products(BundleUtils::initProducts(product)),
      TriggerLocation(std::move(triggerLocation)), OnPurchaseComplete(std::move(onPurchaseComplete)) {
    // The header goes by the part of the SKU before the first underscore, so "spring_2" and
    // "spring_3" share one. Without an underscore the whole SKU is used.
    const std::string title = bundleText(product->SKU.substr(0, product->SKU.find('_')), "HEADER");
    setDialogTitle(title.empty() ? L("BUNDLE_DEFAULT_HEADER") : title);
    onCloseFunction = std::move(onClose);
    // The first flag tells the HUD state whether the bundle contains lives.
    _hudState = make<HUDState>(this, BundleUtils::countOf(Products, PremiumItems::ITEMID_LIFE) > 0, false);
    _hudState->setAllowUpdates(false);
    Dialog = this;
}

void BundleDialog_v2::createDialogElements() {
    NewDialogBase::createDialogElements();
    NewDialogModList edits;
    // The drawn button is just a placeholder; updatePrices() installs the working one in its
    // place.
    edits.hideElement("inst_button");
    const Ref<Clip> chest = clips::createStopped("link_bundleChest");
    BundleUtils::setupBundle(chest, Products);
    replaceSlot(edits, "inst_bundleImage", chest);
    replaceSlot(edits, "inst_lineItems", createLineItems());

    // The bonus badge and the saving text exclude each other: an instant bonus hides the
    // description, and without one the badge is hidden.
    const auto bonus = instantBonus();
    if (bonus) {
        edits.hideElement("inst_bundleDescr").hideElement("inst_bonus.inst_icon.inst_fuse");
        edits.setText("inst_bonus.inst_saleText", L("BONUS"));
        edits.setFrame("inst_bonus.inst_icon.inst_bomb", "instant");
        edits.setFrame("inst_bonus.inst_icon.inst_bomb.inst_type", bonus->type());
    } else {
        edits.hideElement("inst_bonus").setText("inst_bundleDescr.inst_bundle_text", savingTag());
    }
    prepareAndInstallComponent(TEMPLATE, {}, 1, edits);
    if (bonus)
        addBonusTarget();
    updatePrices();
    // Prices may arrive after the dialog is open. cleanup() must remove this same listener.
    GameRoot::Singleton->addEventListener(InAppPurchase::ProductsLoaded, method(this, &BundleDialog_v2::updatePrices));
}

void BundleDialog_v2::replaceSlot(NewDialogModList& edits, const std::string& slot, const Ref<Clip>& clip) const {
    // The clip takes on the slot's scale and rotation before it replaces it; the x scale serves
    // for the whole clip.
    clip->setScale(getElementScale(slot).x);
    clip->setRotation(getElementRotation(slot));
    edits.setReplacementMC(slot, clip);
}

// The rows drawn in the clip take the first line items; more rows follow at the drawn step, and what is left over goes.
Ref<Clip> BundleDialog_v2::createLineItems() const {
    const Ref<Clip> list = clips::createStopped("link_bundle_upsell_items");
    Clip& group = *list->get("inst_bundleItemGroup");
    const auto positionOf = [](const DisplayObject& row) { return Point{row.x(), row.y()}; };
    // The distance between the first two drawn rows sets the spacing of the added ones, so the
    // clip must contain both.
    const Point step = positionOf(*group.get("inst_bundleLineItem1")) - positionOf(*group.get("inst_bundleLineItem0"));
    DisplayObject& bounds = *list->get<DisplayObject>("inst_txt_bounds");
    const double maxHeight = bounds.height();
    bounds.setVisible(false);
    // Measured before rows are added or removed, as the reference for centring at the end.
    const double drawnHeight = group.height();

    int rows = 0;
    for (const auto& [itemId, quantity] : Products) {
        const std::string name = fmt::format("inst_bundleLineItem{}", rows++);
        Ref<DisplayObject> row = group.getChildByName(name);
        if (!row) {
            row = clips::createStopped("link_bundleUpsellLineItem2");
            row->setName(name);
            if (group.numChildren() > 0) {
                // Counts from the last child, so with rows at 0 and 40 the third goes to 80 and
                // the fourth to 120.
                const Point at = positionOf(*group.getChildAt(group.numChildren() - 1)) + step;
                row->setPosition(at.x, at.y);
            }
            group.addChild(row);
        }
        Util::setText(row.as<Clip>()->get<TextField>("inst_itemDescription"),
                      L("LINE_ITEM", {{"num", quantity}, {"item", itemName(itemId, quantity)}}));
    }
    // Trims from the end, which keeps the filled rows as long as the children lie in row order.
    while (group.numChildren() > rows)
        group.removeChildAt(group.numChildren() - 1);
    // Shrinks a list that is too tall but never enlarges a short one.
    if (group.height() > maxHeight)
        group.setScale(maxHeight / group.height());
    // Keeps the list centred where it was drawn: if 100 shrinks to 60, it moves down by 20.
    group.setY(group.y() + (drawnHeight - group.height()) / 2);
    return list;
}

Ref<msg::PerkBuff> BundleDialog_v2::instantBonus() const {
    const auto buff = Product->hasBonusItem() ? BuffDefHandler::getBuff(Product->_bonusItem) : nullptr;
    // Null for a bonus that is unknown or not instant, so such a bonus is neither shown nor
    // awarded here.
    return buff && buff->instant() ? buff : nullptr;
}

std::string BundleDialog_v2::savingTag() const {
    // Looks under the whole SKU, unlike the header, so each bundle can have its own tag; otherwise
    // the computed saving is shown.
    const std::string own = bundleText(Product->SKU, "TAG");
    return own.empty() ? L("BUNDLE_TAG", {{"num", saving(*Product)}}) : own;
}

void BundleDialog_v2::addBonusTarget() {
    const auto badge = addChild(make<QuelElementContainer>());
    // Gives the badge the layout of the drawn bonus, so that the bounds read from inside it fit
    // the click target.
    layoutComponentFromInstance(badge, "inst_bonus");
    const Rectangle bounds = getElementBounds("inst_bonus.inst_saleText_bounds");
    const auto target = badge->addChild(make<QuelTarget>(bounds.width, bounds.height));
    target->setPosition(bounds.topLeft());
    target->addEventListener(Util::TouchClickEvent, method(this, &BundleDialog_v2::onClickBonus));
}

void BundleDialog_v2::updatePrices() {
    // Runs again whenever products load, so the earlier button has to go or the two would overlap.
    if (BuyButton) {
        BuyButton->cleanup();
        BuyButton->removeFromParent();
    }
    BuyButton = prepareAndInstallStretchableButton("inst_button", method(this, &BundleDialog_v2::onClickBuy),
                                                   Product->localizedPrice());
    // Stays disabled until a later load brings a price and builds a new button.
    if (!Product->isPriceAvailable())
        BuyButton->disable();
}

void BundleDialog_v2::onClickBonus() {
    if (!isClosing() && !Purchasing)
        ItemInfoDialog::showCurrent(Product->_bonusItem);
}

void BundleDialog_v2::onClickBuy() {
    // The exchange tests and sets the flag in one step, so a second click cannot start another
    // purchase.
    if (isClosing() || std::exchange(Purchasing, true))
        return;
    interactive = false;
    // Each pause is matched by a release for the same items in onPurchaseComplete().
    if (const auto store = runningStoreBar())
        for (const auto& item : Products)
            store->pauseStoreItemDisplayUpdate(item.first);
    InAppPurchase::buyProduct(Product->SKU, method(this, &BundleDialog_v2::onPurchaseComplete));
}

void BundleDialog_v2::onPurchaseComplete(bool success) {
    // Looked up afresh, since the level may have ended while the purchase was running.
    const auto store = runningStoreBar();
    if (store)
        for (const auto& item : Products)
            store->unpauseStoreItemDisplayUpdate(item.first, false);
    // After a failure the player can try again; after a success the dialog stays locked until it
    // closes itself.
    interactive = !success;
    if (success) {
        // Withdraws the offer, so that canIntroduce() does not bring up a bundle already bought.
        PlayerItems::setBundleOffers(-1, std::nullopt, std::nullopt);
        // With a store bar, the items are dealt out once the bundle has left it.
        if (store)
            store->removeItemFromStore(PremiumItems::ITEMID_STOREBUNDLE, method(this, &BundleDialog_v2::dispense));
        else
            dispense();
    }
    EventUtils::customEvent(Product->SKU, 1, EventUtils::getCurrentLevelID(), "economy", "bundle_offer",
                            "bundle_purchase",
                            Value::record({{"location", TriggerLocation}, {"purchase", success ? "1" : "0"}}));
    OnPurchaseComplete(success);
    Purchasing = false;
}

void BundleDialog_v2::dispense() {
    // Two parallel lists: the same index gives an item and its quantity.
    std::vector<int> ids, quantities;
    for (const auto& [itemId, quantity] : Products) {
        ids.push_back(itemId);
        quantities.push_back(quantity);
    }
    const Point centre{AppBase::ScreenWidth / 2.0, AppBase::ScreenHeight / 2.0};
    make<DispensePowerupCards>(ids, quantities, centre, START_SCALE, std::nullopt, 1, std::nullopt, 1,
                               method(this, &BundleDialog_v2::onDispensed));
}

void BundleDialog_v2::onDispensed() {
    // The bonus is awarded after the cards have been dealt and before the dialog closes.
    if (const auto bonus = instantBonus())
        PerkBuffManager::awardBuff(bonus->id(), 1);
    close();
}

void BundleDialog_v2::close(Completion<> onHidden) {
    interactive = false;
    NewDialogBase::close(std::move(onHidden));
    // A newer dialog may have taken the place meanwhile and must stay registered.
    if (Dialog == this)
        Dialog = nullptr;
}

void BundleDialog_v2::cleanup() {
    // Otherwise a later product load would build a button on a dialog that is gone.
    GameRoot::Singleton->removeEventListener(InAppPurchase::ProductsLoaded,
                                             method(this, &BundleDialog_v2::updatePrices));
    // Lets go of whatever the caller's callback holds.
    OnPurchaseComplete = {};
    NewDialogBase::cleanup();
}

} // namespace game_lib
