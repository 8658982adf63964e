/*
 * Runs tournament events and seasons through a booted game: which tournament is current as the
 * clock moves, what levels cost and give, how an event's record is read, and what is asked of the
 * server. eventRecord builds an event relative to the present time. The offline tests pass such
 * records straight to TournamentEvent::init, while the OnlineEvent fixture serves one from a
 * loopback server and its signIn waits until the event is current. Tests that play or price the
 * event's levels call initializeEvent on the current event first, and those that start a level set
 * the player's tickets before it.
 */
#include "game_lib/hud/HUDContainer.h"
#include "game_lib/locale/LocalizedStrings.h"
#include "game_lib/map/LevelDescriptor.h"
#include "game_lib/map/MapWorlds.h"
#include "game_lib/map/NewMapManager.h"
#include "game_lib/net/PuzzleServerConnection.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/seasons/Seasons.h"
#include "game_lib/settings/LocalStorage.h"
#include "game_lib/tournament/TournamentEvent.h"
#include "game_lib/ui/DialogBase.h"
#include "game_lib/ui/RefreshingData.h"
#include "quelmar/QuelText.h"
#include "rig/Bot.h"
#include "rig/Game.h"
#include "rig/LoopbackServer.h"
#include "runtime/core/Json.h"
#include "vux/messages/GameData.h"
#include "vux/messages/Seasons.h"
#include "vux/messages/Session.h"
#include "vux/messages/Tournaments.h"

#include <gtest/gtest.h>

namespace game_lib {
namespace {

using rig::ServerResponse;

constexpr double HOUR = 3600;
// Must equal the id written out in eventRecord's JSON, which is not built from this constant.
constexpr int EVENT_ID = 7;

// One event, whose two tournaments of an hour each begin at that many seconds from now; its third level has a prize.
Value eventRecord(double startsIn, double lasts = HOUR) {
    // Date::now().time is in milliseconds, the record's times are in seconds.
    const double start = Date::now().time / 1000 + startsIn;
    const Value event = parseJson(R"({"id": 7, "world_id": 1000005, "min_levelid": 3, "ticket_cap": 5, "ticket_cost": 2,
                                      "ticket_retry": 2, "ticket_time": 600, "progressive": 100, "prizes": [],
                                      "mode_thresholds": [1, 2, 3], "strings": {"en": {}}})");
    // The server sends the rows of the event's levels with the event.
    Value rows = Value::record();
    for (int index = 0; index < TournamentEvent::NUM_LEVELS; ++index)
        rows.set(std::to_string(TournamentEvent::FIRST_LEVEL_ID + index),
                 parseJson(R"({"layouts": [906], "challenge": "clearTab", "star_criteria": [4500, 28000, 45500]})"));
    // The key is written out, so it names the third level only while FIRST_LEVEL_ID is 1000011.
    // That is the level eventLevel(2) returns.
    rows["1000013"].set("prize", Value::record({{"item", 1001}, {"quantity", 2}}));
    event.set("level_data", rows);
    // Listed with the later one first, so that code relying on the record's order would fail. 71
    // ends at the very second 72 starts, which leaves no gap between them.
    event.set("tournaments",
              Value::list({Value::record({{"id", 72}, {"start", start + lasts}, {"end", start + 2 * lasts}}),
                           Value::record({{"id", 71}, {"start", start}, {"end", start + lasts}})}));
    return event;
}

void announceEvent(double startsIn) {
    TournamentEvent::init(Value::list({eventRecord(startsIn)}));
}

// The index counts from 0, so eventLevel(8) is the last of the nine levels.
Ref<LevelDescriptor> eventLevel(int index) {
    return MapWorlds::getLevelByID(TournamentEvent::FIRST_LEVEL_ID + index);
}

TEST(Tournaments, FollowTheClockFromAnnouncedToOver) {
    rig::Game game;
    game.savePlayer(5);
    game.bootIntoGame();
    announceEvent(HOUR / 2);
    // The event starts half an hour from now and the clock jumps an hour after each check. The
    // checks thus fall half an hour before 71, half an hour into 71, half an hour into 72 and half
    // an hour after its end; 0 stands for no tournament.
    for (const int current : {0, 71, 72, 0}) {
        EXPECT_EQ(TournamentEvent::hasTournament() ? TournamentEvent::getCurrentTournamentID() : 0, current);
        game.skipTime(HOUR);
    }
    // The ordinal follows the start times: 72 is second, though the record lists it first. The
    // event is over by now, so it has to come from getLastEvent.
    EXPECT_EQ(TournamentEvent::getLastEvent()->getTournamentOrdinal(72), 2);
}

TEST(Tournaments, TicketsFreeLevelsAndPrizesFollowTheEvent) {
    rig::Game game;
    game.savePlayer(5);
    game.bootIntoGame();
    // Without an event, the limit is 0 and the art frame still has a value to show.
    EXPECT_EQ(TournamentEvent::getTicketLimit(), 0);
    EXPECT_EQ(TournamentEvent::getTicketArtFrame(), 1);
    // A start one second ago makes the first tournament current at once.
    announceEvent(-1);
    TournamentEvent::getCurrentEvent()->initializeEvent();
    EXPECT_EQ(TournamentEvent::getTicketLimit(), 5);

    // Stores a result for eventLevel(4) in this event, which turns its next play into a replay. It
    // then costs 2 + 2 * 4 = 10 tickets, while eventLevel(3), without a result, stays at the
    // record's ticket_cost of 2.
    PlayerItems::updateLevel(eventLevel(4)->id, 500, 2, EVENT_ID);
    EXPECT_EQ(TournamentEvent::getTicketCost(eventLevel(3)), 2) << "no medals yet";
    EXPECT_EQ(TournamentEvent::getTicketCost(eventLevel(4)), 2 + 2 * 4) << "a replay costs more further on";
    TournamentEvent::makeNextLevelFree(eventLevel(3));
    EXPECT_EQ(PlayerItems::getFreeLevelID(), eventLevel(4)->id);
    EXPECT_EQ(TournamentEvent::getTicketCost(eventLevel(4)), 0);
    EXPECT_EQ(TournamentEvent::getTicketCost(), 2) << "the base cost ignores the free level";
    TournamentEvent::clearFreeLevel(eventLevel(2));
    EXPECT_EQ(PlayerItems::getFreeLevelID(), eventLevel(4)->id) << "only the free level itself clears it";
    TournamentEvent::makeNextLevelFree(eventLevel(8));
    EXPECT_EQ(PlayerItems::getFreeLevelID(), eventLevel(8)->id) << "the last level stays free";
    TournamentEvent::clearFreeLevel();
    EXPECT_EQ(PlayerItems::getFreeLevelID(), 0);

    // The record's progressive value of 100 times the level's index, 3.
    EXPECT_EQ(TournamentEvent::getMedalBonusForLevel(eventLevel(3)), 300);
    EXPECT_EQ(TournamentEvent::getAvailablePrizeForLevel(eventLevel(2))["item"].toInt(), 1001);
    // Claiming on a level without a prize must leave the prize of eventLevel(2) available.
    TournamentEvent::markPrizeClaimedForLevel(eventLevel(1));
    EXPECT_EQ(TournamentEvent::getAvailablePrizeForLevel(eventLevel(2))["quantity"].toInt(), 2);
    TournamentEvent::markPrizeClaimedForLevel(eventLevel(2));
    EXPECT_TRUE(TournamentEvent::getAvailablePrizeForLevel(eventLevel(2)).isNil());
}

TEST(Tournaments, ALevelTakesItsTicketsAtTheFirstPlayAndEndsOnTheMap) {
    rig::Game game;
    game.savePlayer(5);
    game.bootIntoGame();
    announceEvent(-1);
    TournamentEvent::getCurrentEvent()->initializeEvent();
    PlayerItems::setTickets(5);
    const int lives = PlayerItems::getLives();
    const Ref<GameBoard> board = game.startLevel(TournamentEvent::FIRST_LEVEL_ID);
    rig::Bot bot(game);
    // The bot moves inside the condition, so polling itself plays the level until the board counts
    // as started. Only then are the tickets compared: 5 less the ticket_cost of 2 leaves 3.
    ASSERT_TRUE(game.waitUntil([&] { return bot.move() && board->hasStartedPlaying(); }, 60));
    EXPECT_EQ(PlayerItems::getTickets(), 3);
    EXPECT_EQ(PlayerItems::getLives(), lives) << "a tournament level costs no life";
    const auto outcome = bot.playLevel();
    ASSERT_NE(outcome, rig::Bot::Outcome::Stuck);
    // The bot may win or lose, and both are accepted. Only a win makes the next level free.
    if (outcome == rig::Bot::Outcome::Won) {
        EXPECT_EQ(PlayerItems::getFreeLevelID(), TournamentEvent::FIRST_LEVEL_ID + 1);
    }
    board->abandonGame();
    EXPECT_TRUE(game.waitUntil([] { return NewMapManager::mapShowing(); }));
}

// Builds a small event from the given keys. They are set last, so a key such as "strings" replaces
// the default one.
Value withKeys(const std::string& json) {
    Value event = parseJson(R"({"id": 9, "strings": {"en": {}}})");
    const Value keys = parseJson(json);
    for (const auto& [key, value] : keys.entries())
        event.set(key, value);
    return event;
}

TEST(Tournaments, AnEventIsReadAsItsRecordSays) {
    rig::Game game;
    game.savePlayer(5);
    game.bootIntoGame();
    // Has to come before the first event is built, since records from withKeys carry no
    // mode_thresholds unless a case gives them.
    game.expectError("Unable to parse thresholds from tournament. Creating dummy thresholds.");
    // A list of bonuses is read by index, cut off after nine levels or filled up with zeros, and
    // it wins over "progressive". Without a list the bonus is progressive times the index, so 50
    // gives 100 at index 2. With neither it is 0.
    const struct {
        const char* keys;
        std::vector<int> bonuses;
    } bonusCases[] = {
        {R"({"progressive": 50})", {0, 50, 100, 150, 200, 250, 300, 350, 400}},
        {R"({"progressive_bonus": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12]})", {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {R"({"progressive_bonus": [5, 6, 7], "progressive": 50})", {5, 6, 7, 0, 0, 0, 0, 0, 0}},
        {R"({})", {0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& [keys, bonuses] : bonusCases) {
        const TournamentEvent event(withKeys(keys));
        std::vector<int> read;
        for (int index = 0; index < TournamentEvent::NUM_LEVELS; ++index)
            read.push_back(event.getProgressiveBonusForLevelIndex(index));
        EXPECT_EQ(read, bonuses) << keys;
        // Index 9 lies past the last level and gives 0, even where the list of twelve has a 10 at
        // that place.
        EXPECT_EQ(event.getProgressiveBonusForLevelIndex(9), 0) << keys;
    }

    // Sorted by start; the event ends with the tournament that starts last, not with the one that ends last.
    const TournamentEvent schedule(withKeys(R"({"tournaments": [{"id": 2, "start": 200, "end": 900, "name": "B"},
                                                                {"id": 1, "start": 100, "end": 1000, "name": ""},
                                                                {"id": 3, "start": 50, "end": 950}]})"));
    std::vector<std::string> names;
    for (const auto& tournament : schedule.tournamentList)
        names.push_back(tournament->name);
    // A missing or empty name is replaced by a number that counts places in the record, not in the
    // sorted list, and is not the id. The tournament with id 1 stands second in the record and
    // becomes "TOURNEE 2".
    EXPECT_EQ(names, (std::vector<std::string>{"TOURNEE 3", "TOURNEE 2", "B"}));
    // Seconds in the record become milliseconds here, 50 to 50'000.
    EXPECT_EQ(schedule.startTime.time, 50'000);
    EXPECT_EQ(schedule.endTime.time, 900'000);
    EXPECT_EQ(schedule.getTournamentThresholds(), (std::vector<int>{1, 2, 3, 4, 5})) << "none were given";

    // The language is shared by the whole program, so it is changed only while the event is built
    // and put back straight after; later tests would otherwise run in Korean.
    const std::string language = std::exchange(LocalizedStrings::Language, "ko");
    // In the raw string the doubled backslash is JSON for one literal backslash. The parsed text
    // still holds the escape as plain characters, and the event has to turn it into the accented
    // letter itself.
    const TournamentEvent texts(withKeys(R"({"strings": {"en": {"T": "caf\\u00e9"}, "ja": {"T": "x"}}})"));
    LocalizedStrings::Language = language;
    EXPECT_EQ(texts.localizedStrings()["T"].toString(), "caf\u00e9") << "English, unescaped, without a Korean table";

    const TournamentEvent coded(withKeys(R"({"code": "Summer"})"));
    EXPECT_TRUE(coded.locked()) << "no code entered";
    // The code matches regardless of case. The event was built before this entry was stored, so
    // locked() has to look at the stored code when it is called.
    LocalStorage::Data.set("entryCode", "sUMMER");
    EXPECT_FALSE(coded.locked());
}

TEST(Tournaments, OfTwoEventsWithOneIdTheLaterIsCurrentAndTheEarlierStillListed) {
    rig::Game game;
    game.savePlayer(5);
    game.bootIntoGame();
    Value earlier = eventRecord(-60);
    Value later = eventRecord(-60);
    // Entry 0 is the tournament that starts later, entry 1 the one already running. That is why
    // 81, not 82, is expected as current. The new ids tell the two events apart, as both keep the
    // event id 7.
    later["tournaments"][0].set("id", 82);
    later["tournaments"][1].set("id", 81);
    game.expectError("Duplicate Event 7! Replacing.");
    TournamentEvent::init(Value::list({earlier, later}));
    EXPECT_EQ(TournamentEvent::getCurrentTournamentID(), 81);
    ASSERT_TRUE(TournamentEvent::getEventForTournament(71));
    EXPECT_NE(TournamentEvent::getEventForTournament(71), TournamentEvent::getCurrentEvent());
}

// A signed-in player, whose server announces the event and the season.
class OnlineEvent : public testing::Test {
protected:
    OnlineEvent() {
        settings->setGameSettings("{}");
        server.always<msg::GetGameSettings>([this](auto&) { return ServerResponse::with(settings); });
        server.always<msg::GetTournamentData>([this](auto&) {
            const auto reply = make<msg::GetTournamentDataReply>();
            // The event travels as JSON text inside the reply. Every reload gets the same record
            // with the same times, since the event is built once per fixture.
            reply->setEventJson(toJson(Value::record({{"events", Value::list({event})}})));
            return ServerResponse::with(reply);
        });
        server.always<msg::GetCurrentSeasonData>([](auto&) {
            const auto season = make<msg::SeasonData>();
            season->setSeasonID(3);
            season->pointsForTourneeWin() = {50, 20, 10};
            const auto reply = make<msg::GetCurrentSeasonDataReply>();
            reply->setSeason(season);
            return ServerResponse::with(reply);
        });
        server.always<msg::GetSeasonPlayerData>([](auto&) {
            const auto reply = make<msg::GetSeasonPlayerDataReply>();
            reply->setSeasonID(3);
            // With a score of -1 the season reports no player data, although score and tier are
            // both taken over from the reply.
            reply->setScore(-1);
            reply->setPrizeTier(2);
            return ServerResponse::with(reply);
        });
        game.connectTo(server);
        game.savePlayer(5);
    }

    // ASSERT_TRUE needs a function that returns void, so these waits cannot stand in the
    // constructor.
    void signIn() {
        game.bootIntoGame();
        // The answer has to be in place before connect sends the request.
        server.once<msg::SignIn>(ServerResponse::signedIn(7, 8));
        game.root->Server->connect("id", 1, "key", "token", {});
        ASSERT_TRUE(game.waitUntil(&GameRoot::hasServerSession));
        // As the root does once the player's data has come.
        GameRoot::reloadTournamentData();
        Seasons::syncWithServer();
        ASSERT_TRUE(game.waitUntil([] { return bool(TournamentEvent::getCurrentEvent()); }));
    }

    // Counts over all requests the server has kept, so tests compare with an earlier count where
    // start-up has already asked. Kinds are compared by address, and requests without a message
    // are passed over.
    int requestsOf(const msg::MessageKind& kind) const {
        int count = 0;
        for (const rig::ServerRequest& request : server.requests())
            count += request.message && &request.message->kind() == &kind;
        return count;
    }

    rig::LoopbackServer server;
    rig::Game game;
    Ref<msg::GetGameSettingsReply> settings = make<msg::GetGameSettingsReply>();
    // The first tournament began 60 seconds ago and lasts 400, so it ends 340 seconds after the
    // fixture is built. That is 40 seconds before the mark of 300 at which the countdown appears,
    // which leaves time to sign in and start a level.
    const Value event = eventRecord(-60, 400);
};

TEST_F(OnlineEvent, TheMonitorCuesTheLastMinutesAndReloadsAfterTheEnd) {
    signIn();
    TournamentEvent::getCurrentEvent()->initializeEvent();
    PlayerItems::setTickets(5);
    const Ref<GameBoard> board = game.startLevel(TournamentEvent::FIRST_LEVEL_ID);
    const auto countdown = [&] { return board->NewHUD->TournamentTimerText->visible; };
    game.wait(20);
    EXPECT_FALSE(countdown()) << TournamentEvent::getTournamentSecondsRemaining() << " seconds left";
    ASSERT_TRUE(game.waitUntil(countdown, 60));
    EXPECT_LT(TournamentEvent::getTournamentSecondsRemaining(), 300);
    // A mode's light hides it, and holds its updates, until the last light goes out.
    QuelText& text = *board->NewHUD->TournamentTimerText;
    board->NewHUD->setFiremode(true);
    EXPECT_FALSE(countdown());
    // Two seconds are enough for a running countdown to change its text, so an equal text shows
    // that the updates are held.
    const std::string held = text.text();
    game.wait(2);
    EXPECT_EQ(text.text(), held);
    board->NewHUD->setFiremode(false);
    EXPECT_TRUE(countdown());
    // Nothing waits between the light going out and this check, so setFiremode(false) itself has
    // to bring the text up to date.
    EXPECT_NE(text.text(), held);
    board->abandonGame();
    ASSERT_TRUE(game.waitUntil(&NewMapManager::mapShowing));

    // Start-up has already sent both requests, so the counts are taken before the jump past the
    // end.
    const int reloads = requestsOf(msg::GetTournamentData::KIND);
    const int settingsLoads = requestsOf(msg::GetGameSettings::KIND);
    game.skipTime(TournamentEvent::getTournamentSecondsRemaining() + 1);
    EXPECT_TRUE(game.waitUntil(
        [&] {
            return requestsOf(msg::GetTournamentData::KIND) > reloads &&
                   requestsOf(msg::GetGameSettings::KIND) > settingsLoads;
        },
        20));
}

// The board of a level left stays current, cleared away; the last minutes begin on the map.
TEST_F(OnlineEvent, ALevelLeftEarlierGetsNoCountdownOnTheMap) {
    signIn();
    TournamentEvent::getCurrentEvent()->initializeEvent();
    PlayerItems::setTickets(5);
    const Ref<GameBoard> board = game.startLevel(TournamentEvent::FIRST_LEVEL_ID);
    game.wait(2);
    board->abandonGame();
    ASSERT_TRUE(game.waitUntil([] { return NewMapManager::mapShowing() && !DialogBase::currentDialog(); }, 20));
    // The case depends on this: the board that was left is still the current one, so its timer is
    // within reach of whatever cues the countdown.
    ASSERT_EQ(GameRoot::currentBoard(), board);
    game.wait(16); // the monitor follows the tournament
    // Leaves 290 seconds, just inside the last 300. The 31 seconds that follow end at about 259,
    // well before the tournament is over.
    game.skipTime(TournamentEvent::getTournamentSecondsRemaining() - 290);
    // Whatever the map opens by itself is closed, so that the monitor may cue.
    for (int second = 0; second < 31; ++second) {
        if (DialogBase::currentDialog())
            DialogBase::closeCurrent();
        game.wait(1);
    }
    // Makes sure the last minutes have begun, as the timer would be hidden before them anyway.
    ASSERT_LT(TournamentEvent::getTournamentSecondsRemaining(), 300);
    EXPECT_FALSE(board->NewHUD->TournamentTimerText->visible);
}

TEST_F(OnlineEvent, TheSeasonStandingIsAskedForOnceForEachTournamentScore) {
    signIn();
    // signIn waits only for the event, so the season's reply may still be on its way.
    ASSERT_TRUE(game.waitUntil(&Seasons::hasCurrentSeason));
    const Ref<Season> season = Seasons::getCurrentSeason();
    // Ranks count from 1 into the list 50, 20, 10. Rank 0 and rank 4 lie outside it and earn
    // nothing.
    EXPECT_EQ(season->GetPointsForRank(1), 50);
    EXPECT_EQ(season->GetPointsForRank(0), 0);
    EXPECT_EQ(season->GetPointsForRank(4), 0);

    int answers = 0;
    const auto count = closure([&] { answers += 1; });
    Seasons::fetchSeasonPlayerData(count);
    ASSERT_TRUE(game.waitUntil([&] { return answers == 1; }));
    EXPECT_EQ(season->GetPlayerScore(), -1);
    EXPECT_EQ(season->GetPlayerTier(), 2);
    EXPECT_FALSE(season->HasPlayerData());
    Seasons::fetchSeasonPlayerData(count);
    // There is no wait before this check: the stored standing is handed over within the call, and
    // the request count stays at 1.
    EXPECT_EQ(answers, 2) << "a second fetch answers at once";
    EXPECT_EQ(requestsOf(msg::GetSeasonPlayerData::KIND), 1);

    bool submitted = false;
    // The callback ignores its ErrorEvent, so the test goes on whether or not the submission
    // succeeded. The next fetch then asks the server again, which brings the count to 2.
    TournamentEvent::submitCumulativeScore(false, closure([&](const ErrorEvent*) { submitted = true; }));
    ASSERT_TRUE(game.waitUntil([&] { return submitted; }));
    Seasons::fetchSeasonPlayerData(count, false);
    ASSERT_TRUE(game.waitUntil([&] { return answers == 3; }));
    EXPECT_EQ(requestsOf(msg::GetSeasonPlayerData::KIND), 2);

    Seasons::onSyncServer(make<msg::GetCurrentSeasonDataReply>());
    EXPECT_EQ(Seasons::getCurrentSeason(), season) << "a reply without a season keeps the current one";
}

} // namespace
} // namespace game_lib
