/*
 * Tests the strip of counters at the top of the screen inside a booted game, and the arithmetic
 * that splits a coin award. The fixture saves a player with 1250 coins, boots to the prompt, puts
 * a default state on the strip and waits half a second before a test body starts. The tests then
 * change the state or the player's items, advance the rig's clock, and compare what the strip
 * shows with what PlayerItems holds.
 */
#include "game_lib/assets/TitleScreen.h"
#include "game_lib/hud/HUDState.h"
#include "game_lib/hud/NotificationStrip.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/settings/LocalStorage.h"
#include "game_lib/storefront/CoinAward.h"
#include "quelmar/QuelImage.h"
#include "quelmar/QuelStage.h"
#include "quelmar/QuelTextRendered.h"
#include "rig/Game.h"
#include "zqf/TimeMan.h"
#include "zqf/TimeSync.h"

#include <gtest/gtest.h>

namespace {

using namespace game_lib;

// The bar of a returning player, above whatever the start-up shows.
struct TopBar : testing::Test {
    TopBar() {
        game.savePlayer(8, 1250);
        game.bootToPrompt();
        strip = TitleScreen::getNotificationStrip();
        strip->setCurrentHUDState(everything);
        game.wait(0.5);
    }

    rig::Game game;
    Ref<NotificationStrip> strip;
    Ref<HUDState> everything = HUDState::createDefaultState(nullptr);
};

TEST_F(TopBar, FollowsTheTopStateAndCallsBackWhenItsPartsHaveMoved) {
    const auto coinsOnly = make<HUDState>(nullptr, false, false);
    bool ready = false;
    // The callback is handed to a state that is not on the strip yet, so half a second of waiting
    // must not fire it. Once the state is set, it comes between 0.1 and 0.3 seconds later.
    coinsOnly->updateHUD(closure([&ready] { ready = true; }));
    game.wait(0.5);
    EXPECT_FALSE(ready);

    strip->setCurrentHUDState(coinsOnly);
    game.wait(0.1);
    EXPECT_FALSE(ready);
    game.wait(0.2);
    EXPECT_TRUE(ready);
    EXPECT_LT(strip->getLivesIconsPos().y, 0);
    EXPECT_TRUE(strip->isTokenHUDShowing());

    strip->releaseHUDState(coinsOnly);
    // The move out above was still unfinished after 0.1 seconds, so clearing the calls at that age
    // catches the return under way. The part must then stand at its resting y of 35, not somewhere
    // between.
    game.wait(0.1);
    TimeMan::clearAllCalls();
    EXPECT_DOUBLE_EQ(strip->getLivesIconsPos().y, 35) << "a cleared clock left the part half way";
}

TEST_F(TopBar, AFrozenStateKeepsTheNumbersUntilItThaws) {
    everything->setAllowUpdates(false);
    PlayerItems::addBucks(50);
    EXPECT_EQ(strip->getTokenValue(), 1250);
    everything->setAllowUpdates(true);
    // No further coins are added after the thaw: the 50 that arrived while frozen must show by
    // themselves within two steps, 1250 + 50 = 1300.
    game.step(2);
    EXPECT_EQ(strip->getTokenValue(), 1300);
}

TEST_F(TopBar, CountsDownToTheNextLife) {
    const double starsAtCap = strip->getStarsIconPos().x;
    const int cap = PlayerItems::getLives();
    EXPECT_FALSE(game.find("livesPlus"));
    PlayerItems::removeLives(1);
    strip->updateLives();
    EXPECT_TRUE(game.find("livesPlus"));
    EXPECT_GT(strip->getStarsIconPos().x, starsAtCap);
    game.wait(0.6);
    game.screenshot("topbar-countdown");

    // The time to the next life comes in milliseconds, while skipTime takes seconds.
    game.skipTime(PlayerItems::getTimeToRegenerateLife() / 1000.0);
    game.wait(1.1);
    EXPECT_EQ(PlayerItems::getLives(), cap);
    EXPECT_EQ(AudioDevice::timesPlayed("get_heart"), 1);
    EXPECT_FALSE(game.find("lifeCountdown"));
    EXPECT_EQ(strip->getStarsIconPos().x, starsAtCap);
}

TEST_F(TopBar, CreditsAnAwardOnceHoweverItsFlightEnds) {
    // Three ways for a flight to end: left alone, its clock calls cleared, or the game minimised
    // and restored.
    const std::function<void()> interruptions[] = {
        [] {},
        [] { TimeMan::clearAllCalls(); },
        [this] {
            game.minimise();
            game.restore();
        },
    };
    for (const auto& interrupt : interruptions) {
        // Read anew in each round, since the rounds add up: 1250, 2250, 3250, and 4250 after the
        // last.
        const int before = PlayerItems::getTokens();
        NotificationStrip::add_coins2(1000);
        game.wait(1);
        // One second in, the shown counter already runs ahead of the player's real balance, which
        // is credited only later. An interruption here must neither lose the 1000 coins nor credit
        // them twice.
        EXPECT_EQ(PlayerItems::getTokens(), before);
        EXPECT_GT(strip->getTokenValue(), before);
        interrupt();
        game.wait(2);
        EXPECT_EQ(PlayerItems::getTokens(), before + 1000);
        EXPECT_EQ(strip->getTokenValue(), before + 1000);
        EXPECT_FALSE(game.find("token"));
    }
}

// A heart that takes more lives than are shown leaves the counter at none.
TEST_F(TopBar, LivesShownNeverDropBelowNone) {
    strip->decrementLives(strip->livesShown() + 2);
    EXPECT_EQ(strip->livesShown(), 0);
    strip->decrementLives();
    EXPECT_EQ(strip->livesShown(), 0);
}

// Coin flights of rewards, stores, dialogs and the level's end all aim at this point.
TEST_F(TopBar, CoinFlightsAimAtTheCoinThatTheCounterDraws) {
    const auto box = game.find("coinBox").as<QuelElementContainer>();
    const Ref<QuelElementContainer> top = GameRoot::GameStage->getLayerTop();
    Rectangle counter;
    // Unites the images of the box in the top layer's coordinates and skips other children. The
    // first image replaces the empty rectangle, so that the rectangle's own origin never widens
    // the result.
    for (const Ref<QuelElement>& child : box->children())
        if (const auto image = child.as<QuelImage>())
            counter = counter.isEmpty() ? image->getBounds(top) : counter.unionWith(image->getBounds(top));
    ASSERT_FALSE(counter.isEmpty());
    const Point target = top->globalToLocal(strip->getTokensIconPos());
    EXPECT_TRUE(counter.contains(target.x, target.y))
        << "aimed at " << target.x << ", " << target.y << " while the counter spans " << counter.x << " to "
        << counter.right();
    EXPECT_LT(target.x, counter.x + counter.width / 3) << "the coin is drawn at the counter's left end";
}

// The second argument sets the size of a piece by whole division and does not limit their number:
// 39 / 20 gives 1, hence 39 pieces. A remainder becomes a smaller last piece, as 11 / 2 gives 5, 5
// and 1.
TEST(CoinAward, SplitsAnAmountWithoutLosingACoin) {
    EXPECT_EQ(CoinAward::split(1000, 20), std::vector(20, 50));
    EXPECT_EQ(CoinAward::split(39, 20), std::vector(39, 1));
    EXPECT_EQ(CoinAward::split(11, 2), (std::vector{5, 5, 1}));
}

TEST_F(TopBar, APushReplacesTheNotificationsAndViewsAreStored) {
    NotificationStrip::addPush(Value::record({{"from", "4"}, {"message", "old"}}));
    NotificationStrip::addPush(Value::record({{"from", "7"}, {"message", "new"}}));
    EXPECT_EQ(NotificationStrip::getNumUnreadNotifications(), 1);
    NotificationStrip::readNotification(NotificationStrip::getNotificationByReplyId(7));
    EXPECT_FALSE(NotificationStrip::hasNotifications());
    EXPECT_EQ(LocalStorage::Data["NotificationsViewed"]["7"].toInt(), 1);
}

} // namespace
