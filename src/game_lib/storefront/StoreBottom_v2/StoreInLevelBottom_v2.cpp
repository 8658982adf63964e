/*
 * Sets up the store bar for a level and moves it, its tiles and its free slot between their
 * states, while the turning of the ring is left to other methods of the class. Setup runs in a
 * fixed order: the bar joins the card frame, the slot is placed, the tiles are made and ordered,
 * and only then is scrolling set up from their total width. Tiles start invisible and appear when
 * the bar rolls in. Enabling and disabling move the whole bar up and down, whereas the free slot
 * pushes only the inner container sideways. A powerup is consumed from the slot if it offers that
 * item, otherwise from the bar's stock.
 */
#include "game_lib/storefront/StoreBottom_v2/StoreInLevelBottom_v2.h"

#include "game_lib/board/GameBoard.h"
#include "game_lib/buffs/Buffs.h"
#include "game_lib/hud/CardFrame.h"
#include "game_lib/map/LevelDescriptor.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/player/PremiumItems.h"
#include "game_lib/premiumPowerups/PremiumPowerupBase.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/settings/GameSettings.h"
#include "game_lib/storefront/FreePowerupContainer.h"
#include "game_lib/storefront/PowerupCard.h"
#include "game_lib/storefront/StoreBottom_v2/SpecialTiles.h"
#include "game_lib/storefront/StoreBottom_v2/StoreInLevelBottomItem_v2.h"
#include "game_lib/storefront/StoreInLevelItemDialogBase.h"
#include "game_lib/storefront/StoreMotion.h"
#include "game_lib/ui/TouchScroll.h"
#include "quelmar/QuelRect.h"
#include "vux/messages/Store.h"

namespace game_lib {

using namespace store_motion;
using Bar = StoreInLevelBottom_v2;

namespace {

constexpr double SLIDE_TIME = 0.2;

// Disabled powerups are dropped only when both the board's rules and the setting ask for it. The
// buffs item comes last, and only if it is defined and the player has unused buffs.
PremiumItems::ItemList itemsOnSale(const GameBoard& board) {
    const bool dropsDisabled = board.shouldUse52CardDeckRules() && GameSettings::Setting52Card_RemoveDisabledPowerups;
    PremiumItems::ItemList items;
    for (const auto& category : {Buffs::getAllBuffs(), Buffs::getAllMegas(), Buffs::getAllPremiumBuffs()})
        for (const auto& item : category)
            if (item->itemId() != PremiumItems::ITEMID_XRAY &&
                !(dropsDisabled && GameSettings::Setting52Card_DisabledPowerupList.contains(item->itemId())))
                items.push_back(item);
    if (const auto buffs = PremiumItems::getItem(PremiumItems::ITEMID_PERKBUFF); buffs && PlayerItems::hasUnusedBuffs())
        items.push_back(buffs);
    return items;
}

} // namespace

void Bar::constructed() {
    // This comes first because placeFreeSlot adds the slot to the bar's parent.
    GameRoot::currentBoard()->_cardFrame->front->addChild(this);
    setPosition(STORE_X, STORE_AVAILABLE_Y);
    addChild(TouchContainer)->addChild(ScrollContainer)->addChild(StoreContainer);
    placeFreeSlot();
    // The tiles must be laid out before initScrolling, which reads their step and total width.
    initStoreItems();
    initScrolling();
    buildRays();
    addTutorialCard();
    buildSign();
}

void Bar::placeFreeSlot() {
    const auto board = GameRoot::currentBoard();
    // The slot is a sibling of the bar, not its child, and ends up on the card stage. What is done
    // to the bar therefore does not reach it by itself.
    FreePowerupSlot = parent()->addChild(make<FreePowerupContainer>());
    FreePowerupSlot->setPosition(FREE_SLOT_X, FREE_SLOT_Y);
    moveTo(*board->CardStage, FreePowerupSlot);
    // Taking over this index puts the slot directly beneath PowerupDarken. If that is not on the
    // stage, the slot stays where it was added.
    if (const int index = board->CardStage->getChildIndex(board->PowerupDarken); index >= 0)
        board->CardStage->setChildIndex(FreePowerupSlot, index);
}

void Bar::initStoreItems() {
    for (const auto& item : itemsOnSale(*GameRoot::currentBoard()))
        StoreItemContainer->addChild(makeTile(item))->visible = false;
    orderStore(getDynamicOrdering());
}

// The category picks the class, and whatever has no class of its own becomes a plain tile. Only a
// plain tile is told here whether to show a tutorial.
Bar::TileRef Bar::makeTile(const Ref<msg::PremiumItem>& item) {
    if (item->category() == PremiumItems::CATEGORY_GREATSHOT)
        return make<StoreInLevelBottomItemGreatShot_v2>(item, this);
    if (item->category() == PremiumItems::CATEGORY_BUNDLE)
        return make<StoreInLevelBottomItemBundle_v2>(item, this, PlayerItems::getBundleOfferSku().value_or(""));
    if (item->category() == PremiumItems::CATEGORY_PERKBUFF)
        return make<StoreInLevelBottomItemBuffs>(item, this);
    return make<StoreInLevelBottomItem_v2>(
        item, this, PremiumItems::shouldShowItemTutorial(item->itemId(), GameRoot::currentBoard()->Level->id));
}

void Bar::addTutorialCard() {
    const int levelId = GameRoot::currentBoard()->Level->id;
    const auto item = PremiumItems::getPowerupUnlockAtLevel(levelId);
    // A level that unlocks nothing adds no card. The slot must exist by now.
    if (item && item->itemId() != PremiumItems::ITEMID_ZOVAVEZI &&
        PremiumItems::shouldShowItemTutorial(item->itemId(), levelId, true))
        FreePowerupSlot->addFreeItem(make<PowerupCard>(item, true, false));
}

// The bar's own parts, animations and scrolling are taken down before the base class cleans up.
void Bar::cleanup() {
    if (DropdownDialogShowing)
        hideDropdownDialog();
    dequeueDropdownDialog();
    TutorialSign->removeFromParent();
    FreePowerupSlot->cleanup();
    PendingNewPowerup = nullptr;
    leavingTiles.clear();
    FreePowerupRays->removeFromParent();
    end(InUseAnim);
    end(ShowHideAnim);
    TouchScroll::clearTouchScroll(ScrollContainer);
    StoreInLevelBase::cleanup();
}

void Bar::closeStore(Completion<> onDone) {
    StoreInLevelItemDialogBase::closeCurrent();
    hideDropdownDialog();
    // The callback waits for the tiles to roll out, or runs at once if they are not showing. It
    // does not wait for the slot.
    hide(std::move(onDone));
    FreePowerupSlot->close();
}

bool Bar::isLocked() const {
    return !storeUnlocked();
}

void Bar::enableStore() {
    enableScroll(true);
    StoreInLevelBase::enableStore();
    // Only y changes, from 90 back to 50.
    slide(InUseAnim, this, {x(), STORE_AVAILABLE_Y}, SLIDE_TIME, GenericEaser::BOUNCE);
}

void Bar::disableStore() {
    enableScroll(false);
    StoreInLevelBase::disableStore();
    slide(InUseAnim, this, {x(), STORE_IN_USE_Y}, SLIDE_TIME, GenericEaser::BOUNCE);
}

void Bar::setInteractive(bool on) {
    StoreInLevelBase::setInteractive(on);
    // The slot lies outside the bar, so it has to be switched separately.
    FreePowerupSlot->interactive = on;
}

bool Bar::consumePowerup() {
    // A free card is used up before the player's own units of the same item.
    if (CurrPowerup && FreePowerupSlot->offers(CurrPowerup->itemID()))
        return FreePowerupSlot->consumePowerup();
    return StoreInLevelBase::consumePowerup();
}

void Bar::showAttention() {
    for (const auto& tile : tiles())
        tile->setAttention(true, false);
}

void Bar::hideAttention() {
    // Forced, because an unforced call would not end the mode.
    for (const auto& tile : tiles())
        tile->setAttention(false, true);
}

bool Bar::hasFreePowerup() const {
    return FreePowerupSlot->occupied();
}

void Bar::showFreePowerup(Completion<> onShow) {
    // With an empty slot nothing moves and onShow is not called.
    if (hasFreePowerup())
        showFreePowerupSlot(std::move(onShow));
}

void Bar::showFreePowerupSlot(Completion<> onShow) {
    FreePowerupSlot->show();
    slideTiles(STORE_X_FREE_SLOT_SHOWING, std::move(onShow));
}

void Bar::hideFreePowerupSlot(Completion<> onHide) {
    FreePowerupSlot->hide();
    slideTiles(0, std::move(onHide));
}

// A slide that is cut short still calls back, since a drawn card may be waiting for it.
void Bar::slideTiles(double x, Completion<> onDone) {
    // The copy keeps the easer alive while it is terminated, since its callback clears the member.
    if (const auto running = ShowHideAnim)
        running->terminate(true);
    // The member is cleared before onDone, so that a slide started in the callback is not
    // forgotten.
    slide(ShowHideAnim, TouchContainer, {x, 0}, SLIDE_TIME, GenericEaser::POWERINOUT, closure(this, [this, onDone] {
              ShowHideAnim = nullptr;
              onDone();
          }));
}

} // namespace game_lib
