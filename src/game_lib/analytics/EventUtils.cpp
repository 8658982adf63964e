/*
 * Assembles analytics events and passes them to VUXLibInterface. Most go through customEvent,
 * which lays the caller's data over the standard fields and applies the settings switch and the
 * size limit. Level starts and finishes, milestone names and the library's own purchase log go to
 * the library directly, so neither the switch nor the limit affects them. Two static flags
 * remember whether the session start and mail events have been attempted in this run.
 */
#include "game_lib/analytics/EventUtils.h"

#include "com/zerovararivov/VUXLibInterface.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/gameServices/PlayHavenInterface.h"
#include "game_lib/levelFlow/NewLevelInNOutDialog.h"
#include "game_lib/login/RaveInterface.h"
#include "game_lib/map/LevelDescriptor.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/player/PremiumItems.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/settings/GameSettings.h"
#include "game_lib/storefront/InAppProduct.h"
#include "game_lib/tournament/TournamentEvent.h"
#include "runtime/core/Json.h"
#include "vux/messages/Store.h"
#include "zqf/Util.h"
#include "zqf/console/Console.h"

#include <fmt/format.h>

namespace game_lib {

using zerovararivov::VUXLibInterface;

namespace {

constexpr std::string_view WORLD_UNLOCK = "world-unlock-";

struct PurchaseEvent {
    std::string name;
    int value;
    std::string label;
    Value data;
};

// The tests run from the particular to the general, and whatever matches none of them is reported
// as a power-up. Only that last case uses the token price, when there is one; the others give the
// value in cents. "world-unlock-3" yields the world number 3 as its data.
PurchaseEvent describePurchase(const InAppProduct& product) {
    static const std::map<std::string, std::string> NAMES{
        {"lives-unlock", "get_a_life_purchase"}, {"lives-fill", "life_fill_purchase"}, {"plus5", "buy_5_card"}};
    const std::string& sku = product.SKU;
    const int cents = product.priceInCents();
    const Value one = Value::record({{"count", "1"}});
    if (sku.starts_with(WORLD_UNLOCK))
        return {"world_unlock_purchase", cents, "",
                Value::record({{"world", toInt(parseInt(sku.substr(WORLD_UNLOCK.size()), 10))}})};
    if (const auto named = NAMES.find(sku); named != NAMES.end())
        return {named->second, cents, "", one};
    if (contains(sku, "tokenpack"))
        return {sku, cents, "tokenpack", Value::record({{"count", product.quantity}})};
    return {EventUtils::powerupNameToEventName(sku), product.tokenPrice() > 0 ? product.tokenPrice() : cents,
            "power_up", one};
}

// By the level whose first win reaches them.
std::multimap<int, std::string> buildMilestones() {
    // An item that needs level 12 is reached by winning level 11. An unknown item gets a number
    // near the integer limit, so its milestone does not come up in play.
    const auto before = [](int itemId) {
        const auto item = PremiumItems::getItem(itemId);
        return (item ? int(item->minLevelid()) : std::numeric_limits<int>::max()) - 1;
    };
    // A multimap, because settings may put several unlocks on the same level and each name must
    // still be sent.
    return {{3, "level3_completed"},
            {5, "level5_completed"},
            {GameSettings::UnlockFlawlessAtLevel - 1, "flawless_unlocked"},
            {GameSettings::DailyUnlockLevel - 1, "daily_unlocked"},
            {GameSettings::AchievementsUnlockLevel - 1, "trophies_unlocked"},
            {GameSettings::StoreUnlockLevel - 1, "store_unlocked"},
            {before(PremiumItems::ITEMID_ZOVAVEZI), "zovavezi_unlocked"},
            {before(PremiumItems::ITEMID_GREATSHOT), "supercombo_unlocked"},
            {before(PremiumItems::ITEMID_SHUFFLE), "shuffle_unlocked"},
            {before(PremiumItems::ITEMID_PLUS5), "plus5cards_unlocked"},
            {before(PremiumItems::ITEMID_BULLSEYE), "bullseye_unlocked"},
            {before(PremiumItems::ITEMID_JOKER), "joker_unlocked"},
            {before(PremiumItems::ITEMID_MEGA), "mega_unlocked"}};
}

} // namespace

void EventUtils::customEvent(Text name, const Value& value, Text level, Text category, Text subcategory, Text label,
                             const Value& data) {
    if (!GameSettings::KontagentEventsEnabled)
        return;
    const Value record = buildStandard();
    try {
        // The caller's fields replace standard ones of the same name. The level argument is
        // written last and so wins over both, including the "level" that buildGamePlayRollUp adds.
        for (const auto& [key, field] : data.entries())
            record.set(key, field);
        record.set("level", level);
        // The limit covers the whole record with the standard fields, counted in UTF-16 units:
        // 1600 still goes out, 1601 does not.
        const int length = utf16Length(toJson(record));
        const std::string summary =
            fmt::format("{}>{}>{} (n:{} v:{} l:{})", category, subcategory, label, name, value.toString(), level);
        if (length > CharacterLimit)
            return Console::error(fmt::format("customEvent exceeds Character Limit at {}: {}", length, summary));
        Console::info(fmt::format("customEvent {} [{}]: {}", summary, length, Util::dumpObject(record)));
        VUXLibInterface::logCustomEvent(name, value, level, category, subcategory, label, record);
    } catch (const std::exception& error) {
        trace("Caught Exception - EventUtils: Error building Kontagent event\n" + describe(error));
    }
}

void EventUtils::sendSessionStartEvent() {
    // The flag is set before anything is built or sent, so an event that is switched off or too
    // long is not tried again in this run.
    if (std::exchange(HasSentSessionStart, true))
        return;
    const Value data = buildPowerupInventory();
    data.set("user_auth", RaveInterface::isLoggedIn() ? 1 : 0);
    if (const auto id = VUXLibInterface::getAdvertisingId())
        data.set("IFA", *id);
    if (const auto tag = PlayerItems::getTambloTagIfUnauthenticated())
        data.set("tamblo_tag", *tag);
    data.set("entry_flow", PlayerItems::playerModeDisplayable());
    data.set("PowerupSegment", PlayerItems::getPowerupStoreOfferTier());
    customEvent("session_start", "1", "1", "session", "start", "na", data);
}

void EventUtils::sendMailListEvent(Text subcategory, Text label, const Value& data, bool force) {
    // The exchange runs before force is looked at, so a forced call also uses up the one unforced
    // event.
    if (std::exchange(HasSentMailListStart, true) && !force)
        return;
    // A new record keeps the mail fields out of the data the caller handed in.
    const Value record = Value::record(data.entries());
    const int count = addMailRollup(record);
    customEvent("mailbox", count, "1", "mail", subcategory, label, record);
}

void EventUtils::logPurchaseComplete(const Ref<InAppProduct>& product, Text placement, const Value&,
                                     Text transactionId) {
    if (!product)
        return;
    PurchaseEvent event = describePurchase(*product);
    // A purchase during an unfinished game carries the state of that game in place of the
    // product's own data. World unlocks are left out, as they would lose their world number. This
    // has to come before the fields below, which would otherwise be replaced along with the rest.
    if (const auto board = GameRoot::currentBoard();
        board && !board->GameOver && !product->SKU.starts_with(WORLD_UNLOCK))
        event.data = buildGamePlayRollUp(board);
    event.data.set("playhaven", placement.empty() ? "n/a" : placement);
    event.data.set("sale", "n/a");
    event.data.set("transaction_id", transactionId);
    customEvent(event.name, event.value, "1", "economy", "premium_currency_spend", event.label, event.data);
    // Called whatever became of the event above, so the library learns of the purchase even with
    // events switched off.
    VUXLibInterface::logPurchaseComplete(product->VendorID, product->price, product->currency, product->SKU, placement);
}

// Starting a level also asks PlayHaven for content, so this call does more than log.
void EventUtils::logLevelStart(Text levelId) {
    VUXLibInterface::logLevelStart(levelId);
    PlayHavenInterface::requestContent("level_started");
}

void EventUtils::logLevelFinished(Text levelId) {
    VUXLibInterface::logLevelFinished(levelId);
}

void EventUtils::sendItemRemovedEvent(int itemId, const Value& data) {
    const auto board = GameRoot::currentBoard();
    Ref<LevelDescriptor> level = board ? board->Level : nullptr;
    const Value record = data.isNil() ? Value::record({{"tableau", 0}}) : Value::record(data.entries());
    // An open level dialog takes precedence over the board and counts as tableau 1. Without it the
    // board's level is used, but the tableau is written only while a game is under way, with round
    // 0 reported as 1. Otherwise the caller's value stays, or 0 if no data was given.
    if (const auto dialog = NewLevelInNOutDialog::instance()) {
        level = dialog->levelData();
        record.set("tableau", 1);
    } else if (level && (board->Running || board->GameFinishing || board->BetweenRounds)) {
        record.set("tableau", board->CurrentRound + 1);
    }
    if (level && level->isTournament())
        record.set("tournament_id", TournamentEvent::getCurrentTournamentID());
    const auto item = PremiumItems::getItem(itemId);
    // A life is named by its id before the item is consulted; any other id without an item becomes
    // "unknown".
    const std::string name = itemId == PremiumItems::ITEMID_LIFE ? "life" : item ? item->name() : "unknown";
    customEvent(name, "1", std::to_string(level ? level->id : 0), "items", "removed", "na", record);
}

void EventUtils::logUACustomEvent(Text name) {
    try {
        VUXLibInterface::LogUACustomEvent(name);
    } catch (const std::exception& error) {
        trace("Exception Logging UI Custom Event: " + name + "\n" + describe(error));
    }
}

void EventUtils::checkAndLogUACustomEventForLevelCompleted(int levelId) {
    // Built on the first call and then kept, so the settings and premium items must be loaded by
    // then. Nothing here remembers what was sent: the caller must pass a level only on its first
    // win.
    static const auto UACustomEvents = buildMilestones();
    for (const auto& [level, name] : UACustomEvents)
        if (level == levelId)
            logUACustomEvent(name);
}

} // namespace game_lib
