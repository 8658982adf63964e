/*
 * Builds the coin store, passes its clicks to the shell's billing client and closes the store once
 * bought coins are credited. `showCurrent` picks the template frame, the constructor replaces a
 * store that is still open, and `createDialogElements` adds a button for each pack in the
 * catalogue. The static `Dialog` names the open store. No purchase result comes back to this
 * class; coins arrive through `giveCoins2`, which ends by closing whichever store is then open.
 */
#include "game_lib/storefront/GetTokensDialog_v2.h"

#include "game_lib/hud/HUDState.h"
#include "game_lib/locale/L.h"
#include "game_lib/perksbuffs/PerkBuffManager.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/player/PremiumItems.h"
#include "game_lib/settings/GameSettings.h"
#include "game_lib/storefront/CoinAward.h"
#include "game_lib/storefront/InAppPurchase.h"
#include "game_lib/storefront/StoreSupport.h"
#include "game_lib/ui/RefreshingData.h"
#include "shell/IAB8.h"
#include "shell/Main_Root.h"
#include "vux/messages/Perks.h"
#include "vux/messages/Store.h"
#include "zqf/Util.h"

namespace game_lib {

namespace {

using shell::IAB8;
using shell::Main_Root;

constexpr const char* TEMPLATE = "link_tokenStore";
constexpr int FULL_FRAME = 1;
constexpr int SHORT_FRAME = 3;

// The product is tested for null before its SKU is read, so that order must stay. The ticket
// refill is ruled out by its SKU.
bool mayUseBundleStyle(const InAppProduct* product) {
    return !GameSettings::ForceTokenOnlyStore &&
           PlayerItems::getPowerupStoreOfferTier() > GameSettings::MaxSegmentForInLevelTokenOnlyStore && product &&
           PremiumItems::getItemBySKU(product->SKU) && product->SKU != InAppProduct::SKU_TICKETS_REFILL;
}

} // namespace

GetTokensDialog_v2::GetTokensDialog_v2(int frame, Completion<bool> onClose)
    : NewDialogBase(TEMPLATE, frame), FrameNum(frame) {
    setDialogTitle(L("GET_COINS"));
    // Has to come before `Dialog` is set to this object, or the new store would close itself
    // instead of the old one.
    closeCurrent();
    _hudState = make<HUDState>(this, false, false);
    _hudState->setAllowUpdates(false);
    onCloseFunction = closure([onClose] { onClose(false); });
    Dialog = this;
}

void GetTokensDialog_v2::showCurrent(const std::string& style, Completion<bool> onClose,
                                     const Ref<InAppProduct>& product, Completion<> onShow) {
    // For example, a bundle style without a product falls back to frame 1, while the standalone
    // style takes frame 3 without further checks.
    const bool plain = style == STYLE_TOKEN || (style == STYLE_BUNDLE && !mayUseBundleStyle(product));
    RefreshingData::clear();
    make<GetTokensDialog_v2>(plain ? FULL_FRAME : SHORT_FRAME, onClose)->show(onShow);
}

void GetTokensDialog_v2::closeCurrent() {
    if (Dialog)
        Dialog->close();
}

void GetTokensDialog_v2::createDialogElements() {
    NewDialogBase::createDialogElements();
    // Noted before the buttons are added. The body is installed last, since `addPack` is still
    // collecting edits for it, but at this index, ahead of the buttons among the children.
    const int bodyIndex = numChildren();
    NewDialogModList edits;
    edits.hideElement("inst_purchaseRestore").hideElement("inst_bundle");
    prepareAndInstallStretchableButton("inst_purchaseRestore", &purchaseRestore, L("RESTORE_PURCHASES"));
    // Slots count from 0 and SKUs from 1, so slot 0 shows "store1". A pack that the catalogue
    // lacks gets no button and no edits.
    for (int slot = 0; slot < IAB8::PACK_COUNT; ++slot)
        if (const auto pack = InAppPurchase::getProductBySKU(fmt::format("store{}", slot + 1)))
            addPack(slot, *pack, edits);
    prepareAndInstallComponent(TEMPLATE, {}, FrameNum, edits, bodyIndex);
}

void GetTokensDialog_v2::addPack(int slot, const InAppProduct& pack, NewDialogModList& edits) {
    const std::string tag = fmt::format("inst_purchaseBtn{}", slot);
    const auto button = prepareAndInstallStretchableButton(tag, closure([slot] { purchaseItem(slot); }), pack.pprice);
    if (!button)
        return;
    button->bno = slot;
    // Only the ad-removal pack depends on the flag; the other slots are shown in any case.
    button->visible = button->interactive = slot != IAB8::NO_ADS_PACK || Main_Root::me->store_showad;
    const std::string socket = fmt::format("inst_dialogBGFull.inst_storeFullSocket_{}", slot);
    edits.hideElement(tag)
        .setText(fmt::format("inst_currencyAmt{}", slot), Util::numberFormat(pack.tokenPrice()))
        .setFrame(socket, 1)
        .setFrame(socket + ".inst_tokenArray", slot + 1);
}

bool GetTokensDialog_v2::purchaseItem(int no) {
    if (no >= 0 && no < IAB8::PACK_COUNT)
        Main_Root::me->MShop->purchaseProduct2(no);
    return true;
}

void GetTokensDialog_v2::purchaseRestore() {
    Main_Root::me->MShop->restorePurchases();
}

void GetTokensDialog_v2::giveCoins2(int num, Point fromPoint, int eff_num, Completion<> onCredited,
                                    std::string receipt) {
    // The caller's step runs before the close, so it still finds the store open.
    const Callback<> finish = closure([onCredited] {
        onCredited();
        closeCurrent();
    });
    // With nothing to fly, the caller is still answered and the store still closes.
    if (num <= 0)
        return finish();
    make<CoinAward>(num, fromPoint, eff_num, finish, std::move(receipt));
}

void GetTokensDialog_v2::awardBonus() {
    // Emptied before the award, so a second call finds no buff and the bonus is given once.
    if (const auto buff = std::exchange(BonusInstantBuff, nullptr))
        PerkBuffManager::awardBuff(buff->id(), 1);
}

void GetTokensDialog_v2::onClickClose(Event& event) {
    storefront::logStoreExit("token_store");
    NewDialogBase::onClickClose(event);
}

void GetTokensDialog_v2::close(Completion<> onHidden) {
    // A second close only answers its own caller and does not award or reset anything again.
    if (isClosing())
        return onHidden.finish();
    interactive = false;
    NewDialogBase::close(std::move(onHidden));
    // The close hook may have opened another store.
    if (Dialog == this)
        Dialog = nullptr;
    awardBonus();
}

} // namespace game_lib
