/*
 * Plays whole stretches of the game as a player would: the rig boots it, a bot plays the cards,
 * and buttons are tapped by name. The fixture's helpers wait for a state such as a dialog mode or
 * a running board, and the tests then check lives, stars and the screen reached. Each step starts
 * from the screen the previous one left, so their order cannot be changed.
 */
#include "game_lib/board/DrawDeck.h"
#include "game_lib/flawless/FlawlessMode.h"
#include "game_lib/hud/SettingsButton.h"
#include "game_lib/levelFlow/LevelFailScreen2.h"
#include "game_lib/levelFlow/LevelFailUpsell_v2.h"
#include "game_lib/levelFlow/NewLevelInNOutDialog.h"
#include "game_lib/login/SettingsDialog.h"
#include "game_lib/map/LevelDescriptor.h"
#include "game_lib/map/NewMapManager.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/settings/OfflineGames.h"
#include "game_lib/ui/new_dialogs/NewChallengeInfoPopUp.h"
#include "rig/Bot.h"
#include "rig/Game.h"

#include <gtest/gtest.h>

using namespace game_lib;
using LevelDialog = NewLevelInNOutDialog;

namespace {

class Journey : public testing::Test {
protected:
    explicit Journey(const rig::Options& options = {}) : game(options) {}

    // Waits for the level dialog to be in the given mode, then three seconds more, and reads the
    // instance afresh. On a timeout it throws with an outline of the screen, which ends the test
    // there.
    Ref<LevelDialog> awaitDialog(int mode) {
        if (!game.waitUntil([&] { return LevelDialog::instance() && LevelDialog::instance()->dialogMode() == mode; },
                            40))
            throw Error(fmt::format("no level dialog of mode {}\n{}", mode, game.outline(4)));
        game.wait(3);
        return LevelDialog::instance();
    }

    void awaitBoard(int levelId) {
        if (!game.waitUntil(
                [&] { return GameRoot::isGameInProgress() && GameRoot::currentBoard()->Level->id == levelId; }))
            throw Error(fmt::format("level {} did not start\n{}", levelId, game.outline(4)));
    }

    // Expects the begin dialog to be open or on its way, and returns once the board of that level
    // runs.
    void playFromTheMap(int levelId) {
        EXPECT_EQ(awaitDialog(LevelDialog::MODE_BEGIN)->levelData()->id, levelId);
        game.screenshot(fmt::format("level_{}_begin", levelId));
        game.tap("inst_btn_1");
        awaitBoard(levelId);
    }

    rig::Game game;
};

class WideJapaneseJourney : public Journey {
protected:
    WideJapaneseJourney() : Journey({.width = 1366, .height = 768, .language = "ja-JP"}) {}
};

} // namespace

TEST_F(Journey, NewPlayerIsTaughtAndWinsTheFirstTwoLevelsAndReachesTheThird) {
    game.bootToPrompt();
    game.screenshot("welcome");
    game.bootIntoGame();
    // A new player lands on the first board directly, without a begin dialog.
    awaitBoard(1);
    // Each round ends with the next level already started, so the second round finds level 2
    // running and the last one leaves level 3 on the board.
    for (const int level : {1, 2}) {
        // Taken before playing, because a win must cost no life.
        const int lives = PlayerItems::getLives();
        ASSERT_EQ(rig::Bot(game).playLevel(), rig::Bot::Outcome::Won);
        awaitDialog(LevelDialog::MODE_SUCCEED);
        game.screenshot("level_won");
        EXPECT_GT(PlayerItems::getLevelStars(level), 0);
        EXPECT_EQ(PlayerItems::getLives(), lives);
        EXPECT_EQ(OfflineGames::count(), level);
        game.tap("inst_btn_2b");
        playFromTheMap(level + 1);
    }
}

TEST_F(WideJapaneseJourney, BackPausesALevelAndAbandoningItCostsTheLife) {
    // A player saved at 11 is offered level 12 next.
    game.savePlayer(11);
    game.bootIntoGame();
    const int lives = PlayerItems::getLives();
    playFromTheMap(12);
    // This level shows its mission first, and the popup has to be closed before the bot can play.
    game.waitFor<NewChallengeInfoPopUp>();
    game.wait(1.5);
    game.screenshot("level_mission");
    game.tap("inst_btn");
    rig::Bot bot(game);
    // Every poll also makes a move, so the wait itself plays the level until more than two cards
    // are down.
    ASSERT_TRUE(game.waitUntil([&] { return bot.move() && bot.plays > 2; }, 60));
    game.screenshot("level_play");

    game.back();
    awaitDialog(LevelDialog::MODE_PAUSE);
    game.screenshot("level_paused");
    game.tap("inst_btn_2a");
    awaitDialog(LevelDialog::MODE_FAIL);
    game.screenshot("level_failed");
    // The first back only paused the level. This one leaves the fail dialog for the map.
    game.back();
    ASSERT_TRUE(game.waitUntil([] { return NewMapManager::mapShowing() && !GameRoot::isGameInProgress(); }));
    game.wait(3);
    game.screenshot("level_abandoned");
    EXPECT_EQ(PlayerItems::getLives(), lives - 1);
}

TEST_F(Journey, RunningOutOfCardsOffersARestart) {
    game.savePlayer(4);
    game.bootIntoGame();
    playFromTheMap(5);
    // The retry starts the same level, so its id would not tell the boards apart. The old board is
    // kept to compare the objects themselves.
    const Ref<GameBoard> board = GameRoot::currentBoard();
    EXPECT_EQ(FlawlessMode::getCardsBeforeFlawlessStarts(), static_cast<int>(FlawlessMode::NEVER))
        << "flawless mode waits for level 9";
    rig::Bot bot(game);
    bot.drawUntilOutOfCards();
    game.wait(2);
    game.screenshot("level_out_of_cards");
    game.back();
    game.waitFor<LevelFailScreen2>();
    game.wait(3);
    game.screenshot("level_out_of_cards_bar");
    game.tap("inst_retryButton");
    EXPECT_TRUE(game.waitUntil([&] { return GameRoot::currentBoard() != board && GameRoot::isGameInProgress(); }));
}

TEST_F(Journey, MapComesBackWhenAnotherDialogPushesTheLevelDialogAside) {
    game.savePlayer(4);
    game.bootIntoGame();
    awaitDialog(LevelDialog::MODE_BEGIN);
    make<SettingsDialog>()->show();
    game.wait(2);
    game.back();
    game.wait(2);
    // The settings button being within reach again stands for the map having come back.
    EXPECT_TRUE(game.reach(game.find<SettingsButton>()));
}
