/*
 * Holds one free powerup card in a slot that slides in and out, and sees it through to being
 * played, blown away or lost. addFreeItem puts a card in and grants its unit; a tap pulses the
 * card and then opens the store's item dialog, and consumePowerup spends the unit and throws the
 * card off. `Card` and `cardUsed` together give the state: no card, a card on offer, or a spent
 * card still in flight, which keeps the slot occupied but can't be offered or used again.
 */
#include "game_lib/storefront/FreePowerupContainer.h"

#include "game_lib/analytics/EventUtils.h"
#include "game_lib/assets/Textures.h"
#include "game_lib/audio/SoundEffects.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/effects/BlowAway.h"
#include "game_lib/map/LevelDescriptor.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/player/PremiumItems.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/root/Platform.h"
#include "game_lib/storefront/PowerupCard.h"
#include "game_lib/storefront/StoreInLevelBase.h"
#include "game_lib/storefront/StoreInLevelItemBase.h"
#include "game_lib/storefront/StoreInLevelItemDialogBase.h"
#include "game_lib/storefront/StoreMotion.h"
#include "game_lib/ui/ButtonUtils.h"
#include "quelmar/QuelTarget.h"
#include "vux/messages/Store.h"
#include "zqf/Util.h"

namespace game_lib {

using namespace store_motion;

namespace {

constexpr Point TAP_AREA{100, 150};
constexpr double SLIDE_TIME = 0.2;
constexpr double BLOCKER_IN_TIME = 0.15;
constexpr double BLOCKER_OUT_TIME = 0.35;
constexpr double LANDING_DIP = 15;
constexpr double LANDING_TIME = 0.15;
constexpr double THROW_DISTANCE = 400;
constexpr double BLOW_AWAY_TIME = 1;

Ref<StoreInLevelBase> currentStore() {
    return GameRoot::currentBoard() ? GameRoot::currentBoard()->Store : nullptr;
}

// The origin is the middle of the bottom edge, so the back and front pieces line up whatever their
// heights. Neither takes touches, which leaves them to the tap area.
Ref<QuelImage> holderPiece(std::string_view region) {
    const auto piece = make<QuelImage>(Textures::Store->getTexture(region));
    piece->setOffset(piece->texture()->Width() / 2, piece->texture()->Height());
    piece->setX(3);
    piece->interactive = false;
    return piece;
}

} // namespace

void FreePowerupContainer::reportRemoval(const PowerupCard& card, const std::string& reason) {
    const Ref<GameBoard> board = GameRoot::currentBoard();
    if (!board || !board->Level)
        return;
    EventUtils::customEvent(EventUtils::powerupNameToEventName(card.item()->name()), 1,
                            std::to_string(board->Level->id), "items", "removed", reason,
                            EventUtils::buildGamePlayRollUp(board, Value::record({{"temporary", 1}})));
}

FreePowerupContainer::FreePowerupContainer() {
    addChild(CardHolderContainer)->setY(HIDDEN_Y);
    CardHolderContainer->addChild(holderPiece("inst_FreeCardSlotBack"));

    const double cardScale = Platform::current->cardPDAdjust();
    Blocker = addCentred(*CardContainer, Textures::Cards->getTexture("CardGlow"));
    Blocker->setScale(cardScale);
    Blocker->setTintMult(0xff0000);
    Blocker->interactive = false;
    Blocker->alpha = 0;
    // Cards are centred on this container, so it is raised by half the scaled glow to stand on the
    // holder's base: a glow 200 high at scale 0.8 puts it at -80. It is added between the back and
    // front pieces, so that the card sits inside the holder.
    CardHolderContainer->addChild(CardContainer)->setY(-Blocker->texture()->Height() * cardScale / 2);

    HitMask = CardHolderContainer->addChild(make<QuelTarget>(TAP_AREA.x, TAP_AREA.y));
    HitMask->setOffset(TAP_AREA.x / 2, TAP_AREA.y);
    HitMask->addEventListener(Util::TouchClickEvent, method(this, &FreePowerupContainer::onCardClicked));
    CardHolderContainer->addChild(holderPiece("inst_FreeCardSlotFront"));
}

void FreePowerupContainer::cleanup() {
    // A used card was already reported as played, so only an unspent one counts as lost.
    if (Card && !cardUsed)
        reportRemoval(*Card, "power_up_award_lost");
    if (const auto held = std::exchange(Card, nullptr))
        held->cleanup();
    end(ShowHideAnim);
    end(BlockerAnim);
    HitMask->removeAllEventListeners();
    removeFromParent();
}

bool FreePowerupContainer::offers(int itemId) const {
    return Card && !cardUsed && Card->itemID() == itemId;
}

bool FreePowerupContainer::addFreeItem(const Ref<PowerupCard>& card, Completion<> onComplete) {
    const auto board = GameRoot::currentBoard();
    // A spent card that is still flying off also fills the slot, so a new one is refused until the
    // throw ends.
    if (Card || !board || !card || PremiumItems::isLockedFromLevel(card->itemID(), board->Level->id) ||
        !PremiumItems::isValidFreeCategory(card->itemID())) {
        onComplete();
        return false;
    }
    Card = CardContainer->addChild(card);
    cardUsed = false;
    Card->setPosition(0, 0);
    Card->setScale(1);
    StoreInLevelItemBase::addQuantityByItemID(Card->itemID(), 1);
    Card->startGlow();
    dip(Card, LANDING_DIP, LANDING_TIME, onComplete);
    return true;
}

// The first play of a level drops all free units, so a card may have outlived its own.
void FreePowerupContainer::ensureFreeUnit() {
    // Tops the free count up to one: with none left it adds 1, and with one still there it adds 0.
    StoreInLevelItemBase::addQuantityByItemID(Card->itemID(),
                                              1 - PlayerItems::getInventoryItemFreeCount(Card->itemID()));
}

void FreePowerupContainer::onCardClicked() {
    const auto store = currentStore();
    if (!Card || cardUsed || !store || !store->available() || StoreInLevelItemDialogBase::isShowing())
        return;
    ensureFreeUnit();
    // The store ignores input while the card pulses, so a second tap can't start another dialog.
    // showDialog turns it back on.
    store->setInteractive(false);
    ButtonUtils::pulseButton(Card, method(this, &FreePowerupContainer::showDialog));
}

void FreePowerupContainer::showDialog() {
    const auto store = currentStore();
    if (!Card || !store)
        return;
    // This comes before the dialog check, so that the store is usable again even if another dialog
    // opened during the pulse.
    store->setInteractive(true);
    if (!StoreInLevelItemDialogBase::isShowing())
        store->showStoreItemDialog(Card->itemID(), Card->tutorial(), true);
}

bool FreePowerupContainer::consumePowerup() {
    if (!Card || cardUsed)
        return false;
    // useItem must find a unit to spend, so the count is restored first. If it still fails, the
    // card stays on offer.
    ensureFreeUnit();
    if (!PlayerItems::useItem(Card->itemID()))
        return false;
    onItemUsed();
    return true;
}

void FreePowerupContainer::onItemUsed() {
    const auto board = GameRoot::currentBoard();
    cardUsed = true;
    SoundEffects::play("freePowerupDiscard");
    Card->stopGlow();
    board->Store->hideFreePowerupSlot();
    reportRemoval(*Card, "power_up_award_played");
    // The card moves to the board's own stage, since the slot is being hidden and would carry the
    // card along.
    moveTo(*board->CardStage, Card);
    // The throw keeps its own reference to the card. close may have emptied the slot and another
    // card may have arrived by the time it ends, so `Card` is cleared only if it is still the
    // thrown one.
    throwAway(Card, THROW_DISTANCE, closure(this, [this, thrown = Card] {
                  thrown->cleanup();
                  if (Card == thrown)
                      Card = nullptr;
              }));
}

void FreePowerupContainer::close() {
    // A used card is already on its way out and its throw cleans it up, so here it is just let go.
    // Only an unspent card is blown away.
    if (const auto held = std::exchange(Card, nullptr); held && !cardUsed) {
        moveAboveCardFrame(held);
        BlowAway::blowAway(held, BLOW_AWAY_TIME);
    }
    hide();
}

void FreePowerupContainer::slideTo(double y, Completion<> onDone) {
    slide(ShowHideAnim, CardHolderContainer, {0, y}, SLIDE_TIME, GenericEaser::BOUNCE, onDone);
}

void FreePowerupContainer::showBlocker() {
    end(BlockerAnim);
    BlockerAnim = GenericEaser::ease(Blocker, BLOCKER_IN_TIME)->addProp("alpha", 0, 1);
}

void FreePowerupContainer::hideBlocker() {
    end(BlockerAnim);
    // Starts from the current alpha, so a fade-in cut short at 0.4 fades from 0.4 instead of
    // jumping to full.
    BlockerAnim = GenericEaser::ease(Blocker, BLOCKER_OUT_TIME)->addProp("alpha", Blocker->alpha, 0);
}

} // namespace game_lib
