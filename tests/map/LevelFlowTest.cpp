/*
 * Plays the way into a level and out again, and checks what each step leaves behind: queued
 * offline games, messages to the server, lives, coins, dialogs and a map that still answers. Most
 * tests start from a MapFixture; the two that need a server session sign in to a LoopbackServer,
 * whose replies arrive only while it is polled. A level is usually started, given one play by the
 * bot and then abandoned, which leads to the result dialog. The parameterised tests at the end
 * repeat whole journeys on several screen sizes and languages.
 */
#include "MapFixture.h"

#include "game_lib/assets/Textures.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/hud/HUDContainer.h"
#include "game_lib/hud/HudStarMeter.h"
#include "game_lib/hud/NotificationStrip.h"
#include "game_lib/hud/ScoreDisplay.h"
#include "game_lib/levelFlow/NewLevelInNOutDialog.h"
#include "game_lib/levelFlow/StarCoins.h"
#include "game_lib/locale/L.h"
#include "game_lib/login/ZQIDInterface.h"
#include "game_lib/map/LevelDescriptor.h"
#include "game_lib/map/MapWorlds.h"
#include "game_lib/net/PuzzleServerConnection.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/settings/GameSettings.h"
#include "game_lib/settings/LocalStorage.h"
#include "game_lib/settings/OfflineGames.h"
#include "game_lib/settings/Settings.h"
#include "game_lib/tournament/TournamentEvent.h"
#include "game_lib/ui/new_dialogs/SimpleTextDialogBase.h"
#include "quelmar/QuelTextRendered.h"
#include "rig/Bot.h"
#include "rig/LoopbackServer.h"
#include "runtime/core/Json.h"
#include "vux/messages/GameData.h"
#include "vux/messages/Play.h"
#include "vux/messages/Session.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace game_lib {
namespace {

using rig::ServerResponse;

// Answers the level's mission as a player would, and plays one card.
void makeTheFirstPlay(rig::Game& game, const GameBoard& board) {
    rig::Bot bot(game);
    // At most 60 rounds of up to one second each. The bot moves inside the wait's condition, so it
    // tries again at every check; when a round passes without a play, whenBlocked gets a chance to
    // clear what stands in the way.
    for (int second = 0; second < 60 && !board.hasStartedPlaying(); ++second) {
        if (!game.waitUntil([&] { return bot.move() && board.hasStartedPlaying(); }, 1))
            bot.whenBlocked(game);
    }
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(board.hasStartedPlaying());
}

// A player at level 6, signed in to a server that answers every start and end of a game.
void signInToAServerThatTakesEveryGame(rig::LoopbackServer& server, rig::Game& game) {
    const auto settings = make<msg::GetGameSettingsReply>();
    settings->setGameSettings("{}");
    // The standing answers are in place before the game boots, so no request can arrive without
    // one. The sign-in reply is likewise queued before connect asks for it.
    server.always<msg::GetGameSettings>([settings](auto&) { return ServerResponse::with(settings); });
    server.always<msg::GameStart>([](auto&) { return ServerResponse::with(make<msg::GameStartReply>()); });
    server.always<msg::GameEnd>([](auto&) { return ServerResponse::with(make<msg::GameEndReply>()); });
    game.connectTo(server);
    game.savePlayer(6);
    game.bootIntoGame();
    server.once<msg::SignIn>(ServerResponse::signedIn(7, 8));
    game.root->Server->connect("id", 1, "key", "token", {});
    ASSERT_TRUE(game.waitUntil(&GameRoot::hasServerSession));
    game.wait(3);
}

TEST(LevelFlow, EachGameEndReplyTakesItsOwnGameOffTheQueue) {
    rig::LoopbackServer server;
    rig::Game game;
    signInToAServerThatTakesEveryGame(server, game);
    // The ASSERTs in the sign-in helper return from the helper alone, so the test has to stop
    // itself here.
    if (HasFatalFailure())
        return;
    // Taken as a baseline, because signing in may already have left games in the queue.
    const int queued = OfflineGames::count();

    // The first reply waits until the second level has ended too.
    for (const int levelId : {3, 4}) {
        const Ref<GameBoard> board = game.startLevel(levelId);
        makeTheFirstPlay(game, *board);
        // Replaces the step hook with an empty one, so the server is no longer polled and the
        // game's end stays queued without a reply. Both levels therefore wait in the queue
        // together.
        game.beforeStep = [] {};
        const int before = OfflineGames::count();
        board->abandonGame();
        // Counted against this round's own start, so the second round expects one more than the
        // first has left.
        ASSERT_TRUE(game.waitUntil([&] { return OfflineGames::count() == before + 1; }, 10));
        ASSERT_TRUE(game.waitUntil([] { return bool(NewLevelInNOutDialog::instance()); }, 10));
    }
    // Polling resumes, and both ends are answered. If the replies did not each remove a game of
    // their own, the count would not return to the baseline.
    game.beforeStep = [&] { server.poll(); };
    ASSERT_TRUE(game.waitUntil([&] { return server.messages<msg::GameEnd>().size() == 2; }));
    EXPECT_TRUE(game.waitUntil([&] { return OfflineGames::count() == queued; }, 5));
}

// The server's refusal of a start takes the lives it says are gone; after any other error the level's end sends the
// start again, ahead of its end.
TEST(LevelFlow, ARefusedStartTakesTheLivesAndAFailedOneIsSentAgainAtTheEnd) {
    rig::LoopbackServer server;
    rig::Game game;
    signInToAServerThatTakesEveryGame(server, game);
    if (HasFatalFailure())
        return;

    // Announced before the start is sent, since the error is logged as soon as the reply is
    // handled.
    game.expectError("Server rejected Starting Progression Level 3 as NO Lives");
    // Used for one request only; later starts get the standing answer again.
    server.once<msg::GameStart>(ServerResponse::error(5));
    Ref<GameBoard> board = game.startLevel(3);
    makeTheFirstPlay(game, *board);
    ASSERT_TRUE(game.waitUntil([] { return PlayerItems::getLives() == 0; }, 10));
    board->abandonGame();
    ASSERT_TRUE(game.waitUntil([] { return bool(NewLevelInNOutDialog::instance()); }, 10));

    // The refusal has emptied the lives, so they are filled up again for the second case.
    PlayerItems::setLives(5);
    game.expectError("on StartGame, will retry");
    server.once<msg::GameStart>(ServerResponse::error(9));
    // The earlier starts stay in the server's list, so the new ones are counted from here.
    const size_t starts = server.messages<msg::GameStart>().size();
    board = game.startLevel(4);
    makeTheFirstPlay(game, *board);
    ASSERT_TRUE(game.waitUntil([&] { return server.messages<msg::GameStart>().size() == starts + 1; }, 10));
    game.wait(1);
    // Starting costs one life, 5 - 1 = 4. The failed start must leave it at that, whereas the
    // refusal above took the count to 0.
    EXPECT_EQ(PlayerItems::getLives(), 4);
    const size_t ends = server.messages<msg::GameEnd>().size();
    board->abandonGame();
    ASSERT_TRUE(game.waitUntil([&] { return server.messages<msg::GameEnd>().size() > ends; }, 10));
    const auto sent = server.messages<msg::GameStart>();
    // Two starts since the count was taken: the one that failed and its repeat. The end has
    // already arrived at this point, so finding the repeat in the list shows that it was sent no
    // later.
    ASSERT_EQ(sent.size(), starts + 2);
    EXPECT_EQ(sent.back()->levelId(), 4);
}

// The level's end wipes the clock, but not the wait for the next life.
TEST(LevelFlow, TheNextLifeGoesOnCountingDownOverTheResult) {
    MapFixture game(6);
    const Ref<GameBoard> board = game.startLevel(3);
    makeTheFirstPlay(game, *board);
    board->abandonGame();
    ASSERT_TRUE(game.waitUntil([] { return bool(NewLevelInNOutDialog::instance()); }, 10));
    game.wait(1);
    const auto countdown = game.find("lifeCountdown").as<QuelElementContainer>();
    ASSERT_TRUE(countdown);
    // Reads the first text among the countdown's children at each call. Without one it returns an
    // empty string both times, and the comparison below fails.
    const auto shown = [&] {
        for (const Ref<QuelElement>& child : countdown->children())
            if (const auto text = child.as<QuelTextRendered>())
                return text->text();
        return std::string();
    };
    const std::string before = shown();
    // Two seconds are enough for a clock that counts in seconds to show another text.
    game.wait(2);
    EXPECT_NE(shown(), before);
}

// A full queue stores no further game and gives up none of those it holds.
TEST(LevelFlow, EachFinishedLevelIsQueuedUpToTheLimit) {
    MapFixture game(6);
    ASSERT_EQ(GameSettings::MaxOfflineGamesStored, 256);
    // ASSERTs in here leave only the lambda; the counts checked after each call catch a level that
    // did not finish.
    const auto finishLevel = [&] {
        const Ref<GameBoard> board = game.startLevel(3);
        makeTheFirstPlay(game, *board);
        board->abandonGame();
        ASSERT_TRUE(game.waitUntil([] { return bool(NewLevelInNOutDialog::instance()); }, 10));
    };
    const int before = OfflineGames::count();
    finishLevel();
    ASSERT_EQ(OfflineGames::count(), before + 1);
    // One game really played serves as the pattern for the filler, which spares playing hundreds
    // of levels.
    const Ref<msg::GameSession> finished = OfflineGames::all().back();
    // Stops one short of the limit of 256: the next finished level takes the last place, and the
    // one after it finds the queue full.
    while (OfflineGames::count() < 255)
        OfflineGames::append(*finished);
    const Value oldest = LocalStorage::Data["Games"].items().front();

    for (const int expected : {256, 256}) {
        finishLevel();
        EXPECT_EQ(OfflineGames::count(), expected);
    }
    // Compares identity, not content, because the filler games are copies and a shifted queue
    // could look the same at its front.
    EXPECT_EQ(LocalStorage::Data["Games"].items().front().identity(), oldest.identity());
}

TEST(LevelFlow, CoinsOfEveryStarLandByThemselves) {
    MapFixture game(6);
    bool landed = false;
    const auto coins = make<StarCoins>(closure([&] { landed = true; }));
    const Point from = game.design(512, 300);
    // The three amounts stand for stars 1, 2 and 3. The third star grants nothing, and the
    // callback must still come when a burst has no coins.
    for (const int granted : {3, 20, 0}) {
        coins->scatter(granted == 3 ? 1 : granted == 20 ? 2 : 3, granted, from);
        game.wait(0.2);
    }
    ASSERT_TRUE(game.waitUntil([&] { return landed; }, 10)) << "no coin is left lying untapped";
    EXPECT_FALSE(coins->isAnimating());
    // Once everything has landed, the strip must show the player's real balance, with no coin
    // still missing from it.
    EXPECT_EQ(TitleScreen::getNotificationStrip()->getTokenValue(), PlayerItems::getTokens());
}

TEST(LevelFlow, ATournamentLevelBetweenTournamentsLeavesTheMapInUse) {
    MapFixture game(6);
    // The date counts in milliseconds, the tournament times in seconds.
    const double now = Date::now().time / 1000;
    const Value event = parseJson(R"({"id": 7, "world_id": 1000005, "strings": {"en": {}}, "mode_thresholds": [1]})");
    // One tournament ended an hour ago and the next begins in an hour, so the present moment falls
    // into the gap.
    event.set("tournaments", Value::list({Value::record({{"id", 71}, {"start", now - 7200}, {"end", now - 3600}}),
                                          Value::record({{"id", 72}, {"start", now + 3600}, {"end", now + 7200}})}));
    TournamentEvent::init(Value::list({event}));
    TournamentEvent::getCurrentEvent()->initializeEvent();

    NewMapManager::showLevelSummary(MapWorlds::getLevelByID(TournamentEvent::FIRST_LEVEL_ID));
    game.wait(1.5);
    // No summary can open for such a level, so the map has to stay up with its footer, and a tap
    // on an ordinary level must still work.
    EXPECT_TRUE(NewMapManager::mapShowing());
    EXPECT_FALSE(NewMapManager::summaryShowing());
    EXPECT_TRUE(TitleScreen::getNotificationStrip()->isFooterVisible());
    game.tap(game.flagOf(5));
    EXPECT_TRUE(game.waitUntil([] { return bool(NewLevelInNOutDialog::instance()); }, 5)) << "the pins still answer";
}

TEST(LevelFlow, ASessionCheckClosedWithoutAnAnswerLeavesThePinsInUse) {
    MapFixture game(6);
    ZQIDInterface::AccessToken = "token"; // signed in, but with no server to hold a session
    // Makes the next tap on a pin check the session before it opens the level.
    NewMapManager::_testForActiveServerSession = true;
    game.tap(game.flagOf(5));
    ASSERT_TRUE(game.waitUntil([&] { return bool(game.find<SimpleTextDialogBase>()); }, 60));
    game.wait(1);
    game.screenshot("session_check");
    // Closes the dialog without choosing either button, which is the case that gives the check no
    // answer.
    SimpleTextDialogBase::closeOpenDialog();
    game.wait(1.5);
    EXPECT_FALSE(NewMapManager::summaryShowing());
    // A different pin than before; a second dialog shows that the tap was taken and the check ran
    // again.
    game.tap(game.flagOf(4));
    EXPECT_TRUE(game.waitUntil([&] { return bool(game.find<SimpleTextDialogBase>()); }, 60)) << "the pins answer again";
}

TEST(LevelFlow, ASessionCheckThatFailsAsksAgainOnRetryAndOpensTheLevelOnContinue) {
    MapFixture game(6);
    ZQIDInterface::AccessToken = "token";
    NewMapManager::_testForActiveServerSession = true;
    const auto asking = [&] { return bool(game.find<SimpleTextDialogBase>()); };
    game.tap(game.flagOf(5));
    ASSERT_TRUE(game.waitUntil(asking, 60));
    game.wait(1);
    game.tap("inst_button1");
    // The old dialog has to be seen gone first. Otherwise the next wait would be satisfied by it
    // at once and prove nothing about a second check.
    ASSERT_TRUE(game.waitUntil([&] { return !asking(); }, 5));
    ASSERT_TRUE(game.waitUntil(asking, 60)) << "RETRY runs the check again";
    EXPECT_FALSE(NewLevelInNOutDialog::instance());
    game.wait(1);
    // The second button continues without a session: the level opens although the check never
    // succeeded.
    game.tap("inst_button2");
    EXPECT_TRUE(game.waitUntil([] { return bool(NewLevelInNOutDialog::instance()); }, 5));
    EXPECT_FALSE(NewMapManager::_testForActiveServerSession) << "no further check until the next resume";
}

struct Screen {
    int width;
    int height;
    const char* language;
};

// Follows one player from the level dialog to the board and back to the map, once for each screen.
class WayIntoALevel : public testing::TestWithParam<Screen> {};

// The card faces go to the GPU while the map zooms away, so that the frame that builds the board need not wait for
// them; the level and the map afterwards show as ever.
TEST_P(WayIntoALevel, ReadiesTheCardsWhileTheMapZoomsAndShowsTheLevelWhole) {
    const Screen screen = GetParam();
    MapFixture game(6, {.width = screen.width, .height = screen.height, .language = screen.language});
    const std::string name = fmt::format("{}x{}-{}", screen.width, screen.height, screen.language);
    NewMapManager::showLevelSummary();
    ASSERT_TRUE(game.waitUntil([] { return bool(NewLevelInNOutDialog::instance()); }, 5));
    game.wait(2);
    ASSERT_FALSE(GameRoot::currentBoard());
    // Has to hold beforehand, or finding the cards uploaded later would say nothing about the
    // zoom.
    ASSERT_FALSE(Textures::Cards->isBound(GameRoot::GameStage)) << "nothing on the map shows a card face";

    game.tap("inst_btn_1");
    // Overwritten at each check until a board exists, so it ends up with the state seen at the
    // last check before the board appeared. It stays false if the board is there at the first
    // check.
    bool readyBeforeTheBoard = false;
    ASSERT_TRUE(game.waitUntil(
        [&] {
            if (GameRoot::currentBoard())
                return true;
            readyBeforeTheBoard = Textures::Cards->isUploaded(GameRoot::GameStage);
            return false;
        },
        10));
    EXPECT_TRUE(readyBeforeTheBoard);
    // A single step, so the screenshot catches the earliest frame of the board, before the cards
    // are dealt.
    game.step();
    game.screenshot("level_start-first_frame-" + name);
    game.wait(3);
    game.screenshot("level_start-dealt-" + name);
    // Open dialogs hold the level back; with them closed the board can start running.
    DialogBase::closeAll();
    const Ref<GameBoard> board = GameRoot::currentBoard();
    ASSERT_TRUE(game.waitUntil([&] { return board->Running; }, 5));
    EXPECT_TRUE(board->NewHUD->starMeter->isOnStage() && board->NewHUD->starMeter->visible);
    game.wait(1);
    game.screenshot("level_start-playing-" + name);

    board->abandonGame();
    ASSERT_TRUE(game.waitUntil([] { return bool(NewLevelInNOutDialog::instance()); }, 10));
    game.wait(2);
    game.back();
    ASSERT_TRUE(game.waitUntil([] { return NewMapManager::mapShowing() && !GameRoot::isGameInProgress(); }, 10));
    game.wait(3);
    game.screenshot("return_to_map-" + name);
}

INSTANTIATE_TEST_SUITE_P(Screens, WayIntoALevel,
                         testing::Values(Screen{1024, 768, "en-US"}, Screen{1920, 1080, "en-US"},
                                         Screen{1920, 1080, "ja-JP"}),
                         [](const testing::TestParamInfo<Screen>& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // language is cut before its hyphen: "ja-JP" on the wide screen gives
                             // "1920x1080_ja".
                             return fmt::format("{}x{}_{}", info.param.width, info.param.height,
                                                std::string(info.param.language).substr(0, 2));
                         });

class OfflineNotice : public testing::TestWithParam<Screen> {};

// Offline, the coins for a better result cannot be granted, and the player is told so as the result goes. The way
// back to the map does not wait for the notice: the map comes in under it, and OKAY leaves the player there.
TEST_P(OfflineNotice, ComesAsTheBetterResultGoesAndTheMapComesBackUnderIt) {
    constexpr int LEVEL_TO_IMPROVE = 4;
    const Screen screen = GetParam();
    MapFixture game(GameSettings::TokenUnlockLevel,
                    {.width = screen.width, .height = screen.height, .language = screen.language}, 2);
    const std::string name = fmt::format("{}x{}-{}", screen.width, screen.height, screen.language);
    Settings::setSeen(Settings::TUTORIAL_HARD_CURRENCY);
    // Returns null when the level could not be opened or won, so the result is checked before
    // anything else.
    const Ref<GameBoard> board = game.winWithEveryStar(LEVEL_TO_IMPROVE);
    ASSERT_TRUE(board) << "the level dialog never opened, or the level was not won";
    ASSERT_TRUE(game.waitUntil([] {
        const auto dialog = NewLevelInNOutDialog::instance();
        return dialog && dialog->dialogMode() == NewLevelInNOutDialog::MODE_SUCCEED;
    }));
    game.wait(4);
    game.screenshot("result-better_offline-" + name);
    EXPECT_FALSE(game.find<SimpleTextDialogBase>()) << "not while the result shows";
    game.tap("inst_btn_2b"); // NEXT
    ASSERT_TRUE(game.waitUntil([&] { return bool(game.find<SimpleTextDialogBase>()); }, 5));
    EXPECT_EQ(game.find<SimpleTextDialogBase>()->body(), L("OFFLINE_TOKEN_DESC"));
    const NewMapManager& map = *game.map;
    // Both the map and its scroll container fade, and the product is 1 only when both are fully
    // opaque.
    const auto mapInView = [&] { return NewMapManager::mapShowing() && map.alpha * map.scrollContainer()->alpha == 1; };
    // Checked right as the notice appears: the map must still be on its way, which shows that the
    // notice did not hold it up.
    EXPECT_FALSE(mapInView()) << "the notice waited for the map";
    EXPECT_TRUE(game.waitUntil(mapInView, 5)) << "the map comes back under the notice";
    EXPECT_TRUE(game.find<SimpleTextDialogBase>()) << "the notice stays until OKAY";
    game.wait(1);
    game.screenshot("result-offline_notice-" + name);
    game.tap("inst_button1");
    EXPECT_TRUE(game.waitUntil([&] { return !game.find<SimpleTextDialogBase>(); }, 3)) << "OKAY closes the notice";
    EXPECT_TRUE(mapInView());
}

INSTANTIATE_TEST_SUITE_P(Screens, OfflineNotice,
                         testing::Values(Screen{1024, 768, "en-US"}, Screen{1920, 1080, "en-US"},
                                         Screen{1920, 1080, "ja-JP"}),
                         [](const testing::TestParamInfo<Screen>& info) {
                             // The hyphen of the language is left out here too, as test names do
                             // not allow it.
                             return fmt::format("{}x{}_{}", info.param.width, info.param.height,
                                                std::string(info.param.language).substr(0, 2));
                         });

} // namespace
} // namespace game_lib
