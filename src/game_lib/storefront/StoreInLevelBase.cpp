/*
 * Covers the store logic that does not depend on how the bar is drawn: when the store is open to
 * the player, in which order items should stand, tile lookup by item id, item texts and the help
 * sign. The static methods read the settings and the current board, so they need no store
 * instance. Tiles have no list of their own: they are the children of StoreItemContainer and are
 * read from there on each lookup. A sign text passes through queueDropdownDialog into
 * TopBarMessageQueue, whose callbacks show and hide it, and DropdownDialogQueueID is the handle
 * for withdrawing it.
 */
#include "game_lib/storefront/StoreInLevelBase.h"

#include "game_lib/board/DrawDeck.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/board/GameCard.h"
#include "game_lib/board/LevelLayout.h"
#include "game_lib/levelFlow/LevelFailScreen2.h"
#include "game_lib/locale/L.h"
#include "game_lib/map/LevelDescriptor.h"
#include "game_lib/map/challenge/LevelChallenge.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/player/PremiumItems.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/root/TopBarMessageQueue.h"
#include "game_lib/settings/GameSettings.h"
#include "game_lib/storefront/StoreInLevelItemBase.h"
#include "game_lib/storefront/StoreInLevelItemDialogBase.h"
#include "runtime/core/Strings.h"
#include "vux/messages/Store.h"

#include <algorithm>

namespace game_lib {

using Store = StoreInLevelBase;

namespace {

// Names are matched exactly, so "noClubs" gives "suit", while an objective found in no list falls
// back to "clear_tabs". The returned view points at a string constant and stays valid after the
// call.
std::string_view groupOf(std::string_view objective) {
    static const std::pair<std::string_view, std::vector<std::string_view>> GROUPS[] = {
        {Store::STORE_ORDER_MISSION_COMBO, {"combo"}},
        {Store::STORE_ORDER_MISSION_COLOR, {"onlyRedCards", "noRedCards", "onlyBlackCards", "noBlackCards"}},
        {Store::STORE_ORDER_MISSION_ALTERNATE, {"alternateRedBlack"}},
        {Store::STORE_ORDER_MISSION_FACE, {"onlyFaceCards", "noFaceCard"}},
        {Store::STORE_ORDER_MISSION_SUIT,
         {"onlyHearts", "noHearts", "onlyClubs", "noClubs", "onlyDiamonds", "noDiamonds", "onlySpades", "noSpades"}},
        {Store::STORE_ORDER_MISSION_DIRECTION, {"descending", "ascending"}},
        {Store::STORE_ORDER_MISSION_SCORE, {"enterFever", "enterFire", "getScore"}},
        {Store::STORE_ORDER_MISSION_NO_MISTAKES, {"enterFlawless", "noMistakes"}},
    };
    for (const auto& [group, objectives] : GROUPS)
        if (std::ranges::count(objectives, objective) > 0)
            return group;
    return Store::STORE_ORDER_MISSION_CLEAR_TABS;
}

// A met objective takes the clear ordering if that setting is set; otherwise it is looked up by
// group like an unmet one. The first record for the group wins. No record gives nullopt, which is
// not the same as a record with an empty list.
Store::Order configuredOrder(LevelChallenge& objective) {
    if (objective.isMet() && GameSettings::ChallengeClearStoreOrdering.isSet())
        return GameSettings::ChallengeClearStoreOrdering.integers();
    for (const Value& record : GameSettings::ChallengeStoreOrdering.items()) {
        if (record["challenge"].toString() != groupOf(objective.type))
            continue;
        std::vector<int> order;
        for (const Value& id : record["order"].items())
            order.push_back(id.toInt());
        return order;
    }
    return std::nullopt;
}

// Builds the key from the upper-cased item name: a name "abc" with "_TUTORIAL" looks up
// "ITEM_ABC_TUTORIAL". An unknown item or a missing translation gives nullopt, which lets callers
// skip the sign instead of showing a raw key.
Store::ItemText itemText(int itemId, std::string_view suffix) {
    const auto item = PremiumItems::getItem(itemId);
    if (!item)
        return std::nullopt;
    const std::string key = fmt::format("ITEM_{}{}", asciiUpper(item->name()), suffix);
    return L.has(key) ? Store::ItemText(L(key)) : std::nullopt;
}

} // namespace

// With an unlock level of 12, a player whose current level is 12 has the store on level 12 itself
// but not when replaying level 11. From current level 13 on, it is open on every level.
bool Store::storeUnlocked() {
    const auto board = GameRoot::currentBoard();
    return board && board->Level &&
           (PlayerItems::getCurrentLevelID() > GameSettings::StoreUnlockLevel ||
            board->Level->id == GameSettings::StoreUnlockLevel);
}

Store::Order Store::getDynamicOrdering() {
    const auto board = GameRoot::currentBoard();
    if (PlayerItems::getCurrentLevelID() < GameSettings::DynamicStoreOrderingMinLevel || !board ||
        !board->Levelchallenge)
        return std::nullopt;
    Order order = configuredOrder(*board->Levelchallenge);
    if (!order)
        return std::nullopt;
    constexpr int ANTIDOTE = PremiumItems::ITEMID_ANTISPECIAL_CARD;
    // The reverse search finds the last occurrence, and base() points one past it, hence the "-
    // 1". The rotation moves that id to the pole position and keeps the rest in sequence: {4, 7,
    // A, 9} becomes {A, 4, 7, 9}. An order that lacks the id is left as it is.
    if (board->CurrentLayout && board->CurrentLayout->hasSpecial_Cards() && !PremiumItems::isLocked(ANTIDOTE))
        if (const auto last = std::find(order->rbegin(), order->rend(), ANTIDOTE); last != order->rend())
            std::rotate(order->begin(), last.base() - 1, last.base());
    // Appended after the rotation, so this item comes last, and only if the current store already
    // has a tile for it.
    if (GameSettings::GreatShotBonusType() == GameSettings::GREAT_SHOT_HELPER && board->Store &&
        board->Store->hasGreatShotsAvailable())
        order->push_back(PremiumItems::ITEMID_GREATSHOT);
    return order;
}

Store::ItemText Store::getStoreItemTutorialText(int itemId) {
    return itemText(itemId, "_TUTORIAL");
}

Store::ItemText Store::getStoreItemUnavailableText(int itemId) {
    return itemText(itemId, "_UNAVAILABLE");
}

Store::ItemText Store::getStoreItemBurnFreePowerupText(int itemId) {
    return itemText(itemId, "_BURN_FREE");
}

// The level is named only for the item that is next to unlock; other items, known or not, get the
// general text.
std::string Store::getStoreItemLockedText(int itemId) {
    if (const auto item = PremiumItems::getItem(itemId); item && PremiumItems::isNextToUnlock(itemId))
        return L("ITEM_POWERUP_LOCKED_UNTIL", {{"level", item->minLevelid()}});
    return L("ITEM_POWERUP_LOCKED_DEFAULT");
}

Store::StoreInLevelBase() {
    initPurchaseFunctions();
    addChild(StoreContainer)->addChild(StoreItemContainer);
}

// Clearing PurchaseFunctions turns later startPowerup calls into no-ops. The tiles are walked
// backwards over a copied list, so a tile that leaves the container during its own cleanup cannot
// upset the loop. They must be cleaned up before removeChildren, because afterwards tiles() would
// come back empty.
void Store::cleanup() {
    Available = false;
    PurchaseFunctions.clear();
    hidePowerup();
    const auto all = tiles();
    for (auto tile = all.rbegin(); tile != all.rend(); ++tile)
        (*tile)->cleanup();
    StoreItemContainer->removeChildren();
    removeChildren();
    removeFromParent();
}

void Store::setGameInput(bool on) {
    setInteractive(on);
    if (const auto board = GameRoot::currentBoard())
        board->setDrawClickable(on);
}

// Builds a new list in display order on each call. Callers use the entries without a null check,
// so nothing but tiles may be added to StoreItemContainer.
std::vector<Ref<StoreInLevelItemBase>> Store::tiles() const {
    std::vector<Ref<StoreInLevelItemBase>> result;
    for (const Ref<QuelElement>& child : StoreItemContainer->children())
        result.push_back(child.as<StoreInLevelItemBase>());
    return result;
}

// The first match in display order wins. A tile without an item reports -1, so looking up -1 finds
// such a tile.
Ref<StoreInLevelItemBase> Store::getStoreItem(int itemId) const {
    for (const auto& tile : tiles())
        if (tile->itemID() == itemId)
            return tile;
    return nullptr;
}

Ref<StoreInLevelItemBase> Store::getStoreItemInPolePosition() const {
    // The check guards front(), which is undefined on an empty vector.
    return StoreItemContainer->numChildren() > 0 ? tiles().front() : nullptr;
}

bool Store::isTutorialLevel() const {
    return std::ranges::any_of(tiles(), [](const auto& tile) { return tile->isTutorial(); });
}

// Tells whether the bar has the tile, not how many units the player owns.
bool Store::hasGreatShotsAvailable() const {
    return static_cast<bool>(getStoreItem(PremiumItems::ITEMID_GREATSHOT));
}

void Store::setStoreItemInUse(bool inUse, int itemId) {
    if (const auto tile = getStoreItem(itemId))
        tile->setInUse(inUse);
}

void Store::pauseStoreItemDisplayUpdate(int itemId) {
    if (const auto tile = getStoreItem(itemId))
        tile->pauseDisplayUpdate();
}

void Store::unpauseStoreItemDisplayUpdate(int itemId, bool refresh) {
    if (const auto tile = getStoreItem(itemId))
        tile->unpauseDisplayUpdate(refresh);
}

bool Store::isStoreItemDisplayUpdatePaused(int itemId) const {
    const auto tile = getStoreItem(itemId);
    return tile && tile->isDisplayPaused();
}

bool Store::isStoreItemDialogShowing() const {
    return StoreInLevelItemDialogBase::isShowing();
}

// Keeps to one sign at a time: a waiting message is withdrawn, and a visible sign goes through
// replaceDropdownDialog. Without an armed powerup, or while the current item dialog is closing,
// the text is dropped rather than kept for later.
void Store::queueDropdownDialog(const std::string& text) {
    if (!CurrPowerup)
        return;
    dequeueDropdownDialog();
    if (DropdownDialogShowing)
        return replaceDropdownDialog(text);
    if (StoreInLevelItemDialogBase::isClosingCurrent())
        return;
    DropdownDialogQueueID = TopBarMessageQueue::addToQueue(closure(this, [this, text] { showDropdownDialog(text); }),
                                                           closure(this, [this] { hideDropdownDialog(); }),
                                                           TopBarMessageQueue::HIGH_PRIORITY);
    // An idle queue starts the message before its id is known, too early for the sign to decline it.
    if (!DropdownDialogShowing && TopBarMessageQueue::isQueueObjectShowing(DropdownDialogQueueID))
        dequeueDropdownDialog();
}

// The new text is queued from the completion of the hide. The base hideDropdownDialog does not run
// that completion, so a subclass override has to.
void Store::replaceDropdownDialog(const std::string& text) {
    hideDropdownDialog(closure(this, [this, text] { queueDropdownDialog(text); }));
}

// Shown only to a player who owns at least one unit of the item.
void Store::queueDropdownTutorialDialog(int itemId) {
    if (const ItemText text = getStoreItemTutorialText(itemId); text && PlayerItems::getInventoryItemCount(itemId) > 0)
        queueDropdownDialog(*text);
}

void Store::queueDropdownLockedDialog(int itemId) {
    queueDropdownDialog(getStoreItemLockedText(itemId));
}

void Store::queueDropdownUnavailableDialog(int itemId) {
    if (const ItemText text = getStoreItemUnavailableText(itemId))
        queueDropdownDialog(*text);
}

void Store::queueDropdownBurnDialog(int itemId) {
    if (const ItemText text = getStoreItemBurnFreePowerupText(itemId))
        queueDropdownDialog(*text);
}

void Store::dequeueDropdownDialog() {
    // The id is reset before the removal, so if the queue answers by calling hideDropdownDialog,
    // the nested dequeue finds -1 and stops.
    if (const int id = std::exchange(DropdownDialogQueueID, -1); id != -1)
        TopBarMessageQueue::removeFromQueue(id);
}

void Store::hideDropdownDialog(Completion<>) {
    dequeueDropdownDialog();
    const auto board = GameRoot::currentBoard();
    // With the fail screen open, a limited deck used up and drawing as the only suggested move,
    // the player has nothing left to play, so the way out is offered once the sign goes.
    if (board && board->_levelFailScreen && board->_levelFailScreen->isOpen() && board->isLimitedDeck() &&
        board->Draw->length() == 0 && board->findSuggestedMove() == board->DrawButton)
        board->_levelFailScreen->showQuitButton();
}

} // namespace game_lib
