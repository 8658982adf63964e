// The data that analytics events carry.
#include "game_lib/analytics/EventUtils.h"
#include "game_lib/analytics/MiniLog.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/board/GameCard.h"
#include "game_lib/collections/Collections.h"
#include "game_lib/friends/FriendsList.h"
#include "game_lib/hud/HUDContainer.h"
#include "game_lib/hud/NotificationStrip.h"
#include "game_lib/levelFlow/NewLevelInNOutDialog.h"
#include "game_lib/login/RaveInterface.h"
#include "game_lib/map/LevelDescriptor.h"
#include "game_lib/map/challenge/LevelChallenge.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/player/PremiumItems.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/root/Platform.h"
#include "game_lib/settings/LocalStorage.h"
#include "game_lib/tournament/TournamentEvent.h"
#include "runtime/core/Json.h"
#include "vux/messages/Gifts.h"
#include "vux/messages/Inbox.h"
#include "vux/messages/Store.h"
#include "zqf/ClientVersion.h"
#include "zqf/TimeSync.h"

#include <algorithm>

namespace game_lib {

namespace {

constexpr int TOURNAMENT_NAME_LENGTH = 20;
constexpr int LAST_SEGMENT = 100;
// Stands in for the sender when a notification names none or its data can't be read.
constexpr const char* SYSTEM_SENDER = "2";

// Pairs each event field with the counter it reports. buildGamePlayRollUp reads them through the
// member pointers, so a further counter needs only a line here.
constexpr std::pair<const char*, int LevelCounts::*> COUNT_FIELDS[]{
    {"cards_fever", &LevelCounts::NumCardsPlayedInFeverMode},
    {"cards_fire", &LevelCounts::NumCardsPlayedInFireMode},
    {"cards_flawless", &LevelCounts::NumCardsPlayedInFlawless},
    {"entry_fever", &LevelCounts::EntryCountFever},
    {"entry_fire", &LevelCounts::EntryCountFire},
    {"entry_flawless", &LevelCounts::EntryCountFlawless},
    {"flawless_time", &LevelCounts::FlawlessModeTime},
    {"fire_time", &LevelCounts::FireModeTime},
    {"fever_time", &LevelCounts::FeverModeTime},
    {"explosive_shot_cards", &LevelCounts::NumCardsClearedByExplosiveShot},
    {"lucky_shot_cards", &LevelCounts::NumCardsClearedByLucky},
    {"sky_ball_cards", &LevelCounts::NumCardsClearedBySkyball},
    {"worm_burner_cards", &LevelCounts::NumCardsClearedByWorm},
    {"mistakes", &LevelCounts::NumMistakes}};

// buildPowerupInventory writes one count for each entry; an item that is not listed does not
// appear in the event.
constexpr std::pair<const char*, int> INVENTORY_FIELDS[]{
    {"zovavezis", PremiumItems::ITEMID_ZOVAVEZI}, {"de_fusers", PremiumItems::ITEMID_DEFUSER},
    {"shuffles", PremiumItems::ITEMID_SHUFFLE},   {"anti_special_cards", PremiumItems::ITEMID_ANTISPECIAL_CARD},
    {"megas", PremiumItems::ITEMID_MEGA},         {"jokers", PremiumItems::ITEMID_JOKER},
    {"bullseyes", PremiumItems::ITEMID_BULLSEYE}};

// Analytics never stop the game: a failure leaves the record with the fields made so far.
template <class Fill>
Value fillGuarded(const Value& record, const std::string& what, Fill fill) {
    // The fill writes into the same record that is returned, so the order of its steps decides
    // what survives: fields set before the exception stay, later ones are absent.
    try {
        fill(record);
    } catch (const std::exception& error) {
        trace("Caught Exception - EventUtils: Error building " + what + "\n" + describe(error));
    }
    return record;
}

Value listOf(const std::vector<int>& ids) {
    return Value::list({ids.begin(), ids.end()});
}

double secondsUntil(Date date) {
    // Times are in milliseconds: a date 5000 ahead gives 5, and a past one is negative. Until the
    // server time is known the result is 0, which callers can't tell from "now".
    return GameRoot::ServerTime ? (date.time - GameRoot::ServerTime->currentTime()) / 1000 : 0;
}

void addObjective(GameBoard& board, const Value& record) {
    // The name comes from the level and the status from the board's own challenge, so either can
    // be present without the other.
    if (const std::string type = board.Level->getChallengeType(); !type.empty())
        record.set("challenge_name", asciiLower(type));
    if (board.Levelchallenge) {
        record.set("challenge_completed", board.Levelchallenge->isMet());
        record.set("challenge_status", board.Levelchallenge->getMaxProgress());
    }
}

bool hasHazardLeft(const GameBoard& board) {
    if (!board.CardHolder)
        return false;
    return std::ranges::any_of(board.CardHolder->children(), [](const auto& child) {
        // The cast gives null for children that are not cards, which are passed over. One card
        // with a hazard is enough.
        const auto card = child.template as<GameCard>();
        return card && card->Special_CardType != GameCard::HAZARD_NONE;
    });
}

std::string senderOf(const msg::Notification& notification) {
    // Caught for each notification, so that one unreadable message costs only its own sender and
    // not the whole mail list.
    try {
        const Value sender = parseJson(notification.messageData())["p2pID"];
        return sender.isNil() ? SYSTEM_SENDER : sender.toString();
    } catch (const std::exception&) {
        return SYSTEM_SENDER;
    }
}

} // namespace

Value EventUtils::buildStandard() {
    return fillGuarded(Value::record(), "event Standard", [](const Value& record) {
        // Fetched before any field is set, so a failure here leaves the standard record empty.
        const auto raveId = RaveInterface::getRaveID();
        record.set("version", CLIENT_VERSION);
        record.set("build_number", CLIENT_BUILD);
        // A missing rave id is sent as null, whereas the two ids below become "n/a".
        record.set("rave_id", raveId ? Value(*raveId) : Value(nullptr));
        record.set("zqid", RaveInterface::getZQID().value_or("n/a"));
        record.set("facebook_id", RaveInterface::getFBUID().value_or("n/a"));
        record.set("highest_level", PlayerItems::getCurrentLevelID());
        // The field is left out altogether when no account id is stored.
        if (const Value account = LocalStorage::Data["accountID"]; account.toBool())
            record.set("user_id", account);
        record.set("platform", Platform::current->name);
        // The start lies in the past, so secondsUntil is negative and the sign is turned: a
        // session begun 90 seconds ago gives 90.
        record.set("play_session_time", -secondsUntil(GameRoot::SessionStart));
        record.set("sessions", LocalStorage::Data["SessionCount"].toInt());
        record.set("tokens", PlayerItems::getTokens());
        // Adds to this same record, and does nothing without a board in a tournament level. It has
        // a guard of its own, so a failure there keeps the fields above.
        addTournamentData(GameRoot::currentBoard(), record);
    });
}

Value EventUtils::buildGamePlayRollUp(const Ref<GameBoard>& board, const Value& extraData) {
    // Starts from a new record with the caller's extra fields, which the fields below replace
    // where names coincide. Without a board or level only the extra fields come back.
    return fillGuarded(Value::record(extraData.entries()), "event Gameplay Rollup", [&board](const Value& record) {
        if (!board || !board->Level)
            return;
        record.set("buff", listOf(board->getActivePerkBuffIDs()));
        record.set("perk", listOf(board->getActivePerkBuffIDs(false, true)));
        record.set("quest_level", Collections::hasFindablesForLevel(board->Level) ? "1" : "0");
        for (const auto& [key, count] : COUNT_FIELDS)
            record.set(key, (*board->Minilog).*count);
        // The base score is read only once the board has a score, and 0 is sent until then.
        record.set("score", board->Score ? board->ScoreBase() : 0);
        record.set("cards_left", board->CardsOnBoard);
        addObjective(*board, record);
        record.set("level", board->Level->id);
        // Rounds count from 0 and tableaus from 1, and the cap keeps the number within the level:
        // with a par of 3, round 2 gives 3 and round 3 still gives 3.
        record.set("tableau", std::min(board->CurrentRound + 1, board->Level->par()));
        record.set("special_cards_left", hasHazardLeft(*board) ? "1" : "0");
        record.set("level_stars", board->NewHUD ? board->NewHUD->getStarsEarned() : 0);
        addTournamentData(board, record);
    });
}

Value EventUtils::addTournamentData(const Ref<GameBoard>& board, const Value& given) {
    // Unlike the other builders, this one fills the given record in place, which buildStandard and
    // buildGamePlayRollUp rely on as they ignore the result. A new record is made only when none
    // is given.
    return fillGuarded(given.isNil() ? Value::record() : given, "Tournament event data", [&board](const Value& record) {
        if (!board || !board->Level || !board->Level->isTournament())
            return;
        const auto event = TournamentEvent::getCurrentEvent();
        // A board may belong to an event other than the current one. It then gets no tournament
        // fields, since the stats below are those of the current event.
        if (!event || board->TournamentID != event->id)
            return;
        const auto tournament = event->getCurrentTournament();
        const TournamentStats stats = PlayerItems::getTournamentStats(event);
        const int segment = PlayerItems::getTournamentSegment();
        record.set("event_id", event->id);
        record.set("tournament_id", tournament ? tournament->id : 0);
        record.set("tournament_type", event->isProgressive() ? "progressive" : "standard");
        record.set("tournament_name", asciiLower(utf16Substring(event->name(), 0, TOURNAMENT_NAME_LENGTH)));
        record.set("tournament_medals", stats.medals);
        record.set("tournament_score", stats.score);
        // Also set by addObjective, but events without the gameplay roll-up get the name only from
        // here. This one needs the board's challenge as well as the type.
        if (const std::string type = board->Level->getChallengeType(); board->Levelchallenge && !type.empty())
            record.set("challenge_name", asciiLower(type));
        // Segments are reported from 1, except that the last keeps its number: 0 gives 1, 99 gives
        // 100, and 100 stays 100.
        record.set("tournament_segment", segment == LAST_SEGMENT ? segment : segment + 1);
    });
}

Value EventUtils::buildPowerupInventory(const Value& given) {
    // Works on a new record, so the caller's own does not gain the inventory fields.
    const Value record = Value::record(given.entries());
    for (const auto& [key, itemId] : INVENTORY_FIELDS)
        record.set(key, PlayerItems::getInventoryItemCount(itemId));
    record.set("life_bank", PlayerItems::getGiftsSentToMe().size());
    record.set("lives", PlayerItems::getLives());
    // Left out when no life is due, when its time has passed, and also while the server time is
    // unknown, as the difference is then 0.
    if (const auto next = PlayerItems::getTimeNextLife(); next && secondsUntil(*next) > 0)
        record.set("time_to_life", secondsUntil(*next));
    record.set("stars", PlayerItems::getTotalStars());
    record.set("friends", FriendsList::getNumFriends());
    std::vector<std::string> buffs;
    // Written as id and count: two of buff 4 and one of buff 7 become "4:2,7:1".
    for (const auto& [id, count] : PlayerItems::getBuffInventory())
        buffs.push_back(std::to_string(id) + ":" + std::to_string(count));
    if (!buffs.empty())
        record.set("buffs", join(buffs, ","));
    return record;
}

int EventUtils::addMailRollup(const Value& record) {
    // The two lists run in parallel, the sender at a position belonging to the id at the same
    // position, so whatever adds to one must add to the other.
    std::vector<std::string> ids;
    std::vector<std::string> senders;
    for (const auto& notification : NotificationStrip::getNotifications()) {
        ids.push_back(std::to_string(notification->id()));
        senders.push_back(senderOf(*notification));
    }
    for (const auto& gifts : {PlayerItems::getGiftsRequestedFromMe(), PlayerItems::getGiftsSentToMe()})
        for (const auto& gift : gifts) {
            ids.push_back(std::to_string(gift->giftId()));
            // A gift without a sender still adds an empty entry, or the senders after it would
            // move up to the wrong ids.
            senders.push_back(gift->playerFrom() ? gift->playerFrom()->toString() : "");
        }
    // With no mail the record is left without both fields, and the count of 0 is the only sign of
    // it.
    if (!ids.empty()) {
        record.set("messages", "[" + join(ids, ",") + "]");
        record.set("senders", "[" + join(senders, ",") + "]");
    }
    return int(ids.size());
}

std::string EventUtils::powerupNameToEventName(Text name) {
    // The reports know these names as they are spelt here.
    static const std::map<std::string, std::string> NAMES{{"plus5", "5_card"},
                                                          {"xray", "x_ray_vision"},
                                                          {"antispecial_card", "anti_special_card"},
                                                          {"defuser", "de_fusuer"}};
    // The name is looked up exactly as given and lower-cased only when it isn't found, so the keys
    // above must match the case of the item names.
    const auto found = NAMES.find(name);
    return found == NAMES.end() ? asciiLower(name) : found->second;
}

std::string EventUtils::nameFromPrizeForEvent(const Ref<msg::Prize>& prize) {
    using Type = msg::Prize::PrizeType;
    if (prize->type() == Type::LIVES)
        return "Life";
    if (prize->type() == Type::COINS)
        return "Token";
    // Only item prizes are looked up. Other types, and items that are not known, fall through to
    // the bare item id as text.
    const auto item = prize->type() == Type::ITEM ? PremiumItems::getItem(prize->itemId()) : nullptr;
    return item ? powerupNameToEventName(item->name()) : std::to_string(prize->itemId());
}

Ref<LevelDescriptor> EventUtils::getCurrentLevelDescriptor() {
    if (const auto dialog = NewLevelInNOutDialog::instance())
        return dialog->levelData();
    const auto board = GameRoot::currentBoard();
    // A board that is neither running nor finishing gives null even if it still holds a level.
    return board && (board->Running || board->GameFinishing) ? board->Level : nullptr;
}

std::string EventUtils::getCurrentLevelID() {
    const auto level = getCurrentLevelDescriptor();
    // Gives "0" when there is neither an open level dialog nor a game in play.
    return std::to_string(level ? level->id : 0);
}

} // namespace game_lib
