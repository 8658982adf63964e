/*
 * Runs the life of a store item's dialog, with the static Dialog pointing at the current one.
 * show() blocks the draw pile and arms the item's powerup through the store bar. close() disarms
 * it, and onPrevisHide then gives input back and runs OnClose. _closing is set as soon as a close
 * is accepted, Closing only once the powerup has been hidden.
 */
#include "game_lib/storefront/StoreInLevelItemDialogBase.h"

#include "game_lib/board/DrawDeck.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/player/PremiumItems.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/root/PlayerItemsEvent.h"
#include "game_lib/storefront/StoreInLevelBase.h"
#include "game_lib/storefront/StoreSupport.h"
#include "quelmar/QuelTarget.h"
#include "vux/messages/Store.h"
#include "zqf/Util.h"

namespace game_lib {

namespace {

using Self = StoreInLevelItemDialogBase;

} // namespace

StoreInLevelItemDialogBase::StoreInLevelItemDialogBase(const Ref<msg::PremiumItem>& item, bool tutorial,
                                                       Completion<> onClose)
    : DialogBase(false), Item(item), ClickMask(make<QuelTarget>(AppBase::VisibleWidth, AppBase::ScreenHeight)),
      Tutorial(tutorial), OnClose(std::move(onClose)) {
    // Must come before Dialog is set, or the new dialog would close itself.
    closeCurrent();
    ClickMask->setX(AppBase::VisibleOffset);
    ClickMask->interactive = false;
    GameRoot::Singleton->addEventListener(PlayerItemsEvent::ItemUpdateEvent, method(this, &Self::onCountUpdate));
    Dialog = this;
}

void StoreInLevelItemDialogBase::closeCurrent() {
    if (Dialog)
        Dialog->close();
}

int StoreInLevelItemDialogBase::count() const {
    return Item ? PlayerItems::getInventoryItemCount(Item->itemId()) : 0;
}

int StoreInLevelItemDialogBase::purchased() const {
    return Item ? PlayerItems::getInventoryItemPurchasedCount(Item->itemId()) : 0;
}

int StoreInLevelItemDialogBase::free() const {
    return Item ? PlayerItems::getInventoryItemFreeCount(Item->itemId()) : 0;
}

// Needs Item, unlike the counts above, so it must not be called after cleanup.
bool StoreInLevelItemDialogBase::isLocked() const {
    return PremiumItems::isLocked(Item->itemId());
}

void StoreInLevelItemDialogBase::onCountUpdate(Event& event) {
    const auto* update = dynamic_cast<PlayerItemsEvent*>(&event);
    if (Item && update && update->Data["ID"].toInt() == Item->itemId() && !Closing)
        setCount();
}

void StoreInLevelItemDialogBase::show(Completion<>) {
    const auto layer = QuelStage::current()->getDefaultUILayer();
    // The mask is added before the dialog so that it lies beneath it and catches the taps that
    // miss it.
    layer->addChild(ClickMask)->interactive = true;
    setClickToClose(true);
    layer->addChild(this);
    visible = true;
    if (const auto board = GameRoot::currentBoard())
        board->setDrawClickable(false);
    startPowerup();
}

void StoreInLevelItemDialogBase::setClickToClose(bool on) {
    if (on)
        ClickMask->addEventListener(Util::TouchClickEvent, method(this, &Self::onClickClose));
    else
        ClickMask->removeEventListener(Util::TouchClickEvent, method(this, &Self::onClickClose));
}

// Opening the dialog only arms the powerup; a unit is consumed later, by the tap that uses it.
void StoreInLevelItemDialogBase::startPowerup() {
    if (const auto store = storefront::currentStoreBar())
        store->startPowerup(Item->itemId());
}

// Without a store bar the completion is finished here, since close() relies on it to reach
// onPrevisHide.
void StoreInLevelItemDialogBase::hidePrevisAnimation(Completion<> onHidden) {
    if (const auto store = storefront::currentStoreBar())
        store->hidePowerup(std::move(onHidden));
    else
        onHidden.finish();
}

void StoreInLevelItemDialogBase::onClickClose(Event&) {
    if (Purchasing)
        return;
    close();
    const auto board = GameRoot::currentBoard();
    // The level had already run out of cards and the dialog was covering that state, so closing it
    // by a tap outside brings up the small fail display.
    if (board && board->LevelFailUpsellShown && !board->_levelFailScreen && board->isLimitedDeck() &&
        board->Draw->length() == 0)
        board->showLevelFailMini();
}

void StoreInLevelItemDialogBase::close(Completion<>) {
    // The order matters: during a purchase the flag is left untouched, so a later close still
    // works. After that, repeated calls return here.
    if (Purchasing || std::exchange(_closing, true))
        return;
    interactive = false;
    if (const auto store = storefront::currentStoreBar())
        store->interactive = false;
    // With nothing to stop, onPrevisHide and OnClose run inside this call. If OnClose opens
    // another dialog, Dialog already points to that one, hence the comparison before clearing it.
    hidePrevisAnimation(method(this, &Self::onPrevisHide));
    if (Dialog == this)
        Dialog = nullptr;
}

// Undoes the input blocks set by show() and close(). OnClose comes last, so its receiver finds the
// board and the store usable again.
void StoreInLevelItemDialogBase::onPrevisHide() {
    if (const auto store = storefront::currentStoreBar())
        store->interactive = true;
    Closing = true;
    ClickMask->interactive = false;
    ClickMask->removeFromParent();
    interactive = false;
    removeFromOpenDialogList();
    if (const auto board = GameRoot::currentBoard(); board && board->CardHolder) {
        board->setDrawClickable(true);
        board->CardHolder->interactive = true;
    }
    OnClose.finish();
}

// OnClose is dropped without being run. With Item cleared, the counts return 0 and startPowerup
// may no longer be called.
void StoreInLevelItemDialogBase::cleanup() {
    DialogBase::cleanup();
    setClickToClose(false);
    GameRoot::Singleton->removeEventListener(PlayerItemsEvent::ItemUpdateEvent, method(this, &Self::onCountUpdate));
    OnClose = {};
    Item = nullptr;
}

} // namespace game_lib
