// Arming a powerup, and paying for it with the tap that uses it.
#include "game_lib/board/GameBoard.h"
#include "game_lib/board/GameCard.h"
#include "game_lib/hud/CardFrame.h"
#include "game_lib/player/PremiumItems.h"
#include "game_lib/premiumPowerups/PremiumPowerupBase.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/storefront/StoreInLevelBase.h"
#include "game_lib/storefront/StoreInLevelItemBase.h"
#include "game_lib/storefront/StoreInLevelItemDialogBase.h"
#include "zqf/TimeMan.h"

namespace game_lib {

using Store = StoreInLevelBase;

void Store::arm(int itemId) {
    // Stored before start(), so that code run by the start already finds the powerup armed.
    CurrPowerup = PremiumPowerupBase::create(itemId);
    if (CurrPowerup)
        CurrPowerup->start();
}

// Each closure holds its own copy of the id. Items not entered here are ignored by startPowerup.
void Store::initPurchaseFunctions() {
    using P = PremiumItems;
    for (const int itemId :
         {P::ITEMID_ZOVAVEZI, P::ITEMID_DEFUSER, P::ITEMID_SHUFFLE, P::ITEMID_ANTISPECIAL_CARD, P::ITEMID_FLIPSIDE,
          P::ITEMID_MEGA, P::ITEMID_JOKER, P::ITEMID_BULLSEYE, P::ITEMID_GREATSHOT})
        PurchaseFunctions[itemId] = closure(this, [this, itemId] { arm(itemId); });
    PurchaseFunctions[P::ITEMID_XRAY] = method(this, &Store::startXRay);
}

// Does not set CurrPowerup, so taps on cards remain plays. The board is looked up when the delay
// ends, and enableStore is handed over as the callback.
void Store::startXRay() {
    constexpr double XRAY_DELAY = 0.4;
    const auto activate = [this] {
        GameRoot::currentBoard()->_cardFrame->xRayStart(method(this, &Store::enableStore));
    };
    TimeMan::callAfter(closure(this, activate), XRAY_DELAY);
}

void Store::startPowerup(int itemId) {
    if (const auto action = PurchaseFunctions.find(itemId); action != PurchaseFunctions.end())
        action->second();
}

// A powerup already in use is not stopped, and onDone then runs at once.
void Store::hidePowerup(Completion<> onDone) {
    if (CurrPowerup && !CurrPowerup->started())
        CurrPowerup->stop(std::move(onDone));
    else
        onDone();
}

void Store::resetCurrentPowerup() {
    CurrPowerup = nullptr;
}

bool Store::consumePowerup() {
    const auto tile = CurrPowerup ? getStoreItem(CurrPowerup->itemID()) : nullptr;
    return tile && tile->consumePowerup();
}

void Store::onItemUsed(int itemId) {
    setStoreItemInUse(true, itemId);
    disableStore();
}

bool Store::setPowerupHit(GameCard* card) {
    // This reference keeps the powerup alive if a call below clears CurrPowerup.
    const Ref<PremiumPowerupBase> powerup = CurrPowerup;
    if (!powerup)
        return false;
    if (!powerup->canPlayCard(card)) {
        StoreInLevelItemDialogBase::closeCurrent();
        return false;
    }
    // A started powerup has been paid for, so further taps reach it without consuming another
    // unit.
    if (powerup->started()) {
        powerup->onCardHit(card);
        return true;
    }
    // Payment comes before the effect. If it fails, the powerup does nothing, yet the tap is still
    // swallowed and the dialog closed.
    if (consumePowerup()) {
        onItemUsed(powerup->itemID());
        powerup->onCardHit(card);
    }
    StoreInLevelItemDialogBase::closeCurrent();
    return true;
}

} // namespace game_lib
