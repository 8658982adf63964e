/*
 * Takes a store powerup from arming to hand-back. start() keeps the completion callback and arms
 * the preview; while the player owns none of the item, it also listens for inventory changes and
 * lays a click mask over the cards. A tap arrives in onCardHit(), which spends the single use and
 * leaves the effect to the subclass. Cancelling and finishing both go through hide(), where the
 * preview winds down before onPrevisHide() frees the store, calls back and cleans up.
 */
#include "game_lib/premiumPowerups/PremiumPowerupBase.h"

#include "game_lib/board/GameBoard.h"
#include "game_lib/map/LevelDescriptor.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/player/PremiumItems.h"
#include "game_lib/powerups/Powerups.h"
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
#include "game_lib/root/PlayerItemsEvent.h"
#include "game_lib/storefront/StoreInLevelBase.h"
#include "zqf/Util.h"

namespace game_lib {

Ref<PremiumPowerupBase> PremiumPowerupBase::create(int itemId) {
    switch (itemId) {
    case PremiumItems::ITEMID_ZOVAVEZI: return make<Zovavezi>();
    case PremiumItems::ITEMID_DEFUSER: return make<DeFuser>();
    case PremiumItems::ITEMID_SHUFFLE: return make<Shuffle>();
    case PremiumItems::ITEMID_ANTISPECIAL_CARD: return make<AntiSpecial_Card>();
    case PremiumItems::ITEMID_FLIPSIDE: return make<Flipside>();
    case PremiumItems::ITEMID_MEGA: return make<Mega>();
    case PremiumItems::ITEMID_JOKER: return make<ZeredusWild>();
    case PremiumItems::ITEMID_BULLSEYE: return make<Bullseye>();
    case PremiumItems::ITEMID_GREATSHOT: return make<GreatShot>();
    default: return nullptr;
    }
}

// init() is not called here but from constructed(), because a virtual call in this constructor
// would not reach the subclass.
PremiumPowerupBase::PremiumPowerupBase(int itemId) : board(GameRoot::currentBoard()), PowerupID(itemId) {}

Ref<StoreInLevelBase> PremiumPowerupBase::store() const {
    return board ? board->Store : nullptr;
}

bool PremiumPowerupBase::isOwned() const {
    return PlayerItems::getInventoryItemCount(PowerupID) > 0;
}

bool PremiumPowerupBase::hasFreeItem() const {
    return PlayerItems::getInventoryItemFreeCount(PowerupID) > 0;
}

bool PremiumPowerupBase::isLocked() const {
    return PremiumItems::isLockedFromLevel(PowerupID, board->Level->id);
}

// Sorts the tableau into targets and cards to lock. A card that takes no taps already is left out,
// because the end of the preview makes every listed card interactive.
void PremiumPowerupBase::scanTableau(bool (*isTarget)(const GameCard&)) {
    for (const Ref<GameCard>& card : board->tableauCards()) {
        if (isTarget(*card))
            cards->Objects.push_back(card);
        else if (card->interactive)
            cards->DisabledObjs.push_back(card);
    }
}

void PremiumPowerupBase::start(Completion<> onComplete) {
    OnCompleteFunction = std::move(onComplete);
    if (!isOwned()) {
        GameRoot::Singleton->addEventListener(PlayerItemsEvent::ItemUpdateEvent,
                                              method(this, &PremiumPowerupBase::onItemQuantityChange));
        setClickMask();
    }
    arm();
}

void PremiumPowerupBase::onItemQuantityChange(Event& event) {
    const auto* change = dynamic_cast<PlayerItemsEvent*>(&event);
    // Updates of other items are ignored, and so is one that leaves this item's count at zero; the
    // listener then stays for the next one.
    if (!change || change->Data["ID"].toInt() != PowerupID || !isOwned())
        return;
    stopWaitingForItem();
    onItemObtained();
}

void PremiumPowerupBase::stopWaitingForItem() {
    GameRoot::Singleton->removeEventListener(PlayerItemsEvent::ItemUpdateEvent,
                                             method(this, &PremiumPowerupBase::onItemQuantityChange));
}

// The lock matters only while none is owned. A player below the item's level who already holds one
// gets the tutorial, or the unavailable dialog if there is no target.
PremiumPowerupBase::Dropdown PremiumPowerupBase::chooseDropdown() const {
    if (isLocked() && !isOwned())
        return Dropdown::Locked;
    return available() ? Dropdown::Tutorial : Dropdown::Unavailable;
}

PremiumPowerupBase::Dropdown PremiumPowerupBase::chooseDropdownWithBurn() const {
    // The qualified call bypasses virtual dispatch, so an override of chooseDropdown() can return
    // this method's result without endless recursion.
    const Dropdown choice = PremiumPowerupBase::chooseDropdown();
    return choice == Dropdown::Unavailable && hasFreeItem() ? Dropdown::Burn : choice;
}

void PremiumPowerupBase::showDropdownDialog() {
    if (!store())
        return;
    switch (chooseDropdown()) {
    case Dropdown::Locked: store()->queueDropdownLockedDialog(PowerupID); break;
    case Dropdown::Unavailable: store()->queueDropdownUnavailableDialog(PowerupID); break;
    case Dropdown::Burn: store()->queueDropdownBurnDialog(PowerupID); break;
    case Dropdown::Tutorial: store()->queueDropdownTutorialDialog(PowerupID); break;
    }
}

void PremiumPowerupBase::setClickMask() {
    if (!board || ClickMask)
        return;
    ClickMask = make<QuelTarget>(AppBase::VisibleWidth, AppBase::ScreenHeight);
    ClickMask->setX(AppBase::VisibleOffset);
    ClickMask->addEventListener(Util::TouchClickEvent, method(this, &PremiumPowerupBase::onClickMaskClicked));
    // One place above the card holder, so that the mask covers the cards but not what lies higher
    // on the stage.
    board->CardStage->addChildAt(ClickMask, board->CardStage->getChildIndex(board->CardHolder) + 1);
}

// Use, hiding and cleanup each call this; the exchange leaves nothing for the later calls to do.
void PremiumPowerupBase::removeClickMask() {
    if (const auto mask = std::exchange(ClickMask, nullptr)) {
        mask->removeAllEventListeners();
        mask->removeFromParent();
    }
}

void PremiumPowerupBase::onClickMaskClicked() {
    if (store())
        store()->setPowerupHit();
}

void PremiumPowerupBase::showPreview(const Ref<PrevisAnimationBase>& preview) {
    PrevisAnim = preview;
    PrevisAnim->show();
}

// The member is emptied before the preview hides, so a second call runs `next` at once. Otherwise
// `next` waits until the last card's effect has ended.
void PremiumPowerupBase::afterPreview(Completion<> next) {
    if (const auto preview = std::exchange(PrevisAnim, nullptr))
        preview->hide(std::move(next));
    else
        next();
}

// PrevisAnim stays set, so a later afterPreview() still waits for the cards that are winding down.
void PremiumPowerupBase::releaseTarget(GameCard* card) {
    if (!PrevisAnim)
        return;
    PrevisAnim->removeObject(card);
    PrevisAnim->hide();
}

// On true the caller must return without acting, since `retry` is its second chance. On false
// `retry` is not stored.
bool PremiumPowerupBase::waitsForSweep(const Callback<>& retry) const {
    if (board->PowerupPauser->getPowerupCount() <= 0)
        return false;
    board->PowerupPauser->setCallback(retry);
    return true;
}

void PremiumPowerupBase::onCardHit(GameCard* card) {
    if (RemainingUses <= 0)
        return;
    // Spent before anything else happens, so a second tap during the use returns above.
    --RemainingUses;
    if (store())
        store()->hideDropdownDialog();
    if (board)
        board->hideLevelFailMini();
    Started = true;
    removeClickMask();
    usePowerup(card);
}

void PremiumPowerupBase::hide(Completion<> onHideComplete) {
    if (store())
        store()->hideDropdownDialog();
    removeClickMask();
    afterPreview(closure(this, [this, onHideComplete] { onPrevisHide(onHideComplete); }));
}

// The store is released before the callbacks run, so they find it enabled and without a current
// powerup. OnCompleteFunction has to finish before cleanup(), which empties it; `onHidden` is a
// parameter and can run last.
void PremiumPowerupBase::onPrevisHide(Completion<> onHidden) {
    if (const auto owner = store()) {
        owner->setStoreItemInUse(false, PowerupID);
        owner->enableStore();
        owner->resetCurrentPowerup();
    }
    OnCompleteFunction.finish();
    cleanup();
    onHidden();
}

// After hide() the mask and the preview are already gone. The listener may still be there, if the
// item was never obtained.
void PremiumPowerupBase::cleanup() {
    removeClickMask();
    OnCompleteFunction = {};
    PrevisAnim = nullptr;
    stopWaitingForItem();
    if (store())
        store()->setStoreItemInUse(false, PowerupID);
}

} // namespace game_lib
