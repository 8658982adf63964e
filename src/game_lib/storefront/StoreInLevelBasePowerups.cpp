// Arming a powerup, and paying for it with the tap that uses it.
#include "game_lib/board/GameBoard.h"
#include "game_lib/board/GameCard.h"
#include "game_lib/hud/CardFrame.h"
#include "game_lib/player/PremiumItems.h"
#include "game_lib/premiumPowerups/AntiSpecial_Card.h"
#include "game_lib/premiumPowerups/Bullseye.h"
#include "game_lib/premiumPowerups/DeFuser.h"
#include "game_lib/premiumPowerups/Flipside.h"
#include "game_lib/premiumPowerups/GreatShot.h"
#include "game_lib/premiumPowerups/Mega.h"
#include "game_lib/premiumPowerups/Shuffle.h"
#include "game_lib/premiumPowerups/ZeredusWild.h"
#include "game_lib/premiumPowerups/Zovavezi.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/storefront/StoreInLevelBase.h"
#include "game_lib/storefront/StoreInLevelItemBase.h"
#include "game_lib/storefront/StoreInLevelItemDialogBase.h"
#include "zqf/TimeMan.h"

namespace game_lib {

using Store = StoreInLevelBase;

template <class Powerup>
void Store::arm() {
    const auto powerup = make<Powerup>();
    CurrPowerup = powerup;
    powerup->start();
}

void Store::initPurchaseFunctions() {
    PurchaseFunctions = {
        {PremiumItems::ITEMID_ZOVAVEZI, method(this, &Store::arm<Zovavezi>)},
        {PremiumItems::ITEMID_XRAY, method(this, &Store::startXRay)},
        {PremiumItems::ITEMID_DEFUSER, method(this, &Store::arm<DeFuser>)},
        {PremiumItems::ITEMID_SHUFFLE, method(this, &Store::arm<Shuffle>)},
        {PremiumItems::ITEMID_ANTISPECIAL_CARD, method(this, &Store::arm<AntiSpecial_Card>)},
        {PremiumItems::ITEMID_FLIPSIDE, method(this, &Store::arm<Flipside>)},
        {PremiumItems::ITEMID_MEGA, method(this, &Store::arm<Mega>)},
        {PremiumItems::ITEMID_JOKER, method(this, &Store::arm<ZeredusWild>)},
        {PremiumItems::ITEMID_BULLSEYE, method(this, &Store::arm<Bullseye>)},
        {PremiumItems::ITEMID_GREATSHOT, method(this, &Store::arm<GreatShot>)},
    };
}

void Store::startXRay() {
    constexpr double XRAY_DELAY = 0.4;
    const auto activate = [this] { GameRoot::currentBoard()->_cardFrame->xRayStart(method(this, &Store::enableStore)); };
    TimeMan::callAfter(closure(this, activate), XRAY_DELAY);
}

void Store::startPowerup(int itemId) {
    if (const auto action = PurchaseFunctions.find(itemId); action != PurchaseFunctions.end())
        action->second();
}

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
    const Ref<PremiumPowerupBase> powerup = CurrPowerup;
    if (!powerup)
        return false;
    if (!powerup->canPlayCard(card)) {
        StoreInLevelItemDialogBase::closeCurrent();
        return false;
    }
    if (powerup->started()) {
        powerup->onCardHit(card);
        return true;
    }
    if (consumePowerup()) {
        onItemUsed(powerup->itemID());
        powerup->onCardHit(card);
    }
    StoreInLevelItemDialogBase::closeCurrent();
    return true;
}

} // namespace game_lib
