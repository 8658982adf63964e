#include "game_lib/map/NewMapManager.h"
#include "game_lib/tournament/TournamentEvent.h"
#include "rig/Bot.h"
#include "rig/Game.h"
#include "runtime/core/Json.h"

#include <gtest/gtest.h>

namespace game_lib {
namespace {

constexpr double HOUR = 3600;

// One event, whose two tournaments of an hour each begin at that many seconds from now.
void announceEvent(double startsIn) {
    const double start = Date::now().time / 1000 + startsIn;
    const Value event = parseJson(R"({"id": 7, "world_id": 1000005, "min_levelid": 3, "ticket_cap": 5, "ticket_cost": 1,
                                      "ticket_time": 600, "progressive": 100, "prizes": [], "mode_thresholds": [1, 2, 3],
                                      "strings": {"en": {}}})");
    event.set("tournaments",
              Value::list({Value::record({{"id", 72}, {"start", start + HOUR}, {"end", start + 2 * HOUR}}),
                           Value::record({{"id", 71}, {"start", start}, {"end", start + HOUR}})}));
    TournamentEvent::init(Value::list({event}));
}

TEST(Tournaments, FollowTheClockFromAnnouncedToOver) {
    rig::Game game;
    game.savePlayer(5);
    game.bootIntoGame();
    announceEvent(HOUR / 2);
    for (const int current : {0, 71, 72, 0}) {
        EXPECT_EQ(TournamentEvent::hasTournament() ? TournamentEvent::getCurrentTournamentID() : 0, current);
        game.skipTime(HOUR);
    }
    EXPECT_EQ(TournamentEvent::getLastEvent()->getTournamentOrdinal(72), 2);
}

TEST(Tournaments, LevelIsPlayedAndEndsOnTheMap) {
    rig::Game game;
    game.savePlayer(5);
    game.bootIntoGame();
    announceEvent(-1);
    TournamentEvent::getCurrentEvent()->initializeEvent();
    const Ref<GameBoard> board = game.startLevel(TournamentEvent::FIRST_LEVEL_ID);
    const auto outcome = rig::Bot(game).playLevel();
    ASSERT_NE(outcome, rig::Bot::Outcome::Stuck);
    board->abandonGame();
    EXPECT_TRUE(game.waitUntil([] { return NewMapManager::mapShowing(); }));
}

} // namespace
} // namespace game_lib
