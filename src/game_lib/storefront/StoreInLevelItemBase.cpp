/*
 * Keeps a store tile in step with the inventory and decides whether a press on it is a tap. Mouse
 * events on IconContainer lead to onIconPressed, which opens the dialog if the board allows it.
 * Inventory events lead to the subclass's setDisplay unless updates are paused. Count changes run
 * as a loop between updateQuantity and showQuantityStep. The listeners added in init must be taken
 * off in cleanup, since one of them sits on the shared GameRoot.
 */
#include "game_lib/storefront/StoreInLevelItemBase.h"

#include "game_lib/board/GameBoard.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/player/PremiumItems.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/root/Platform.h"
#include "game_lib/root/PlayerItemsEvent.h"
#include "game_lib/storefront/StoreInLevelBase.h"
#include "game_lib/storefront/StoreInLevelItemDialogBase.h"
#include "game_lib/storefront/StoreMotion.h"
#include "game_lib/tutorial/NewTutorialStoreDialog.h"
#include "game_lib/ui/ButtonUtils.h"
#include "quelmar/QuelStage.h"
#include "quelmar/QuelUtils.h"
#include "runtime/display/InputEvents.h"
#include "runtime/display/Stage.h"
#include "vux/messages/Store.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game_lib {

using Tile = StoreInLevelItemBase;

Tile::StoreInLevelItemBase(const Ref<msg::PremiumItem>& item, StoreInLevelBase* store, bool isTutorial)
    : Item(item), Store(store), IsTutorial(isTutorial) {
    // On larger layouts a finger may drift twice as far, 30 instead of 15, and still count as a
    // tap.
    if (Platform::current->layoutScale > 1)
        TriggerDistance *= 2;
}

// init is virtual, and a call from the constructor would not reach a subclass's override.
void Tile::constructed() {
    init();
}

void Tile::init() {
    addChild(StoreItemContainer)->addChild(IconContainerBase)->addChild(IconContainer)->addChild(BGContainer);
    IconContainer->addEventListener(MouseEvent::MOUSE_DOWN, method(this, &Tile::onMouseDown));
    IconContainer->addEventListener(MouseEvent::MOUSE_UP, method(this, &Tile::onMouseUp));
    GameRoot::Singleton->addEventListener(PlayerItemsEvent::ItemUpdateEvent, method(this, &Tile::onCountUpdate));
}

void Tile::cleanup() {
    GameRoot::Singleton->removeEventListener(PlayerItemsEvent::ItemUpdateEvent, method(this, &Tile::onCountUpdate));
    IconContainer->removeAllEventListeners();
}

// An 80 by 100 texture puts IconContainer at x -40 and the picture's centre at y -35. It then
// spans x from -80 to 0 and y from -85 to 15.
void Tile::setIcon(const Ref<QuelTexture>& texture) {
    constexpr double BELOW_ORIGIN = 15;
    ItemWidth = texture->Width();
    ItemHeight = texture->Height();
    IconContainer->setX(-ItemWidth / 2);
    Icon = store_motion::addCentred(*BGContainer, texture, {0, -ItemHeight / 2 + BELOW_ORIGIN});
    Icon->addDropShadow(0x000000, 0.4, 3, 3);
}

int Tile::itemID() const {
    return Item ? Item->itemId() : -1;
}

std::string Tile::sku() const {
    return Item ? Item->sku() : "";
}

// An item without a minimum level gets the largest int, so it compares as later than items with a
// real level.
int Tile::unlocksAt() const {
    return Item && Item->hasMinLevelid() ? Item->minLevelid() : std::numeric_limits<int>::max();
}

bool Tile::isLocked() const {
    return PremiumItems::isLocked(itemID());
}

int Tile::count() const {
    return Item ? PlayerItems::getInventoryItemCount(itemID()) : 0;
}

int Tile::purchasedCount() const {
    return Item ? PlayerItems::getInventoryItemPurchasedCount(itemID()) : 0;
}

int Tile::freeCount() const {
    return Item ? PlayerItems::getInventoryItemFreeCount(itemID()) : 0;
}

bool Tile::infiniteCount() const {
    return Item && PlayerItems::getInventoryItemInfinite(itemID());
}

void Tile::addQuantityByItemID(int itemId, int n) {
    if (n > 0)
        PlayerItems::addFreeItemToInventory(itemId, n);
}

void Tile::addQuantity(int n) {
    if (Item)
        addQuantityByItemID(itemID(), n);
}

void Tile::setInUse(bool inUse) {
    InUse = inUse;
    if (dialog)
        dialog->setPowerupInUse(inUse);
}

void Tile::onItemUsed() {
    setDisplay();
    if (Store && Item)
        Store->onItemUsed(itemID());
}

// In the space of the bar, which stands still while its tiles move.
Point Tile::getMousePos() const {
    const Point pointer = QuelStage::current()->getPlatformStage()->pointer();
    return Store ? Store->globalToLocal(pointer) : pointer;
}

// Only sideways movement counts: with a distance of 15, a press at x 100 released at 112 is a tap,
// and at 116 a swipe. A release without a recorded press is ignored.
void Tile::onMouseUp() {
    if (!MouseDownPos)
        return;
    if (Enabled && std::abs(getMousePos().x - MouseDownPos->x) <= TriggerDistance)
        onIconPressed();
    else
        MouseDownPos.reset();
}

void Tile::onIconPressed() {
    if (const auto bubble = NewTutorialStoreDialog::instance())
        bubble->close();
    const auto board = GameRoot::currentBoard();
    // The dialog opens only on a running board with clickable cards, between no rounds, with no
    // powerup in use and no other item dialog up. A tutorial bubble is closed even when this check
    // fails.
    if (board && board->Store && board->Store->available() && board->Running && !board->BetweenRounds &&
        !board->ClickableCards.empty() && !StoreInLevelItemDialogBase::isShowing())
        ButtonUtils::pulseButton(IconContainer, closure(this, [this] { showDialog(); }));
}

void Tile::onCountUpdate(const PlayerItemsEvent& event) {
    if (canUpdateDisplay && Item && event.Data.isRecord() && follows(event.Data["ID"].toInt()))
        setDisplay();
}

// setDisplay is called directly, so it catches up on changes missed during the pause although the
// flag is still off.
void Tile::unpauseDisplayUpdate(bool refresh) {
    if (refresh)
        setDisplay();
    canUpdateDisplay = true;
}

// The change is measured from the number now shown, so a new target redirects a running count
// instead of starting a second one. Going from 3 to 5, a new target of 1 set at 4 leaves a change
// of -3.
void Tile::countTo(int target) {
    QuantityChange = std::max(target, 0) - CurrentCount;
    if (!ChangingQuantity)
        updateQuantity();
}

void Tile::updateQuantity() {
    ChangingQuantity = QuantityChange != 0;
    if (!ChangingQuantity)
        return;
    const int step = QuantityChange > 0 ? 1 : -1;
    CurrentCount += step;
    // Both numbers must be settled before showQuantityStep, whose default version calls
    // updateQuantity again straight away. The loop ends when the change reaches 0.
    QuantityChange -= step;
    showQuantityStep(step);
}

// A shade of 0.5 gives light 0.5, while 1 is clamped to 0.7 and gives 0.3, so a tile never turns
// fully black.
void Tile::setShadow(double shade) {
    const double light = 1 - std::clamp(shade, 0.0, MAX_SHADOW_ALPHA);
    QuelUtils::setObjectColor(this, light, light, light);
}

void Tile::bounceItem(double dist, double time, Completion<> onComplete) {
    // The local copy keeps the animation alive during stop(), even if its completion clears
    // BounceAnim.
    if (const auto running = BounceAnim)
        running->stop();
    BounceAnim = store_motion::dip(StoreItemContainer, dist, time, closure(this, [this, onComplete] {
                                       BounceAnim = nullptr;
                                       onComplete();
                                   }));
}

} // namespace game_lib
