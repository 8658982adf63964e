#include "com/zerovararivov/VUXLibInterface.h"
#include "game_lib/analytics/EventUtils.h"
#include "game_lib/analytics/MiniLog.h"
#include "game_lib/board/DrawDeck.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/board/GameCard.h"
#include "game_lib/gameServices/PlayHavenInterface.h"
#include "game_lib/hud/NotificationStrip.h"
#include "game_lib/hud/PauseHUD.h"
#include "game_lib/levelFlow/LevelFailUpsell_v2.h"
#include "game_lib/levelFlow/NewLevelInNOutDialog.h"
#include "game_lib/locale/L.h"
#include "game_lib/map/LevelDescriptor.h"
#include "game_lib/map/MapLevel.h"
#include "game_lib/map/MapWorlds.h"
#include "game_lib/net/PuzzleServerConnection.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/settings/GameSettings.h"
#include "game_lib/settings/LocalStorage.h"
#include "game_lib/settings/ServiceSettings.h"
#include "game_lib/storefront/GetMoreLives.h"
#include "game_lib/tutorial/NewTutorialStoreDialog.h"
#include "game_lib/ui/StretchableButton.h"
#include "game_lib/ui/new_dialogs/NewChallengeInfoPopUp.h"
#include "game_lib/ui/new_dialogs/RewardVideoPopup.h"
#include "game_lib/video/RewardedVideoInterface.h"
#include "rig/Bot.h"
#include "rig/Child.h"
#include "rig/Game.h"
#include "rig/LoopbackServer.h"
#include "rig/ScriptedStore.h"
#include "rig/Services.h"
#include "rig/TemporaryFolder.h"
#include "runtime/core/Date.h"
#include "shell/CheckInRecord.h"
#include "shell/DailyCheckIn.h"
#include "shell/TestNativeWebView.h"
#include "shell/zidezaridi.h"
#include "zqf/TimeSync.h"

#include "vux/messages/Inbox.h"
#include "vux/messages/Player.h"
#include "vux/messages/Prizes.h"
#include "vux/messages/Session.h"
#include "vux/messages/Videos.h"

#include <gtest/gtest.h>

using namespace game_lib;
using shell::Main_Root;

namespace {

// Seconds of game time that pass before a coin balance is compared. A payment that is due has then
// landed, and one that must not come has had its chance to.
constexpr double COIN_FLIGHT = 6;

// From the top bar's lives box, through the lives store's free life.
void openTheLivesVideoOffer(rig::Game& game) {
    game.tap("livesBox");
    game.waitFor<GetMoreLives>();
    game.wait(1.5);
    game.tap("inst_freeButton");
    game.waitFor<RewardVideoPopup>(3);
    game.wait(1.5);
}

class PlatformServices : public testing::Test {
protected:
    // The four seconds carry the game past the opening of the map's level dialog. Tests that tap
    // the map itself call back() first to close it.
    void reachMap(int levelsWon = 10) {
        game.savePlayer(levelsWon);
        game.bootIntoGame();
        game.wait(4);
    }

    // As a player who has won every level before it, from the level dialog that the map opens.
    void playFromTheMap(int levelId) {
        // Saving one win fewer than the level's id makes that level the next to play, so the
        // dialog that opens by itself is already the right one.
        game.savePlayer(levelId - 1);
        game.bootIntoGame();
        using LevelDialog = NewLevelInNOutDialog;
        // A failed ASSERT in a helper leaves only the helper. The calling test runs on, so later
        // failures in the same test may only be echoes of this one.
        ASSERT_TRUE(game.waitUntil(
            [&] { return LevelDialog::instance() && LevelDialog::instance()->dialogMode() == LevelDialog::MODE_BEGIN; },
            40));
        game.wait(2);
        game.tap("inst_btn_1");
        ASSERT_TRUE(game.waitUntil(
            [&] { return GameRoot::isGameInProgress() && GameRoot::currentBoard()->Level->id == levelId; }));
        answerObjective();
    }

    // A level with an objective states it before the deal.
    void answerObjective() {
        const Ref<GameBoard> board = GameRoot::currentBoard();
        // Waits for whichever comes first, the deal or the objective's popup. Waiting for the
        // popup alone would hang on a level that has no objective, and waiting for the deal alone
        // would hang on one whose popup has to be answered first.
        ASSERT_TRUE(game.waitUntil([&] { return !board->BetweenRounds || game.find<NewChallengeInfoPopUp>(); }));
        if (game.find<NewChallengeInfoPopUp>()) {
            game.wait(1);
            game.tap(game.find<StretchableButton>().get());
        }
    }

    void awaitLevelDialog(int mode) {
        using LevelDialog = NewLevelInNOutDialog;
        ASSERT_TRUE(game.waitUntil(
            [&] { return LevelDialog::instance() && LevelDialog::instance()->dialogMode() == mode; }, 40))
            << "no level dialog of mode " << mode;
        // The mode is set before the dialog has settled, and the tests tap its buttons right after
        // this call.
        game.wait(3);
    }

    // Past the level dialog that the map opens, signed in to the game service by its button.
    void signInOnTheMap(int levelsWon) {
        game.savePlayer(levelsWon);
        game.bootIntoGame();
        awaitLevelDialog(NewLevelInNOutDialog::MODE_BEGIN);
        // Closes the level dialog, which would otherwise lie over the footer. The first tap on
        // "boost" then signs in; a tap after that opens the leaderboard.
        game.back();
        game.wait(1);
        game.tap("boost");
        game.wait(1);
        ASSERT_EQ(services.count("signIn"), 1);
    }

    void watchAdvert(int kind) {
        // This call asks for an advert to be loaded and the next shows it. The steps between them
        // let the load be answered, without which there would be nothing to show.
        root.showRewardedVideoAd1();
        game.step(2);
        root.showRewardedVideoAd(kind);
        game.step(2);
    }

    // Declared before the game so that the recorder is in place when the game starts and outlives
    // it. The root reference comes last because it is read from the finished game.
    rig::Services services;
    rig::Game game;
    Main_Root& root = *game.root;
};

TEST(Desktop, GrantsNothingButStillOpensTheHubAfterLevelTwo) {
    rig::Game game;
    game.savePlayer(10);
    game.bootIntoGame();
    game.root->showRewardedVideoAd();
    game.root->shareAll();
    game.root->leader_board5();
    game.root->add_game();
    game.wait(COIN_FLIGHT);
    EXPECT_EQ(PlayerItems::getTokens(), 0);
    // No won level has been recorded yet, so add_game() opens nothing here. After loop_ad(7) below
    // the same call opens the hub.
    EXPECT_FALSE(game.find<shell::zidezaridi>());

    game.root->loop_ad(7);
    // Lowers the running value but not the saved one. Reporting level 3 afterwards must leave the
    // record at 7, so the record keeps the highest level and not the latest.
    game.root->maxlev = 1;
    game.root->loop_ad(3);
    EXPECT_EQ(shell::CheckInRecord().maxlev(), 7);
    game.root->add_game();
    EXPECT_TRUE(game.find<shell::zidezaridi>());
}

TEST(Desktop, TheFreeLifeOfferClosesWithoutALife) {
    rig::Game game;
    game.savePlayer(10);
    game.bootIntoGame();
    game.wait(4);
    game.back(); // the level dialog
    game.wait(1);
    const int lives = PlayerItems::getLives();
    openTheLivesVideoOffer(game);
    // With no platform services the button can only close the offer: neither the reward popup nor
    // a life may follow.
    game.tap(game.find<StretchableButton>());
    game.wait(2);
    EXPECT_FALSE(game.find<RewardVideoPopup>());
    EXPECT_FALSE(game.find<RewardVideoRewardPopup>());
    EXPECT_EQ(PlayerItems::getLives(), lives);
}

TEST_F(PlatformServices, InterstitialsFollowWinsUntilAdvertsAreRemoved) {
    reachMap();
    EXPECT_EQ(services.count("load interstitial"), 2);
    services.calls.clear();
    root.loop_ad(11);
    game.step(2);
    EXPECT_EQ(services.count("show interstitial"), 1);
    root.store_levelpack_ok();
    root.loop_ad(12);
    game.step(2);
    // The calls were cleared after the start, so this one load belongs to loop_ad(11). Once the
    // purchase is in, loop_ad(12) loads nothing more but still records the level.
    EXPECT_EQ(services.count("load interstitial"), 1);
    EXPECT_EQ(root.maxlev, 12);
}

TEST_F(PlatformServices, AWonLevelIsFollowedByAnInterstitialAndAnAbandonedOneIsNot) {
    playFromTheMap(5);
    services.calls.clear(); // two are shown during the splash
    rig::Bot bot(game);
    // Each pass makes one move, and the wait ends after the third play, so the level is well under
    // way when it is abandoned.
    ASSERT_TRUE(game.waitUntil([&] { return bot.move() && bot.plays > 2; }, 60));
    game.back();
    awaitLevelDialog(NewLevelInNOutDialog::MODE_PAUSE);
    game.tap("inst_btn_2a");
    awaitLevelDialog(NewLevelInNOutDialog::MODE_FAIL);
    game.back();
    awaitLevelDialog(NewLevelInNOutDialog::MODE_BEGIN);
    // Covers the whole way out, from pause through the failure dialog back to the start dialog.
    // The win that follows must then account for the single interstitial counted at the end.
    EXPECT_EQ(services.count("show interstitial"), 0);

    game.tap("inst_btn_1");
    ASSERT_TRUE(game.waitUntil([] { return GameRoot::isGameInProgress(); }));
    answerObjective();
    ASSERT_EQ(rig::Bot(game).playLevel(), rig::Bot::Outcome::Won);
    awaitLevelDialog(NewLevelInNOutDialog::MODE_SUCCEED);
    EXPECT_EQ(services.count("show interstitial"), 1);
}

TEST_F(PlatformServices, TheFootersIconsSignInShareAndOpenTheHubByTaps) {
    ServiceSettings::GameServicesLeaderboardId = "main";
    // The hub opens once a won level has been recorded.
    playFromTheMap(5);
    ASSERT_EQ(rig::Bot(game).playLevel(), rig::Bot::Outcome::Won);
    awaitLevelDialog(NewLevelInNOutDialog::MODE_SUCCEED);
    game.tap("inst_btn_2b");
    awaitLevelDialog(NewLevelInNOutDialog::MODE_BEGIN);
    game.back();
    game.wait(1.5);
    // Read only now, after the win, so that coins earned by playing do not mix with those paid for
    // the share and the advert.
    const int coins = PlayerItems::getTokens();
    game.screenshot("map_footer");
    game.tap("boost");
    game.wait(1);
    EXPECT_EQ(services.count("signIn"), 1);
    // The first tap only signs in, even though it succeeds. The leaderboard needs the second tap.
    EXPECT_EQ(services.count("showLeaderboard"), 0);
    game.tap("boost");
    game.wait(1);
    EXPECT_EQ(services.count("showLeaderboard main"), 1);

    services.shareOutcome = ShareResult::Outcome::Cancelled;
    game.tap("fb_login");
    game.wait(COIN_FLIGHT);
    EXPECT_EQ(PlayerItems::getTokens(), coins);
    services.shareOutcome = ShareResult::Outcome::Complete;
    game.tap("fb_login");
    game.wait(COIN_FLIGHT);
    EXPECT_EQ(PlayerItems::getTokens(), coins + 200);
    // Both attempts reached the share service, the cancelled one too; only the completed one moved
    // the balance, by 200.
    EXPECT_EQ(services.count("share"), 2);

    game.tap("trophies");
    game.waitFor<shell::zidezaridi>(3);
    game.wait(1);
    game.tap("free2");
    game.wait(1);
    game.screenshot("hub_free_coins");
    game.wait(COIN_FLIGHT);
    EXPECT_EQ(PlayerItems::getTokens(), coins + 400);
    services.watchesToTheEnd = false;
    game.tap("free2");
    game.wait(COIN_FLIGHT);
    EXPECT_EQ(PlayerItems::getTokens(), coins + 400) << "an advert closed early pays nothing";
    EXPECT_EQ(services.count("logCustomEvent session_start"), 1) << "one a run, through a level and the map";
}

TEST_F(PlatformServices, WinningTheLastLevelOfTheFirstWorldUnlocksItsAchievementAndPostsTheStars) {
    ServiceSettings::GameServicesAchievementIds = {{"World1_Clear", "world-1"}};
    ServiceSettings::GameServicesLeaderboardId = "scores";
    // Fourteen wins leave level 15, the last of the first world, as the next to play. The ids are
    // set before this call, as the sign-in happens inside it.
    signInOnTheMap(14);
    // Pins are found by the id of their level, so the test does not depend on where the map has
    // scrolled to or in what order the pins were made.
    for (const Ref<MapLevel>& pin : game.findAll<MapLevel>())
        if (pin->levelData()->id == 15)
            game.tap(pin.get());
    awaitLevelDialog(NewLevelInNOutDialog::MODE_BEGIN);
    game.tap("inst_btn_1");
    ASSERT_TRUE(game.waitUntil([] { return GameRoot::isGameInProgress(); }));
    answerObjective();
    rig::Bot bot(game); // it answers the level's powerup lesson as a player would
    ASSERT_EQ(bot.playLevel(), rig::Bot::Outcome::Won);
    awaitLevelDialog(NewLevelInNOutDialog::MODE_SUCCEED);
    EXPECT_EQ(services.count("unlock world-1"), 1);
    // The stars have a board of their own, beside the one of the scores.
    EXPECT_EQ(services.count(fmt::format("submitScore tamblo_stars {}", PlayerItems::getTotalStars())), 1);
    EXPECT_EQ(services.count(fmt::format("submitScore scores {}", toInt(PlayerItems::getTotalScores()))), 1);
}

// The game service knows the clearing of worlds 1, 2, 10, 30, 50 and 70, and no other, whatever ids there are.
TEST_F(PlatformServices, OnlyTheWorldMilestonesUnlockAnAchievement) {
    // World 3 gets an id although it is no milestone. Without it, the silence expected at level 45
    // would prove only that the id was absent.
    for (const int world : {1, 2, 3, 10})
        ServiceSettings::GameServicesAchievementIds[fmt::format("World{}_Clear", world)] =
            fmt::format("world-{}", world);
    signInOnTheMap(14);

    struct Win {
        int level;
        std::string unlocks; // none when empty
    };
    // The expected world is the level divided by 15, rounded down. Level 14 gives 0 and unlocks
    // nothing, 29 gives 1 and reports world 1 again, 30 gives 2, and 45 gives 3, which is no
    // milestone.
    for (const Win& win : std::vector<Win>{{14, ""},
                                           {15, "unlock world-1"},
                                           {29, "unlock world-1"},
                                           {30, "unlock world-2"},
                                           {45, ""},
                                           {150, "unlock world-10"}}) {
        // Calls pile up over the loop, so each win is measured against the counts before it. The
        // plain "unlock" count also catches an unlock of the wrong world.
        const int before = services.count("unlock");
        const int beforeThis = win.unlocks.empty() ? 0 : services.count(win.unlocks);
        // Showing the success dialog is enough to report the win, so the levels need not be
        // played.
        make<NewLevelInNOutDialog>(NewLevelInNOutDialog::MODE_SUCCEED, MapWorlds::getLevelByID(win.level))->show();
        game.wait(1);
        EXPECT_EQ(services.count("unlock"), before + (win.unlocks.empty() ? 0 : 1)) << "level " << win.level;
        if (!win.unlocks.empty()) {
            EXPECT_EQ(services.count(win.unlocks), beforeThis + 1) << "level " << win.level;
        }
        DialogBase::closeAll();
        game.wait(1.5);
    }
}

TEST_F(PlatformServices, NotificationsAreClearedAtStartSuspendAndResumeAndNoneIsScheduled) {
    reachMap();
    const int atStart = services.count("cancelNotifications");
    EXPECT_GE(atStart, 1);
    game.minimise();
    game.wait(1);
    game.restore();
    game.wait(1);
    // One clearing for the suspend and one for the return. The two checks below tie a badge of 0
    // to each clearing and rule out any other badge.
    EXPECT_EQ(services.count("cancelNotifications"), atStart + 2);
    EXPECT_EQ(services.count("setBadge 0"), services.count("cancelNotifications"));
    EXPECT_EQ(services.count("setBadge"), services.count("setBadge 0"));
}

// The reminder's time is only written down, and only for a device that registered for notifications.
TEST_F(PlatformServices, ASuspendWorksOutWhenTheLivesWillBeFull) {
    reachMap();
    const auto suspendWithThreeLives = [this] {
        PlayerItems::setLives(3);
        const double now = GameRoot::ServerTime->currentTime();
        PlayerItems::setTimeNextLife(Date{now + 600000});
        // Lives still to be earned after the next one. If eight can be earned in all, three are
        // held and the next makes four, so four more follow, each a full regeneration time after
        // the last.
        const int later = PlayerItems::getNumLivesCanEarn() - 4;
        game.minimise();
        game.wait(1);
        game.restore();
        game.wait(1);
        // The next life comes 600000 milliseconds, ten minutes, after the moment read above; the
        // later ones are added to that.
        return Date{now + 600000 + double(later) * PlayerItems::getTimeToRegenerateLife()};
    };
    suspendWithThreeLives();
    EXPECT_FALSE(game.logged("LocalNotification:")) << "not registered";
    LocalStorage::GameData.set("pushNotificationsRegistered", true);
    const Date full = suspendWithThreeLives();
    EXPECT_TRUE(game.logged("LocalNotification: Lives " + full.toString()));
    EXPECT_TRUE(game.logged("LocalNotification: Delay "));
}

TEST_F(PlatformServices, AFailedSignInLeavesTheLeaderboardClosedUntilOneSucceeds) {
    ServiceSettings::GameServicesLeaderboardId = "main";
    reachMap();
    game.back();
    game.wait(1);
    services.signInSucceeds = false;
    // The second tap has to ask for a sign-in again rather than open the leaderboard, so a failed
    // attempt leaves no half-signed-in state behind.
    for (int tap = 0; tap < 2; ++tap) {
        game.tap("boost");
        game.wait(1);
    }
    EXPECT_EQ(services.count("signIn"), 2);
    EXPECT_EQ(services.count("showLeaderboard"), 0);
    services.signInSucceeds = true;
    game.tap("boost");
    game.wait(1);
    game.tap("boost");
    game.wait(1);
    EXPECT_EQ(services.count("signIn"), 3);
    EXPECT_EQ(services.count("showLeaderboard main"), 1);
}

TEST_F(PlatformServices, TheVideoServiceIsSetUpOnceAndAFailureLeavesItUnset) {
    reachMap();
    // The failure has to come first: it must leave the service unset, so that the second attempt
    // is made at all and can succeed.
    for (const bool succeeds : {false, true}) {
        services.videoSetUpSucceeds = succeeds;
        RewardedVideoInterface::instance().initializeForUser("player-1");
        game.step(2);
        EXPECT_EQ(RewardedVideoInterface::instance().isInitialized(), succeeds);
    }
    EXPECT_TRUE(game.logged("Rewarded Video set-up failed"));
    game.expectError("cannot be set up again");
    RewardedVideoInterface::instance().initializeForUser("player-1");
    // Two attempts from the loop. The third call only logs an error and does not reach the
    // service.
    EXPECT_EQ(services.count("setUpVideo"), 2);
}

TEST_F(PlatformServices, OnlyAWatchedAdvertPays) {
    services.advertsLoad = false; // the hub asks for one during start-up
    reachMap();
    services.advertsLoad = true;
    root.showRewardedVideoAd();
    // Nothing was loaded during the start, so there is no advert to show, although loading would
    // work again by now.
    game.step(2);
    EXPECT_EQ(services.count("show rewarded"), 0);
    services.watchesToTheEnd = false;
    watchAdvert(Main_Root::REWARD_COINS);
    services.watchesToTheEnd = true;
    watchAdvert(Main_Root::REWARD_CARDS);
    watchAdvert(Main_Root::REWARD_COINS);
    game.wait(COIN_FLIGHT);
    // Three adverts were shown: one closed early, one for cards and one for coins. Only the last
    // pays coins, hence 200 and not 400 or 600.
    EXPECT_EQ(PlayerItems::getTokens(), 200);
}

TEST_F(PlatformServices, AnAdvertAddsFiveCardsToALevelThatRanOutOfThem) {
    playFromTheMap(6);
    const Ref<GameBoard> board = GameRoot::currentBoard();
    rig::Bot bot(game);
    bot.drawUntilOutOfCards();
    game.waitFor<LevelFailUpsell_v2>();
    game.wait(2);
    // Taken while the board is out of cards and the offer is open, before the advert changes the
    // draw pile.
    const Value rollUp = EventUtils::buildGamePlayRollUp(board);
    EXPECT_EQ(rollUp["tableau"].toInt(), 1);
    EXPECT_TRUE(rollUp.has("level_stars"));
    ASSERT_EQ(board->Draw->length(), 0);
    game.tap("inst_adBtn");
    game.wait(2);
    EXPECT_EQ(board->Draw->length(), 5);
    EXPECT_FALSE(game.find<LevelFailUpsell_v2>());
}

TEST_F(PlatformServices, TheVideoOfferGivesALifeEvenAboveTheCap) {
    reachMap();
    game.back(); // the level dialog
    game.wait(1);
    const int lives = PlayerItems::getLives();
    // The test needs full lives, since it shows that the reward is added even where the cap is
    // already reached.
    ASSERT_EQ(lives, PlayerItems::getMaxLives());
    openTheLivesVideoOffer(game);
    game.screenshot("video_offer");
    game.tap(game.find<StretchableButton>());
    // The popup with the reward takes the place of the offer, which must be gone once the life has
    // been given.
    game.waitFor<RewardVideoRewardPopup>();
    EXPECT_EQ(PlayerItems::getLives(), lives + 1);
    EXPECT_FALSE(RewardVideoPopup::instance());
    EXPECT_EQ(services.count("logCustomEvent yes reward_video movie_watch life_reward"), 1);
}

TEST_F(PlatformServices, TheLevelsCaptureButtonSharesTheTextAndPays) {
    playFromTheMap(5);
    game.wait(3);
    // Forgets the sounds of the start and the deal, so the count below is of this one tap.
    AudioDevice::clearPlayed();
    const int coins = PlayerItems::getTokens();
    game.tap(game.find<PauseHUD>()->CaptureButton.get());
    game.wait(COIN_FLIGHT);
    EXPECT_EQ(AudioDevice::timesPlayed("capture_snd"), 1);
    EXPECT_EQ(services.count("share"), 1);
    EXPECT_EQ(PlayerItems::getTokens(), coins + 200);
}

TEST_F(PlatformServices, OnlyACompletedSharePaysByItsType) {
    reachMap();
    services.shareOutcome = ShareResult::Outcome::Cancelled;
    root.shareAll();
    game.step(2);
    services.shareOutcome = ShareResult::Outcome::Complete;
    // The totals add up over the loop: type 1 pays 200, then type 2 pays 800 more, which makes
    // 1000. The cancelled share before them added nothing.
    for (const auto& [type, total] : {std::pair{1, 200}, {2, 1000}}) {
        root.shareAll(type);
        game.wait(COIN_FLIGHT);
        EXPECT_EQ(PlayerItems::getTokens(), total);
    }
    // Three, because the cancelled share is counted as well. Type 2 is sent with the same text as
    // the first.
    EXPECT_EQ(services.count("share " + L("WELCOME2")), 3) << "the first share's text stays for the run";
}

TEST_F(PlatformServices, ScoresAndAchievementsNeedASignIn) {
    ServiceSettings::GameServicesLeaderboardId = "main";
    ServiceSettings::GameServicesAchievementIds = {{"First_Mistake", "oops"}, {"HighestCombo_10", "ten"}};
    reachMap(2);
    root.submit_score5();
    root.leader_board5();
    // Gives the sign-in that these first calls start time to finish. They are not made up for
    // afterwards, so the count stays at 0 until the calls are repeated.
    game.step(2);
    EXPECT_EQ(services.count("submitScore") + services.count("showLeaderboard"), 0);

    root.leader_board5();
    root.submit_score5();
    EXPECT_EQ(services.count("showLeaderboard main"), 1);
    EXPECT_EQ(services.count("submitScore main 10000"), 1);
    const auto log = make<MiniLog>();
    log->mistake();
    log->mistake();
    // Only the first combo of 10 unlocks. The second 10, the 24 and the 26 add nothing, just as
    // the second mistake does not.
    for (const int combo : {9, 10, 10, 24, 26})
        log->setCombo(combo);
    EXPECT_EQ(services.count("unlock oops"), 1);
    EXPECT_EQ(services.count("unlock ten"), 1);
    EXPECT_EQ(services.count("unlock"), 2);
}

// A count in its range unlocks its achievement at every report, and a hazard card counts under no suit.
TEST_F(PlatformServices, CountedAchievementsUnlockAgainForEachReportInTheirRange) {
    ServiceSettings::GameServicesAchievementIds = {{"Bomb_CardsCleared20", "twenty"},
                                                   {"Bomb_CardsCleared100", "hundred"},
                                                   {"WaterSpecial_CardsCleared_150", "water"}};
    reachMap(2);
    root.leader_board5();
    game.step(2);
    const auto log = make<MiniLog>();
    const auto unlocks = [&] {
        return std::array{services.count("unlock twenty"), services.count("unlock hundred"),
                          services.count("unlock water")};
    };
    // Each pair adds to a running count: 19, 20, 99, 100, 105. The first achievement unlocks at 20
    // and again at 99, then stops at 100, where the next one takes over and unlocks again at 105.
    for (const auto& [roughs, expected] :
         {std::pair{19, std::array{0, 0, 0}}, {1, {1, 0, 0}}, {79, {2, 0, 0}}, {1, {2, 1, 0}}, {5, {2, 2, 0}}}) {
        log->removeRough(roughs);
        EXPECT_EQ(unlocks(), expected) << "at " << log->NumRoughSpecial_CardsCleared;
    }

    const auto water = make<GameCard>(5, GameCard::SUIT_CLUBS);
    water->Special_CardType = GameCard::HAZARD_WATER;
    // 149 cards stay one short of the achievement. The 150th and the 151st each unlock it, hence
    // 2.
    for (int i = 0; i < 149; ++i)
        log->removeCard(water.get());
    EXPECT_EQ(unlocks()[2], 0);
    log->removeCard(water.get());
    log->removeCard(water.get());
    EXPECT_EQ(unlocks()[2], 2);
    EXPECT_EQ(log->NumClubsCleared, 0);
    const auto rough = make<GameCard>(5, GameCard::SUIT_CLUBS);
    rough->Special_CardType = GameCard::HAZARD_ROUGH;
    log->removeCard(rough.get());
    // Unlike water, a rough card counts under its suit when it is removed. The count of roughs
    // stays at 19 + 1 + 79 + 1 + 5 = 105, because removeCard() does not add to it.
    EXPECT_EQ(log->NumClubsCleared, 1);
    EXPECT_EQ(log->NumRoughSpecial_CardsCleared, 105) << "roughs count only through their own report";
}

TEST_F(PlatformServices, ContentPausesTheGameUntilItClosesOrFails) {
    reachMap();
    EXPECT_EQ(services.count("logCustomPlacement first_launch"), 1);
    // Keeps the first request open, so the second is made while one is pending and does not reach
    // the service.
    services.closesPlacements = false;
    PlayHavenInterface::requestContent("one");
    PlayHavenInterface::requestContent("two");
    EXPECT_EQ(services.count("logCustomPlacement two"), 0);
    game.expectError("not valid JSON");
    for (const char* ending : {"CONTENT_CLOSED", "CONTENT_ERROR"}) {
        services.notifyContent("CONTENT_OPENED");
        game.step(2);
        EXPECT_EQ(root.pauseDepth(), 1);
        // The details are broken JSON on purpose. The game has to resume all the same, or a bad
        // notice would leave it paused for good.
        services.notifyContent(ending, "{");
        game.step(2);
        EXPECT_EQ(root.pauseDepth(), 0);
    }
    PlayHavenInterface::showFirstLaunchInterstitial();
    // The first launch was used up during the start, so the same call now asks for the ordinary
    // placement.
    EXPECT_EQ(services.count("logCustomPlacement launch"), 1);
}

TEST_F(PlatformServices, NoticesThatAreNotJsonAreLoggedAndDropped) {
    reachMap();
    game.expectError("is not valid JSON");
    services.notify("PURCHASE_EVENT", "{");
    services.notifyContent("CONTENT_START_PURCHASE", R"({"purchaseProductID": )");
    // Each of the three texts breaks off early and takes a different way in: a purchase, a content
    // request and a content event. Each has to name itself in the log.
    services.notify("CONTENT_EVENT", "[");
    game.step(3);
    for (const char* what : {"PURCHASE_EVENT is", "A purchase request is", "CONTENT_EVENT is"})
        EXPECT_TRUE(game.logged(what)) << what;
    EXPECT_FALSE(game.logged("PlayHaven onPurchaseRequested"));
}

// In front the unused pictures go at once; in the background they go when the game comes back.
TEST_F(PlatformServices, AMemoryWarningInTheBackgroundWaitsForTheReturn) {
    using zerovararivov::VUXLibInterface;
    reachMap();
    services.notify("MANAGER_EVENT", "MEMORY_WARNING");
    game.step(2);
    EXPECT_FALSE(VUXLibInterface::LowMemory);
    game.minimise();
    services.notify("MANAGER_EVENT", "MEMORY_WARNING");
    game.step(2);
    EXPECT_TRUE(VUXLibInterface::LowMemory);
    game.restore();
    game.step(2);
    EXPECT_FALSE(VUXLibInterface::LowMemory);
}

TEST_F(PlatformServices, EventsAreFlattenedLimitedAndSwitchable) {
    reachMap();
    // The start-up has already sent this event, so a second call must not send another.
    EventUtils::sendSessionStartEvent();
    EXPECT_EQ(services.count("logCustomEvent session_start"), 1);

    services.calls.clear();
    EventUtils::customEvent("e", "n/a", "12", "a/b/c", "s", "l", Value::record({{"version", Value::list({3, 4})}}));
    // Only the first slash of the path becomes an underscore, "n/a" is sent as 0, and the record
    // is flattened into one comma-separated text with build_number added.
    EXPECT_EQ(services.count("logCustomEvent e a_b/c s l 0 12 version,3,4,build_number"), 1);
    game.expectError("exceeds Character Limit");
    EventUtils::customEvent("long", 1, "1", "", "", "", Value::record({{"text", std::string(1600, 'x')}}));
    GameSettings::KontagentEventsEnabled = false;
    EventUtils::customEvent("off", 1, "1");
    // Still the one event from above: the text of 1600 characters is over the limit and is dropped
    // with an error, and the last event is held back by the switch.
    EXPECT_EQ(services.calls.size(), 1u);

    services.calls.clear();
    EventUtils::checkAndLogUACustomEventForLevelCompleted(3);
    EXPECT_EQ(join(services.calls, ";"), "LogUACustomEvent level3_completed;LogUACustomEvent supercombo_unlocked");
}

TEST_F(PlatformServices, TheSocialPageOpensOnceAndCloses) {
    reachMap();
    root.WebView2->mouseClickHandler(Main_Root::SW, Main_Root::SH);
    // The second click finds the page already open and must not create another.
    root.WebView2->mouseClickHandler(Main_Root::SW, Main_Root::SH);
    EXPECT_EQ(services.count("createPage 1024 691"), 1);
    game.tap(Point{512, 729});
    EXPECT_EQ(services.count("disposePage"), 1);
}

} // namespace

namespace {

// Adds a server on the local machine to the game and the recorded services, for tests that follow
// a request to its reply. signIn() has to come first, since the tests need a session before they
// send or receive anything.
class WithAServer : public testing::Test {
protected:
    void signIn() {
        game.savePlayer(10);
        game.bootIntoGame();
        game.connectTo(server);
        GameRoot::setNetAvailable(true);
        // The reply is laid ready before connect() sends the request. once() serves a single
        // request, so a second sign-in would not get this answer.
        server.once<msg::SignIn>(rig::ServerResponse::signedIn(7, 8));
        game.root->Server->connect("id", 1, "key", "token", {});
        ASSERT_TRUE(game.waitUntil(&GameRoot::hasServerSession));
    }

    rig::Services services;
    rig::LoopbackServer server;
    rig::Game game;
};

} // namespace

TEST_F(WithAServer, TheTokenGoesOnlyToTheServerAndAMessageBecomesANotice) {
    signIn();
    services.notify("PUSH_REGISTER_SUCCESS", "secret-token-1");
    ASSERT_TRUE(game.waitUntil([&] { return !server.messages<msg::RegisterPushToken>().empty(); }, 5));
    const auto request = server.messages<msg::RegisterPushToken>().front();
    EXPECT_EQ(request->token(), "secret-token-1");
    EXPECT_EQ(request->platform(), "android");
    EXPECT_TRUE(game.logged("handleStatusEvent: PUSH_REGISTER_SUCCESS"));
    // The event's name may appear in the log, but the token it carries may not.
    EXPECT_FALSE(game.logged("secret-token-1"));

    services.notify("PUSH_MESSAGE", R"({"from": 42, "message": "Your lives are full"})");
    ASSERT_TRUE(game.waitUntil(&NotificationStrip::hasNotifications, 2));
    EXPECT_EQ(NotificationStrip::getNotifications().front()->id(), 42);
    EXPECT_NE(NotificationStrip::getNotifications().front()->messageData().find("Your lives are full"),
              std::string::npos);

    game.expectError("not valid JSON");
    services.notify("PUSH_MESSAGE", "{\"from\": 43,");
    game.wait(1);
    // The broken message adds no notice, so the one from 42 is still in front.
    EXPECT_EQ(NotificationStrip::getNotifications().front()->id(), 42);
}

TEST_F(WithAServer, TheServersVideoRewardNeedsBothAPrizeAndAPlayerRecord) {
    signIn();
    struct Case {
        const char* name;
        bool prize;
        bool player;
        bool error;
    };
    // The three replies are a prize with a player record, a prize without one, and an error. Only
    // the first may count as a reward.
    for (const Case& test : {Case{"whole", true, true, false}, Case{"without the player", true, false, false},
                             Case{"refused", false, false, true}}) {
        SCOPED_TRACE(test.name);
        const auto reply = make<msg::GetVideoRewardReply>();
        if (test.prize) {
            const auto prize = make<msg::Prize>();
            prize->setItemId(0);
            prize->setQuantity(1);
            reply->setPrize(prize);
        }
        if (test.player)
            reply->setUpdatedPlayerInfo(make<msg::PlayerInfo>());
        server.once<msg::GetVideoReward>(test.error ? rig::ServerResponse::error(3, "no video")
                                                    : rig::ServerResponse::with(reply));
        // Allowed rather than expected, because only the refused case logs it.
        game.allowError("no video");
        // Empty until the callback runs, so the wait can tell no answer yet from an answer without
        // a prize.
        std::optional<bool> rewarded;
        RewardedVideoInterface::instance().getVideoReward(
            "lives_store", closure([&](const Ref<msg::Prize>& prize) { rewarded = bool(prize); }));
        ASSERT_TRUE(game.waitUntil([&] { return rewarded.has_value(); }, 5));
        EXPECT_EQ(*rewarded, test.prize && test.player);
        const auto sent = server.messages<msg::GetVideoReward>().back();
        EXPECT_EQ(sent->placement(), "lives_store");
        // Item id 0 and a field left out would both read as 0, so presence is checked apart from
        // the value.
        EXPECT_TRUE(sent->hasRewardID() && sent->hasRewardQuantity());
        EXPECT_EQ(sent->rewardID(), 0);
        EXPECT_EQ(sent->rewardQuantity(), 1);
    }
    EXPECT_TRUE(game.logged("Got GetVideoReward of 0 x1"));
}

TEST_F(WithAServer, AFutureVideoIsAskedForAgainWhenItIsDue) {
    signIn();
    // Later requests get an empty reply, which sets no further time, so one due video leads to one
    // request and not to a chain of them.
    server.always<msg::GetRewardVideos>(
        [](auto&) { return rig::ServerResponse::with(make<msg::GetRewardVideosReply>()); });
    const auto soon = make<msg::GetRewardVideosReply>();
    soon->setVideos(3);
    soon->setNextVideo(Date::now().time + 3000);
    RewardedVideoInterface::instance().applyGetRewardVideosReply(soon);
    EXPECT_EQ(RewardedVideoInterface::instance().videosAvailable(), 3);
    const auto past = make<msg::GetRewardVideosReply>();
    past->setNextVideo(Date::now().time - 1000);
    game.wait(1);
    EXPECT_TRUE(server.messages<msg::GetRewardVideos>().empty());
    // With the second already waited this makes 3.5 seconds, just past the 3 at which the next
    // video is due.
    game.wait(2.5);
    EXPECT_EQ(server.messages<msg::GetRewardVideos>().size(), 1u);
    EXPECT_TRUE(game.waitUntil([] { return RewardedVideoInterface::instance().videosAvailable() == 0; }, 2))
        << "the server's reply holds none";

    RewardedVideoInterface::instance().applyGetRewardVideosReply(soon);
    RewardedVideoInterface::instance().applyGetRewardVideosReply(past);
    game.wait(5);
    EXPECT_EQ(server.messages<msg::GetRewardVideos>().size(), 1u) << "a record of the past cancels the wait";
}

namespace {

// The parameter tells whether today's check-in was already done when the game starts.
class StartOfADay : public testing::TestWithParam<bool> {};

} // namespace

TEST_P(StartOfADay, OpensTheCheckInUnlessItWasDoneToday) {
    const bool doneToday = GetParam();
    rig::Game game;
    game.savePlayer(10);
    // Written before the boot, because the start-up decides from the saved record whether to open
    // the dialog.
    if (doneToday)
        shell::CheckInRecord().checkIn();
    game.bootIntoGame(true);
    game.wait(3);
    EXPECT_EQ(bool(game.find<shell::DailyCheckIn>()), !doneToday);
    if (!doneToday)
        game.screenshot("check_in_at_start");
}

INSTANTIATE_TEST_SUITE_P(CheckIn, StartOfADay, testing::Bool());

// Each run is a child process, and both share one data folder. On the second, the store does not answer at all, so
// only the game's own record can keep the adverts away.
TEST(AdRemoval, OutlastsARestartBeforeTheStoreAnswers) {
    rig::TemporaryFolder folder;
    // A child process begins with no state from the run before, so whatever the second run knows
    // came from the folder. The store is put in place before the game is built, and the player is
    // saved only in the first run, so as not to overwrite what the second has to find.
    const auto run = [&](bool storeAnswers, const std::function<void(rig::Game&, rig::Services&)>& body) {
        return rig::Child([&] {
                   rig::Services services;
                   const auto store = make<rig::ScriptedPackStore>();
                   store->setupFails = !storeAnswers;
                   Billing::packs = store;
                   rig::Game game({.userFolder = folder.path});
                   if (storeAnswers) {
                       game.savePlayer(10);
                       game.bootIntoGame();
                       game.wait(3);
                       store->pay("no_ads");
                   } else {
                       game.bootIntoGame();
                   }
                   game.wait(3);
                   body(game, services);
               })
            .passed();
    };
    ASSERT_TRUE(run(true, [](rig::Game& game, rig::Services& services) {
        EXPECT_EQ(services.count("load interstitial"), 2) << "during the splash";
        EXPECT_FALSE(game.root->store_showad);
        // The splash loads its two interstitials before the payment is made, so they are cleared
        // to leave only what happens once adverts are removed.
        services.calls.clear();
        game.root->loop_ad(11);
        game.step(2);
        EXPECT_EQ(services.count("load interstitial") + services.count("show interstitial"), 0);
    }));
    ASSERT_TRUE(run(false, [](rig::Game& game, rig::Services& services) {
        EXPECT_FALSE(game.root->store_showad);
        game.root->loop_ad(11);
        game.step(2);
        EXPECT_EQ(services.count("load interstitial") + services.count("show interstitial"), 0);
        EXPECT_EQ(game.root->maxlev, 11);
        // The start may already have loaded a rewarded advert, so only the increase is checked.
        const int rewarded = services.count("load rewarded");
        game.root->showRewardedVideoAd1();
        game.step(2);
        EXPECT_EQ(services.count("load rewarded"), rewarded + 1) << "rewarded adverts stay";
    }));
}
