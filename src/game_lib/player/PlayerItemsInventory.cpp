// Items, coin purchases, buffs and prizes.
#include "game_lib/player/PlayerItems.h"

#include "game_lib/achievements/AchievementEvent.h"
#include "game_lib/achievements/Achievements.h"
#include "game_lib/analytics/EventUtils.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/board/GameCard.h"
#include "game_lib/perksbuffs/BuffDefHandler.h"
#include "game_lib/perksbuffs/PerkBuffManager.h"
#include "game_lib/player/PremiumItems.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/root/PlayerItemsEvent.h"
#include "game_lib/settings/GameSettings.h"
#include "game_lib/storefront/InAppProduct.h"
#include "game_lib/storefront/InAppPurchase.h"
#include "vux/messages/PerkRequests.h"
#include "vux/messages/Prizes.h"
#include "vux/messages/Store.h"
#include "zqf/console/Console.h"

#include <algorithm>

namespace game_lib {

namespace {

using ClaimReason = msg::ClaimPrize::PrizeReason;

// Falls back to the id as text when the item is not known, so an event still has a name.
std::string analyticsName(int itemId) {
    const auto item = PremiumItems::getItem(itemId);
    return item ? EventUtils::powerupNameToEventName(item->name()) : std::to_string(itemId);
}

// Reports only with the beta events setting on and a board in play.
void reportUseForTuning(int itemId) {
    const auto board = GameRoot::currentBoard();
    if (!GameSettings::KontagentBetaEventsEnabled || !board)
        return;
    const auto& cards = board->ClickableCards;
    // With no current discard no card fits, so the playable count is 0.
    const auto fitsDiscard = [&](const Ref<GameCard>& card) {
        return board->CurrentDiscard && card->isPlayableOn(board->CurrentDiscard);
    };
    const Value details = Value::record({{"cards_drawn_normal", "n/a"},
                                         {"cards_drawn_powerup", board->DrawCount},
                                         {"cards_face_up", cards.size()},
                                         {"playable_cards", std::count_if(cards.begin(), cards.end(), fitsDiscard)},
                                         {"power_up_used", analyticsName(itemId)}});
    EventUtils::customEvent("cards_drawn", 1, "1", "beta_test", "game_play_tune", "play_mechanic",
                            EventUtils::buildGamePlayRollUp(board, details));
}

// Used by clearEscrowItem for free items that went unused; the count is how many were left.
void reportLostFreeItems(int itemId, int count) {
    EventUtils::customEvent(
        analyticsName(itemId), count, EventUtils::getCurrentLevelID(), "items", "removed", "power_up_award_lost",
        EventUtils::buildGamePlayRollUp(GameRoot::currentBoard(), Value::record({{"temporary", 1}})));
}

} // namespace

// Finds the record or creates one that knows only its id. The count getters go through here too,
// so merely asking about an item leaves a record for it in Inventory.
InventoryInfo& PlayerItems::inventoryRecord(int itemId) {
    return Inventory.try_emplace(itemId, itemId).first->second;
}

int PlayerItems::getInventoryItemCount(int itemId) {
    return sum(getInventoryItemPurchasedCount(itemId), getInventoryItemFreeCount(itemId));
}

// Uses are counted apart instead of being taken off the stock: 5 purchased, 2 in escrow and 3 used
// leave 4. The 64-bit step keeps the subtraction from overflowing before sum gets it.
int PlayerItems::getInventoryItemPurchasedCount(int itemId) {
    const InventoryInfo& record = inventoryRecord(itemId);
    return sum(record.numPurchased, std::int64_t{record.numEscrow} - record.usedPurchased);
}

// Free items have their own pair of counts, which writeBlob does not store.
int PlayerItems::getInventoryItemFreeCount(int itemId) {
    const InventoryInfo& record = inventoryRecord(itemId);
    return record.numFree() - record.usedFree();
}

int PlayerItems::getInventoryItemUsedCount(int itemId) {
    const InventoryInfo& record = inventoryRecord(itemId);
    return sum(record.usedPurchased, record.usedFree());
}

bool PlayerItems::getInventoryItemInfinite(int itemId) {
    return inventoryRecord(itemId).infinite();
}

// Spends one item, free ones before purchased ones, and returns false when the item is unknown or
// none is left. A bundle passes the same check but has no count taken and no achievement noted.
bool PlayerItems::useItem(int itemId) {
    const auto item = PremiumItems::getItem(itemId);
    // Settled before any count changes, since it decides both whether the use is allowed and which
    // stock pays for it.
    const bool free = getInventoryItemFreeCount(itemId) > 0;
    if (!item || (!free && getInventoryItemPurchasedCount(itemId) <= 0)) {
        Console::error("tried to use item that player doesn't have " + std::to_string(itemId));
        return false;
    }
    if (item->category() != PremiumItems::CATEGORY_BUNDLE) {
        InventoryInfo& record = inventoryRecord(itemId);
        if (free) {
            record.setUsedFree(record.usedFree() + 1);
        } else {
            // Raising the used count instead of lowering the stock lets getUsedPurchasedList name
            // the item until clearEscrowItem settles it. Only this branch saves, as the blob holds
            // this count but not the free ones.
            record.usedPurchased = sum(record.usedPurchased, 1);
            save();
        }
        Achievements::onUsePowerup(item);
    }
    reportUseForTuning(itemId);
    return true;
}

// A negative count adds nothing. Free items last until clearEscrowItem drops them.
void PlayerItems::addFreeItemToInventory(int itemId, int count) {
    InventoryInfo& record = inventoryRecord(itemId);
    record.setNumFree(sum(record.numFree(), std::max(count, 0)));
}

// New items wait in escrow, where they already count as owned. Nothing is saved here, so that is
// up to the caller.
void PlayerItems::addItemToInventory(int itemId, int count) {
    InventoryInfo& record = inventoryRecord(itemId);
    record.numEscrow = sum(record.numEscrow, std::max(count, 0));
}

void PlayerItems::removeItemFromInventory(int itemId, int count) {
    if (count <= 0)
        return;
    InventoryInfo& record = inventoryRecord(itemId);
    // Escrow pays first. The early return above guarantees a positive count, which clamp needs for
    // its upper bound, and a negative escrow pays 0. Removing 3 with 2 in escrow and 5 purchased
    // takes both from escrow and leaves 5 + 2 - 3 = 4 purchased.
    const int fromEscrow = std::clamp(record.numEscrow, 0, count);
    record.numEscrow -= fromEscrow;
    record.numPurchased = std::max(sum(record.numPurchased, fromEscrow - count), 0);
}

// Makes the purchased total final and ends the free items. With 5 purchased, 2 in escrow and 3
// used, the record becomes 4, 0 and 0, so getInventoryItemPurchasedCount gives the same answer
// before and after.
void PlayerItems::clearEscrowItem(InventoryInfo& record, bool shouldSave) {
    record.numPurchased = sum(record.numPurchased, std::int64_t{record.numEscrow} - record.usedPurchased);
    record.usedPurchased = record.numEscrow = 0;
    // Must be worked out before the two free counts are reset, or there would be nothing left to
    // report.
    const int unusedFree = record.numFree() - record.usedFree();
    record.setNumFree(0);
    record.setUsedFree(0);
    if (unusedFree > 0)
        reportLostFreeItems(record.itemID, unusedFree);
    if (shouldSave)
        save();
}

// Repeats an id once for each use, so 2 uses of item 7 give 7, 7. A negative count is raised to 0,
// because insert would take it as a huge size.
std::vector<int> PlayerItems::getUsedPurchasedList() {
    std::vector<int> itemIds;
    for (const auto& [itemId, record] : Inventory)
        itemIds.insert(itemIds.end(), std::max(record.usedPurchased, 0), itemId);
    return itemIds;
}

// Charges the token price through escrow and notes the sale. It puts no item in the inventory, and
// an unknown or invalid product changes nothing.
void PlayerItems::addPurchase(const std::string& sku, bool shouldSave) {
    const auto product = InAppPurchase::getProductBySKU(sku);
    if (!product || product == InAppPurchase::InvalidProduct)
        return;
    removeBucks(product->tokenPrice());
    // The current time as a whole number is the key, which getPurchases hands on as the date.
    Purchases[std::to_string(toInt64(now()))] = sku;
    if (shouldSave)
        save();
}

std::vector<Ref<msg::TokenProductPurchase>> PlayerItems::getPurchases() {
    std::vector<Ref<msg::TokenProductPurchase>> purchases;
    for (const auto& [date, sku] : Purchases) {
        purchases.push_back(make<msg::TokenProductPurchase>());
        purchases.back()->setDate(date);
        purchases.back()->setSku(sku);
    }
    return purchases;
}

// Keeps only items that have a buff definition and at least one left. The ids come from Inventory
// itself, so the count lookup finds existing records and adds none during the loop.
std::map<int, int> PlayerItems::getBuffInventory() {
    std::map<int, int> counts;
    for (const auto& [itemId, record] : Inventory)
        if (const int count = getInventoryItemCount(itemId); count > 0 && BuffDefHandler::getBuff(itemId))
            counts[itemId] = count;
    return counts;
}

int PlayerItems::getUnusedBuffCount() {
    int total = 0;
    for (const auto& [buffId, count] : getBuffInventory())
        total = sum(total, count);
    return total;
}

bool PlayerItems::hasUnusedBuffs() {
    return !getBuffInventory().empty();
}

// Hands out a copy, so changing the result doesn't alter the stored buff.
std::optional<ActiveBuffInfo> PlayerItems::getActiveBuffInfo(int buffId) {
    const auto found = ActiveBuffs.find(buffId);
    return found == ActiveBuffs.end() ? std::nullopt : std::optional(found->second);
}

std::vector<ActiveBuffInfo> PlayerItems::getAllActiveBuffInfo() {
    std::vector<ActiveBuffInfo> buffs;
    for (const auto& [buffId, buff] : ActiveBuffs)
        buffs.push_back(buff);
    return buffs;
}

// Starts from the full list and drops the other types, along with buffs whose definition is not
// found.
std::vector<ActiveBuffInfo> PlayerItems::getAllActiveBuffInfoByType(int type) {
    std::vector<ActiveBuffInfo> buffs = getAllActiveBuffInfo();
    std::erase_if(buffs, [type](const ActiveBuffInfo& buff) {
        const auto definition = BuffDefHandler::getBuff(buff.buffID);
        return !definition || definition->type() != type;
    });
    return buffs;
}

// An id that is not active is ignored.
void PlayerItems::removeBuff(int buffId) {
    ActiveBuffs.erase(buffId);
}

// The end is set from the local clock plus the time remaining: at 10000 with 5000 remaining it is
// 15000. A buff already active under the same id is replaced. The manager is updated once, after
// the whole list is in.
void PlayerItems::addActiveBuffs(const std::vector<Ref<msg::ActiveBuff>>& buffs) {
    for (const auto& buff : buffs)
        ActiveBuffs[buff->id()] = {buff->id(), Date{buff->startDate()}, Date{now() + buff->timeRemaining()}};
    PerkBuffManager::updateActiveBuffs();
}

// True means only that the request was sent. The item count is not lowered here; the player info
// in the reply brings the new state.
bool PlayerItems::activateBuff(int buffId, Completion<const Ref<msg::ActivateBuffReply>&> callback) {
    if (getInventoryItemCount(buffId) <= 0)
        return false;
    const auto request = make<msg::ActivateBuff>();
    request->setBuffId(buffId);
    const auto onReply = [buffId, callback](const ErrorEvent*, const Ref<msg::Message>& message) {
        // The reply is null when the message is not of the expected type. The callback still runs
        // then, so it must handle null.
        const auto reply = message.as<msg::ActivateBuffReply>();
        if (reply) {
            EventUtils::customEvent(std::to_string(buffId), 1, "1", "buff", "buff_activation", "n_a");
            updateFromPlayerInfo(reply->updatedPlayerInfo());
        }
        callback(reply);
    };
    GameRoot::sendMessage(request, closure(onReply));
    return true;
}

// Replaces the whole list rather than adding to it.
void PlayerItems::setUnclaimedPrizes(std::vector<Ref<msg::ClaimPrize>> prizes) {
    UnclaimedPrizes = std::move(prizes);
}

// Sends the claim and leaves all changes to onPrizeClaimed, which runs only for a proper reply.
// The callback comes after that, so it sees the updated player, or gets null on failure with the
// prize still in the list.
void PlayerItems::claimPrize(int reason, int id, Completion<const Ref<msg::ClaimPrizeReply>&> callback,
                             bool delayRealization, bool showConnectError) {
    const auto request = make<msg::ClaimPrize>();
    request->setReason(reason);
    request->setId(id);
    request->setVersion(CLIENT_BUILD);
    const auto onReply = [=](const ErrorEvent*, const Ref<msg::Message>& message) {
        const auto reply = message.as<msg::ClaimPrizeReply>();
        if (reply)
            onPrizeClaimed(*reply, reason, id, delayRealization);
        callback(reply);
    };
    GameRoot::sendMessage(request, closure(onReply), showConnectError);
}

// The prize leaves the unclaimed list before the reward event goes out, so a listener that checks
// the list no longer finds it.
void PlayerItems::onPrizeClaimed(msg::ClaimPrizeReply& reply, int reason, int id, bool delayRealization) {
    if (!reply.activatedBuffs().empty())
        addActiveBuffs(reply.activatedBuffs());
    // A delay holds back only the prizes themselves; started buffs, the list and the events are
    // handled regardless.
    if (!delayRealization) {
        bool changed = false;
        // The |= runs the call for every prize, where a short-circuiting || would skip those after
        // the first change.
        for (const auto& prize : reply.prize())
            changed |= realizeClaimedPrize(prize);
        if (changed)
            save();
    }
    std::erase_if(UnclaimedPrizes, [id](const Ref<msg::ClaimPrize>& prize) { return prize->id() == id; });
    // The update event waits for the callback of getAchievements, so it may come after the reward
    // event below.
    if (reason == ClaimReason::ACHIEVEMENT)
        Achievements::getAchievements(
            [] { GameRoot::Singleton->dispatchEvent(AchievementEvent(AchievementEvent::AchievementUpdateEvent)); });
    GameRoot::Singleton->dispatchEvent(
        PlayerItemsEvent(PlayerItemsEvent::RewardClaimedEvent, Value::record({{"ID", id}, {"Reason", reason}})));
}

// Returns whether the player changed and needs saving; types not handled here return false.
bool PlayerItems::realizeClaimedPrize(const Ref<msg::Prize>& prize) {
    using Type = msg::Prize::PrizeType;
    switch (prize->type()) {
    case Type::ITEM: {
        // An instant buff is not stocked as an item. Started buffs come from the reply's own list,
        // which onPrizeClaimed handles first.
        if (const auto buff = BuffDefHandler::getBuff(prize->itemId()); buff && buff->instant())
            return false;
        InventoryInfo& record = inventoryRecord(prize->itemId());
        // A claimed item skips escrow and counts as purchased at once.
        record.numPurchased = sum(record.numPurchased, prize->quantity());
        announceItem(prize->itemId(), prize->quantity());
        return true;
    }
    case Type::LIVES: addLives(prize->quantity()); return true;
    // The prize goes along so that the token event can name its reason.
    case Type::COINS: addPrizeTokens(prize->quantity(), prize); return true;
    case Type::STAR: addBonusStars(prize->quantity()); return true;
    default: return false;
    }
}

// Gives the first match in list order, or null when there is none. The rate, tournament and season
// lookups below all rest on it.
Ref<msg::ClaimPrize> PlayerItems::findUnclaimedPrize(int reason) {
    for (const auto& prize : UnclaimedPrizes)
        if (prize->reason() == reason)
            return prize;
    return nullptr;
}

// Does nothing without such a prize. Until a proper reply arrives the prize stays listed, so
// hasUnclaimedRatePrize remains true meanwhile.
void PlayerItems::claimRatePrize() {
    if (const auto prize = findUnclaimedPrize(ClaimReason::RATE_GAME))
        claimPrize(ClaimReason::RATE_GAME, prize->id());
}

bool PlayerItems::hasUnclaimedRatePrize() {
    return findUnclaimedPrize(ClaimReason::RATE_GAME) != nullptr;
}

Ref<msg::ClaimPrize> PlayerItems::getUnclaimedTournamentPrize() {
    return findUnclaimedPrize(ClaimReason::TOURNAMENT);
}

bool PlayerItems::hasUnclaimedTournamentPrize() {
    return getUnclaimedTournamentPrize() != nullptr;
}

Ref<msg::ClaimPrize> PlayerItems::getUnclaimedSeasonPrize() {
    return findUnclaimedPrize(ClaimReason::SEASON);
}

bool PlayerItems::hasUnclaimedSeasonPrize() {
    return getUnclaimedSeasonPrize() != nullptr;
}

} // namespace game_lib
