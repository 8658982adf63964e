// A new player's road from the first start into the second world, by taps alone. The game is closed and started
// again half-way, so each run is a child process and both share one data folder.
#include "game_lib/hud/PauseHUD.h"
#include "game_lib/intro/IntroAnimation.h"
#include "game_lib/levelFlow/LevelFailUpsell_v2.h"
#include "game_lib/levelFlow/NewLevelInNOutDialog.h"
#include "game_lib/login/LoginScreen_v2.h"
#include "game_lib/map/LevelDescriptor.h"
#include "game_lib/map/NewMapManager.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/settings/OfflineGames.h"
#include "game_lib/storefront/StoreBottom_v2/StoreInLevelBottomDialogTutorial_v2.h"
#include "game_lib/ui/ButtonBase.h"
#include "game_lib/ui/DialogBase.h"
#include "game_lib/ui/StretchableButton.h"
#include "rig/Bot.h"
#include "rig/Child.h"
#include "zqf/TimeMan.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

using namespace game_lib;
using LevelDialog = NewLevelInNOutDialog;

namespace {

// The first run plays levels 1 to 8 and the second 9 to 16, each in its own process.
constexpr int LEVEL_BEFORE_RESTART = 8;
constexpr int FIRST_LEVEL_OF_WORLD_2 = 16;
// The level that is paused before its first play and after it, then given up and retried.
constexpr int PAUSED_LEVEL = 5;

// What the first run leaves for the second.
struct Shared {
    // Counts wins, losses and levels given up alike, to be compared with OfflineGames::count() as
    // the levels go by and again after the restart.
    int gamesFinished = 0;
    int losses = 0;
    // The device's clock when the first run closed, for the second to go on from.
    double closedAt = 0;
};

// Plays the road by taps in one run of the game. Its helpers hand over through what is on screen:
// startFromTheMap needs the begin dialog on its way, win needs a board in play and leaves the
// success dialog open, and NEXT from there leads to the next begin dialog.
class Road {
public:
    Road(rig::Game& game, Shared& shared) : game(game), shared(shared) {}

    // Throws on a timeout, because a gtest ASSERT cannot be used in a function that returns a
    // value. The wait afterwards gives the dialog time to settle before it is tapped.
    Ref<LevelDialog> awaitDialog(int mode, double timeout = 40) {
        if (!game.waitUntil([&] { return LevelDialog::instance() && LevelDialog::instance()->dialogMode() == mode; },
                            timeout))
            throw Error(fmt::format("no level dialog of mode {}\n{}", mode, game.outline(4)));
        game.wait(3);
        return LevelDialog::instance();
    }

    void awaitBoard(int levelId, const Ref<GameBoard>& old = nullptr) {
        // A retry has the same level id, so the old board must be ruled out by identity. Without
        // an old board the comparison is with null, which then also guards the access to Level.
        if (!game.waitUntil([&] {
                return GameRoot::isGameInProgress() && GameRoot::currentBoard() != old &&
                       GameRoot::currentBoard()->Level->id == levelId;
            }))
            throw Error(fmt::format("level {} did not start\n{}", levelId, game.outline(4)));
    }

    // Gives an empty text when the slot holds no StretchableButton, so that a comparison fails
    // plainly instead of crashing.
    std::string buttonText(std::string_view slot) const {
        const auto button = game.find(slot).as<StretchableButton>();
        return button ? button->text() : "";
    }

    // From the begin dialog that the map opened by itself.
    void startFromTheMap(int levelId) {
        const Ref<LevelDialog> dialog = awaitDialog(LevelDialog::MODE_BEGIN);
        EXPECT_EQ(dialog->levelData()->id, levelId);
        if (levelId % 5 == 1)
            game.screenshot(fmt::format("road_level_{}_begin", levelId));
        game.tap("inst_btn_1");
        awaitBoard(levelId);
    }

    void pause() {
        game.tap(PauseHUD::instance()->PauseButton.get());
        awaitDialog(LevelDialog::MODE_PAUSE);
    }

    // Plays until the level is won, retrying after each loss.
    void win(int levelId) {
        for (int attempt = 0;; ++attempt) {
            // Attempts 0 to 3 are allowed; a fourth loss still taps RETRY and then fails here.
            ASSERT_LT(attempt, 4) << "level " << levelId << " was lost too often";
            // Holding this reference keeps the old board alive, so the board of a retry cannot
            // turn up at the same address and be mistaken for it.
            const Ref<GameBoard> board = GameRoot::currentBoard();
            rig::Bot bot(game);
            answerLessonsByTaps(bot);
            // Stays Lost when the level is given up, so that path is counted and retried like any
            // other loss.
            auto outcome = rig::Bot::Outcome::Lost;
            if (levelId == PAUSED_LEVEL && attempt == 0) {
                pauseBeforeAndAfterTheFirstPlay(bot);
                game.tap("inst_btn_2a"); // GIVE UP
            } else {
                outcome = bot.playLevel();
            }
            ASSERT_NE(outcome, rig::Bot::Outcome::Stuck) << "level " << levelId;
            shared.gamesFinished += 1;
            if (outcome == rig::Bot::Outcome::Won) {
                awaitDialog(LevelDialog::MODE_SUCCEED);
                if (levelId % 5 == 1 || levelId == FIRST_LEVEL_OF_WORLD_2 - 1)
                    game.screenshot(fmt::format("road_level_{}_won", levelId));
                EXPECT_GT(PlayerItems::getLevelStars(levelId), 0);
                return;
            }
            shared.losses += 1;
            // Running out of cards leaves the level open; it has to be ended before the fail
            // dialog comes.
            if (outcome == rig::Bot::Outcome::OutOfCards)
                endTheLevelOutOfCards(bot);
            awaitDialog(LevelDialog::MODE_FAIL);
            game.screenshot(fmt::format("road_level_{}_lost", levelId));
            // Read after the loss, because the retry itself must charge nothing: a life goes with
            // the first play.
            const int lives = PlayerItems::getLives();
            game.tap("inst_btn_2b"); // RETRY
            awaitBoard(levelId, board);
            EXPECT_EQ(PlayerItems::getLives(), lives);
        }
    }

    // A lesson of the in-level store waits for its OKAY.
    static void answerLessonsByTaps(rig::Bot& bot) {
        // The bot's own handler is copied into the lambda before the assignment replaces it, and
        // still answers whatever is not a lesson.
        bot.whenBlocked = [standard = bot.whenBlocked](rig::Device& device) {
            if (!device.find<StoreInLevelBottomDialogTutorial_v2>())
                return standard(device);
            for (const Ref<StretchableButton>& button : device.findAll<StretchableButton>())
                if (const std::optional<Point> at = device.reach(button))
                    return device.tap(*at);
        };
    }

    // Plays on until the condition holds, answering the level's pop-ups as a player would.
    bool playUntil(rig::Bot& bot, const std::function<bool()>& done, int seconds = 60) {
        // The bot moves inside the polled condition, so it plays on during each wait of up to a
        // second. When a second passes without success, something may be in the way, and the bot's
        // handler is given a turn.
        for (int second = 0; second < seconds; ++second) {
            if (game.waitUntil(
                    [&] {
                        bot.move();
                        return done();
                    },
                    1))
                return true;
            bot.whenBlocked(game);
        }
        return false;
    }

    // Before the first play the pause offers the way back to the map, and after it to give up.
    void pauseBeforeAndAfterTheFirstPlay(rig::Bot& bot) {
        const Ref<GameBoard> board = GameRoot::currentBoard();
        // The pause is wanted on a running board with no dialog over it, so up to twenty turns
        // clear away what opens first.
        for (int second = 0; second < 20 && !(board->Running && !DialogBase::isActive()); ++second) {
            game.wait(1);
            bot.whenBlocked(game);
        }
        ASSERT_FALSE(board->hasStartedPlaying());
        const int lives = PlayerItems::getLives();
        pause();
        game.screenshot("road_paused_before_playing");
        EXPECT_EQ(buttonText("inst_btn_2a"), "GO TO MAP");
        game.tap("inst_btn_2b"); // RESUME
        ASSERT_TRUE(playUntil(bot, [&] { return board->hasStartedPlaying(); }));
        EXPECT_EQ(PlayerItems::getLives(), lives - 1) << "the first play charges the life";
        pause();
        EXPECT_EQ(buttonText("inst_btn_2a"), "GIVE UP");
        // Compared for exact equality: even one tick during the two seconds of waiting would fail.
        const double clock = TimeMan::getCurrTime();
        game.wait(2);
        EXPECT_EQ(TimeMan::getCurrTime(), clock) << "the clock stops while paused";
        game.screenshot("road_paused");
    }

    void endTheLevelOutOfCards(rig::Bot& bot) {
        for (int tap = 0; tap < 10 && !LevelFailUpsell_v2::showing(); ++tap) {
            game.tap(game.design(GameBoard::DRAW_X, GameBoard::DECK_Y));
            game.wait(1);
        }
        ASSERT_TRUE(LevelFailUpsell_v2::showing());
        game.wait(1.5);
        game.screenshot("road_out_of_cards");
        game.tap("inst_endLevelBtn");
        std::ignore = bot;
    }

    // Taps NEXT on a result, and plays each level up to the last one.
    void playOnTo(int fromLevel, int lastLevel) {
        for (int levelId = fromLevel; levelId <= lastLevel; ++levelId) {
            startFromTheMap(levelId);
            win(levelId);
            // An ASSERT that fails in win() returns from win() alone, so the loop has to stop by
            // itself.
            if (testing::Test::HasFatalFailure())
                return;
            EXPECT_EQ(OfflineGames::count(), shared.gamesFinished) << "after level " << levelId;
            // After the last level the result stays open, and the caller decides when to leave it.
            if (levelId < lastLevel)
                game.tap("inst_btn_2b"); // NEXT
        }
    }

    rig::Game& game;
    Shared& shared;
};

class SecondWorld : public testing::Test {
protected:
    rig::TemporaryFolder folder;
    // Made in the test's own process before the children start, so what the first run writes is
    // there for the second.
    Shared& shared = rig::sharedWithChildren<Shared>();
};

} // namespace

TEST_F(SecondWorld, IsReachedByTapsFromAFirstStartThroughALossAPauseAndARestart) {
    const auto firstRun = [this](rig::Game& game) {
        Road road(game, shared);
        game.load();
        game.screenshot("road_splash");
        game.bootToPrompt();
        game.screenshot("road_welcome");
        game.tap(game.waitFor<StretchableButton>());
        ASSERT_TRUE(game.waitUntil(&IntroAnimation::isPlaying));
        game.wait(2);
        game.screenshot("road_intro");
        // Level 1 begins straight after the intro, without a begin dialog, so it bypasses
        // startFromTheMap.
        road.awaitBoard(1);
        road.win(1);
        game.tap("inst_btn_2b");
        road.playOnTo(2, LEVEL_BEFORE_RESTART);
        game.tap("inst_btn_2b");
        road.awaitDialog(LevelDialog::MODE_BEGIN);
        game.screenshot("road_map_before_closing");
        // Giving up the paused level 5 guarantees this loss even if the bot wins all that it plays
        // out.
        EXPECT_GE(shared.losses, 1);
        // Closing the window deactivates the game before it exits.
        game.minimise();
        game.wait(1);
        shared.closedAt = Date::now().time;
    };
    ASSERT_TRUE(rig::launch({.userFolder = folder.path}, firstRun).passed());

    const auto secondRun = [this](rig::Game& game) {
        Road road(game, shared);
        game.bootToPrompt();
        // The login screen is answered if it comes, and its absence is no failure.
        if (game.find<LoginScreen_v2>())
            game.tap(game.find<StretchableButton>());
        game.wait(3);
        game.screenshot("road_daily_bonus");
        game.tap("closeButton2");
        EXPECT_EQ(OfflineGames::count(), shared.gamesFinished) << "finished games outlive the program";
        EXPECT_EQ(PlayerItems::getHighestLevelCompleted(), LEVEL_BEFORE_RESTART);
        road.playOnTo(LEVEL_BEFORE_RESTART + 1, FIRST_LEVEL_OF_WORLD_2 - 1);
        game.tap("inst_btn_2b");
        ASSERT_TRUE(game.waitUntil([] { return NewMapManager::mapShowing(); }));
        game.wait(1);
        game.screenshot("road_into_world_2");
        road.playOnTo(FIRST_LEVEL_OF_WORLD_2, FIRST_LEVEL_OF_WORLD_2);
        EXPECT_EQ(NewMapManager::instance()->currentWorldId(), 2);
        game.tap("inst_btn_2b");
        ASSERT_TRUE(game.waitUntil([] { return NewMapManager::mapShowing(); }));
        game.wait(3);
        game.screenshot("road_world_2");
    };
    // A minute later.
    ASSERT_TRUE(rig::launch({.date = shared.closedAt + 60000, .userFolder = folder.path}, secondRun).passed());
}
