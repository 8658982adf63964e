/*
 * Drives dialogs as they appear on the map, at start-up and after a lost level, then checks the
 * stage, the top bar and the player's items. Tests that need only the map use MapFixture; the two
 * that depend on the start prompt or a played level boot a rig::Game themselves. CoinBurstDialog
 * gives access to the coin throwing of its base, and tokensOnScreen recognises the thrown coins by
 * their texture. Waits between action and check are part of the expectation, because they place
 * the check before or after a step of an animation.
 */
#include "map/MapFixture.h"

#include "game_lib/assets/Textures.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/hud/NotificationStrip.h"
#include "game_lib/levelFlow/NewLevelInNOutDialog.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/storefront/GetMoreLives.h"
#include "game_lib/storefront/GetTokensDialog_v2.h"
#include "game_lib/ui/NewLoadingSpinner.h"
#include "game_lib/ui/StretchableButton.h"
#include "game_lib/ui/new_dialogs/ErrorConnectDialog.h"
#include "game_lib/ui/new_dialogs/NewFeatureDialog.h"
#include "game_lib/ui/new_dialogs/RewardVideoPopup.h"
#include "game_lib/ui/new_dialogs/SimpleTextDialogBase.h"
#include "quelmar/QuelImage.h"
#include "quelmar/QuelStage.h"
#include "rig/Bot.h"

#include <gtest/gtest.h>

namespace game_lib {
namespace {

// A feature dialog that only throws coins.
class CoinBurstDialog : public NewFeatureDialog {
public:
    CoinBurstDialog() : NewFeatureDialog(NewDialogStyle::Popup_1) { _tokenTexture = art(); }

    // tokensOnScreen compares texture references, so the dialog and the tests must both take the
    // coin from here.
    static Ref<QuelTexture> art() { return Textures::MiscGame->getTexture("Coin"); }
    bool holdsArt() const { return bool(_tokenTexture); }
    using NewFeatureDialog::spawnTokensAt;

    // Counts the callback for a whole burst: three coins still have to give 1.
    int collections = 0;

protected:
    // Empty overrides leave the coins as the only effect for a test to observe.
    void sendFeatureUnlockedSignal() override {}
    void onIconArrival() override {}
    void onTokensCollected() override { ++collections; }
};

// Looks only at direct children of the top layer, so a coin nested in a container would not be
// counted. The references returned keep the images alive even after they leave the stage.
std::vector<Ref<QuelImage>> tokensOnScreen(const Ref<QuelTexture>& art) {
    std::vector<Ref<QuelImage>> tokens;
    const auto layer = GameRoot::GameStage->getLayerTop();
    for (int i = 0; i < layer->numChildren(); ++i)
        if (const auto image = layer->getChildAt(i).as<QuelImage>(); image && image->texture() == art)
            tokens.push_back(image);
    return tokens;
}

// The first burst is closed midway to check the clean-up; the second runs to its end to check
// timing, counter and sounds.
TEST(CoinBurst, ATappedCoinGoesAtOnceAndTheOthersFiveSecondsLaterEndingAtTheTrueCount) {
    MapFixture game(4);
    PlayerItems::setBucks(1234);
    const auto strip = TitleScreen::getNotificationStrip();
    strip->updateTokens(true, true);
    const auto dialog = make<CoinBurstDialog>();
    dialog->show();
    game.wait(0.6);

    dialog->spawnTokensAt(game.design(512, 300), 90, 12);
    game.wait(0.1);
    EXPECT_EQ(tokensOnScreen(CoinBurstDialog::art()).size(), 1u);
    // Coins at 0, 0.5, 1, 1.5 and 2 s make five by this check at 2.1 s.
    game.wait(2);
    EXPECT_EQ(tokensOnScreen(CoinBurstDialog::art()).size(), 5u) << "one every 0.5 s, at most five";
    game.screenshot("coin_burst");
    dialog->close();
    game.step(2);
    EXPECT_TRUE(tokensOnScreen(CoinBurstDialog::art()).empty());
    EXPECT_EQ(strip->getTokenValue(), 1234) << "a closed burst moves no counter";

    const auto second = make<CoinBurstDialog>();
    second->show();
    game.wait(0.6);
    // With half a second between coins the third is out after 1 s, so the tap below comes when the
    // throwing is over.
    second->spawnTokensAt(game.design(512, 300), 90, 3);
    game.wait(2.5);
    auto tokens = tokensOnScreen(CoinBurstDialog::art());
    ASSERT_EQ(tokens.size(), 3u);
    // Cleared after the throwing, so the counts at the end cover just the collecting of three
    // coins.
    AudioDevice::clearPlayed();
    game.tap(tokens[1].get());
    game.wait(0.6);
    EXPECT_EQ(tokensOnScreen(CoinBurstDialog::art()).size(), 2u);
    // The strip runs one ahead of the player's real 1234 while coins are being collected; the end
    // of the burst puts it back.
    EXPECT_EQ(strip->getTokenValue(), 1235);
    // The checks fall about 5.1, 5.7 and 5.9 s after the tap and expect two coins, then one, then
    // none.
    game.wait(4.5);
    EXPECT_EQ(tokensOnScreen(CoinBurstDialog::art()).size(), 2u) << "the rest wait 5 s after the tap";
    game.wait(0.6);
    EXPECT_EQ(tokensOnScreen(CoinBurstDialog::art()).size(), 1u);
    game.wait(0.2);
    EXPECT_TRUE(tokensOnScreen(CoinBurstDialog::art()).empty());
    EXPECT_EQ(strip->getTokenValue(), 1234);
    EXPECT_EQ(PlayerItems::getTokens(), 1234);
    EXPECT_EQ(second->collections, 1);
    EXPECT_FALSE(second->holdsArt()) << "the art goes with the last coin";
    EXPECT_EQ(AudioDevice::timesPlayed("coinsadd_loop"), 3);
    EXPECT_EQ(AudioDevice::timesPlayed("get_star_gameplay_1st"), 3);
}

TEST(ConnectionError, HidesTheTopBarFromItsMakingToItsClose) {
    MapFixture game(4);
    const auto strip = TitleScreen::getNotificationStrip();
    EXPECT_FALSE(ErrorConnectDialog::isShowing());
    ASSERT_TRUE(strip->isTokenHUDShowing());
    const auto dialog = ErrorConnectDialog::queue("No connection", "Please check your network and try again.");
    // No frame passes between queue() and this check, so the dialog must count as showing from the
    // moment it is made.
    EXPECT_TRUE(ErrorConnectDialog::isShowing());
    game.wait(1);
    EXPECT_FALSE(strip->isTokenHUDShowing() || strip->isLivesHUDShowing() || strip->isStarsHUDShowing());
    game.screenshot("connection_error");
    game.tap("inst_button1");
    game.wait(1);
    EXPECT_FALSE(ErrorConnectDialog::isShowing());
    EXPECT_TRUE(strip->isTokenHUDShowing());
}

TEST(DialogOnTheMap, DropsInBouncingCoversTheMapButNotTheTopBarAndLeavesNoAtlas) {
    MapFixture game(4);
    // Read before the dialog exists and again after it has gone; a higher second count means that
    // something still holds an atlas.
    const auto atlases = [] { return Object::liveCounts()["QuelTextureAtlas"]; };
    const int before = atlases();
    AudioDevice::clearPlayed();
    const auto dialog = SimpleTextDialogBase::showBasic("No connection", "Please check your network and try again.");
    game.step();
    EXPECT_EQ(AudioDevice::timesPlayed("whoosh"), 1);
    // y grows downwards, so a frame that ends with a smaller y moved up, which a plain drop never
    // does.
    int risings = 0;
    // With the step above, these 29 frames make 30, half a second at 60 frames a second.
    for (int frame = 0; frame < 29; ++frame) {
        const double y = dialog->y();
        game.step();
        risings += dialog->y() < y;
    }
    const double landed = dialog->y();
    game.wait(0.5);
    EXPECT_NEAR(dialog->y(), landed, 1e-9) << "it lands within 0.5 s";
    EXPECT_GT(risings, 0) << "and bounces";

    // reach gives a point where a tap would hit the element, or nothing when it is covered, as the
    // pin must be here.
    EXPECT_FALSE(game.reach(game.pin(5).get()));
    game.tap("coinBox");
    EXPECT_TRUE(game.waitUntil([&] { return bool(game.find<GetTokensDialog_v2>()); }, 2))
        << "the top bar takes touches";
    DialogBase::closeAll();
    // The dialog must leave the stage within a quarter of a second, while its atlas gets 3 s more
    // to be released.
    game.wait(0.25);
    EXPECT_FALSE(dialog->isOnStage());
    game.wait(3);
    EXPECT_EQ(atlases(), before);
}

TEST(MovieTime, OpensFromTheLivesStoreAndWatchingLeavesNoSpinner) {
    MapFixture game(4);
    PlayerItems::setLives(2);
    GetMoreLives::showCurrent();
    game.wait(1.5);
    game.tap("inst_freeButton");
    ASSERT_TRUE(game.waitUntil([&] { return bool(game.find<RewardVideoPopup>()); }, 3));
    game.wait(1.5);
    game.screenshot("movie_time");
    game.allowError("video");
    game.tap("inst_okButton");
    game.wait(3);
    EXPECT_FALSE(game.find<NewLoadingSpinner>());
    EXPECT_FALSE(RewardVideoPopup::instance());
}

TEST(DialogQueue, WhatIsQueuedDuringStartUpShowsInOrderOnlyAfterPlay) {
    rig::Game game;
    game.savePlayer(4);
    game.bootToPrompt();
    // Both have the same style, so only the order of queueing can decide which shows first.
    const std::vector dialogs{make<NewDialogBase>(NewDialogStyle::Popup_1),
                              make<NewDialogBase>(NewDialogStyle::Popup_1)};
    for (const auto& dialog : dialogs)
        dialog->queue();
    // Long enough for a dialog to appear if the queue did not hold it back until the prompt is
    // answered.
    game.wait(3);
    EXPECT_FALSE(dialogs[0]->isOnStage() || dialogs[1]->isOnStage());
    game.tap(game.waitFor<StretchableButton>());
    ASSERT_TRUE(game.waitUntil([&] { return dialogs[0]->isShowing(); }));
    EXPECT_FALSE(dialogs[1]->isShowing());
    dialogs[0]->close();
    EXPECT_TRUE(game.waitUntil([&] { return dialogs[1]->isShowing(); }));
}

TEST(DialogOnTheMap, TheBackKeyClosesOnlyADialogWithAVisibleCloseButton) {
    MapFixture game(4);
    // Without the button the dialog must survive the back key, with it the dialog must close,
    // hence the comparison with !closeButton.
    for (const bool closeButton : {false, true}) {
        NewDialogStyle style = NewDialogStyle::Popup_1;
        style.showCloseButton = closeButton;
        const auto dialog = make<NewDialogBase>(style);
        dialog->show();
        game.wait(1);
        game.back();
        game.wait(1);
        EXPECT_EQ(dialog->isShowing(), !closeButton) << closeButton;
        EXPECT_FALSE(game.find<SimpleTextDialogBase>()) << "no question to quit";
        // Removes the dialog that ignored the back key, so that the second round starts on a bare
        // map.
        DialogBase::closeAll();
        game.wait(1);
    }
}

TEST(MovieTime, IsOfferedAfterALevelIsLostWithFewerThanFiveLives) {
    rig::Game game;
    game.savePlayer(4);
    game.bootIntoGame();
    ASSERT_TRUE(game.waitUntil([] { return bool(NewLevelInNOutDialog::instance()); }));
    game.wait(3);
    const auto board = game.playFromLevelDialog();
    rig::Bot bot(game);
    // The condition also plays: each evaluation makes a move, until more than two plays have been
    // made.
    ASSERT_TRUE(game.waitUntil([&] { return bot.move() && bot.plays > 2; }, 60)) << "a lost level must have begun";
    game.back();
    game.wait(1.5);
    // The same button name is tapped in two dialogs: here it gives up the level, and below, in the
    // fail dialog, it leads to the video offer.
    game.tap("inst_btn_2a");
    ASSERT_TRUE(game.waitUntil([] {
        return NewLevelInNOutDialog::instance() &&
               NewLevelInNOutDialog::instance()->dialogMode() == NewLevelInNOutDialog::MODE_FAIL;
    }));
    game.wait(3);
    ASSERT_LT(PlayerItems::getLives(), 5);
    game.tap("inst_btn_2a");
    EXPECT_TRUE(game.waitUntil([&] { return bool(game.find<RewardVideoPopup>()); }, 3));
}

} // namespace
} // namespace game_lib
