/*
 * Plays through the reward screen and the rating prompt by taps and the back key, and checks both
 * what is on the screen and what is stored. The first two tests open their dialogs directly, over
 * a map that the fixture has set up. The last one opens no prompt itself: it sets up the
 * conditions, wins a level and expects the prompt to come of its own accord at the next deal. Each
 * step waits for the screen before it, so the order of taps and waits matters.
 */
#include "MapFixture.h"

#include "game_lib/levelFlow/NewLevelInNOutDialog.h"
#include "game_lib/levelFlow/NewRatingDialog.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/player/PremiumItems.h"
#include "game_lib/settings/LocalStorage.h"
#include "game_lib/ui/new_dialogs/GenericRewardScreen.h"
#include "game_lib/ui/new_dialogs/NewChallengeInfoPopUp.h"
#include "game_lib/ui/new_dialogs/NewCheckBox.h"
#include "rig/Bot.h"
#include "vux/messages/Prizes.h"

#include <gtest/gtest.h>

namespace game_lib {

TEST(RewardScreen, ClosesAfterItsClaimWhateverTheReward) {
    MapFixture game(4);
    for (const Reward reward : {Reward{PremiumItems::ITEMID_LIFE, 1},
                                {PremiumItems::ITEMID_COINS, 12},
                                {PremiumItems::ITEMID_TICKET, 2},
                                {PremiumItems::ITEMID_JOKER, 1},
                                {PremiumItems::ITEMID_NEWPLAYER, 1}}) {
        // Starts from zero for each reward, so the two checks below tell that back did not close
        // the screen and that the claim ran the callback exactly once.
        int closes = 0;
        make<RewardVideoRewardPopup>(reward, closure([&closes] { ++closes; }))->show();
        game.wait(1);
        game.back();
        if (reward.item == PremiumItems::ITEMID_COINS)
            game.screenshot("reward_screen");
        EXPECT_EQ(closes, 0);
        game.tap("inst_button");
        game.wait(3);
        EXPECT_EQ(closes, 1) << "item " << reward.item;
        EXPECT_FALSE(game.find<GenericRewardScreen>());
    }
    // The total over the whole loop: five rewards claimed, five starts of the sound, whatever the
    // item was.
    EXPECT_EQ(AudioDevice::timesPlayed("coinsadd_loop"), 5);
}

TEST(RatingPrompt, OffersToOptOutAfterThreeClosesAndThanksForAnAnswer) {
    MapFixture game(9);
    // Rounds 0, 1 and 2 are closed by back and must show no check box. Round 3, after three
    // closes, must show it, and its dialog is left open for the taps below.
    for (int closes = 0; closes <= 3; ++closes) {
        make<NewRatingDialog>()->show();
        game.wait(1);
        ASSERT_EQ(bool(game.find<NewCheckBox>()), closes == 3);
        if (closes < 3)
            game.back();
        game.wait(1);
    }
    game.tap(game.find<NewCheckBox>());
    game.screenshot("rating_prompt");
    game.tap("inst_yesButton");
    game.waitFor<NewClaimRewardDialog>();
    game.wait(1);
    game.screenshot("rating_thanks");
    game.tap("inst_tryAgainBtn");
    game.wait(1);
    EXPECT_FALSE(game.find<NewClaimRewardDialog>());
    EXPECT_TRUE(LocalStorage::getRateOptOut());
    // Answering the prompt is not counted as closing it, so the count stays at the three uses of
    // back.
    EXPECT_EQ(LocalStorage::getNumRateDialogsClosed(), 3);
}

// As shipped: an unclaimed prize for rating, a second session, a player past the store's level, and a level won.
TEST(RatingPrompt, FollowsAWinAtTheNextDeal) {
    MapFixture game(15);
    const auto prize = make<msg::ClaimPrize>();
    prize->setReason(msg::ClaimPrize::PrizeReason::RATE_GAME);
    PlayerItems::setUnclaimedPrizes({prize});
    // A precondition that the fixture has to meet; without it the missing prompt at the end would
    // say nothing about the deal.
    ASSERT_GT(LocalStorage::Data["SessionCount"].toInt(), 1);

    NewMapManager::showLevelSummary();
    ASSERT_TRUE(game.waitUntil([] { return bool(NewLevelInNOutDialog::instance()); }));
    game.wait(2);
    game.tap("inst_btn_1");
    ASSERT_TRUE(game.waitUntil(&GameRoot::isGameInProgress));
    ASSERT_EQ(rig::Bot(game).playLevel(), rig::Bot::Outcome::Won);
    EXPECT_FALSE(game.find<NewRatingDialog>()) << "not over a result";
    // One dialog class serves the begin, success and other modes, so finding an instance is not
    // enough and the mode has to be read as well.
    ASSERT_TRUE(game.waitUntil([] {
        const auto dialog = NewLevelInNOutDialog::instance();
        return dialog && dialog->dialogMode() == NewLevelInNOutDialog::MODE_SUCCEED;
    }));
    game.wait(3);
    game.tap("inst_btn_2b"); // NEXT
    ASSERT_TRUE(game.waitUntil([] {
        const auto dialog = NewLevelInNOutDialog::instance();
        return dialog && dialog->dialogMode() == NewLevelInNOutDialog::MODE_BEGIN;
    }));
    game.wait(3);
    game.tap("inst_btn_1");
    // This pop-up comes up after the level is started and is dismissed by its own button before
    // the prompt is awaited.
    game.waitFor<NewChallengeInfoPopUp>();
    game.wait(1.5);
    game.tap("inst_btn");
    EXPECT_TRUE(game.waitUntil([&] { return bool(game.find<NewRatingDialog>()); }, 30));
    game.wait(1);
    game.screenshot("rating_at_the_deal");
}

} // namespace game_lib
