/*
 * Walks through dialogs in a running game, taps their buttons and measures what they show. The
 * tour follows one path, from the level's opening to the offers made during play, for each pair of
 * screen width and language, and at its stops takes a picture and compares the labels with their
 * buttons. The other test follows the coins and the items that one offer can use up. Between
 * offers both close what is open and wait, so that a leftover dialog isn't measured or tapped.
 */
#include "dialogs/RunningLevel.h"
#include "game_lib/board/DrawDeck.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/levelFlow/NewLevelInNOutDialog.h"
#include "game_lib/locale/LocalizedStrings.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/player/PremiumItems.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/settings/GameSettings.h"
#include "game_lib/storefront/GetTokensDialog_v2.h"
#include "game_lib/storefront/Plus5CardsDialog_v2.h"
#include "game_lib/ui/StretchableButton.h"
#include "game_lib/ui/new_dialogs/NewChallengeInfoPopUp.h"
#include "game_lib/ui/new_dialogs/RewardVideoPopup.h"
#include "game_lib/ui/new_dialogs/SimpleTextDialogBase.h"
#include "quelmar/QuelTextRendered.h"
#include "rig/Game.h"

#include <gtest/gtest.h>

namespace game_lib {
namespace {

struct Screen {
    int width;
    const char* language;
};

class DialogTour : public testing::TestWithParam<Screen> {
protected:
    // A fixture is built anew for each parameter, so each screen and language gets a game of its
    // own.
    DialogTour() : game({.width = GetParam().width, .height = 768, .language = GetParam().language}) {}

    // Waits for the dialog to settle, which the label check that follows a look also relies on.
    // Language and width in the name keep the pictures of the runs apart.
    void look(const std::string& what) {
        game.wait(1.5);
        game.screenshot(what + "_" + GetParam().language + "_" + std::to_string(GetParam().width));
    }

    // Every label of a button lies within the button, and is no wider than it.
    void expectLabelsOnTheirButtons() {
        for (const auto& button : game.findAll<StretchableButton>()) {
            const QuelTextRendered* label = button->label();
            if (!label || !label->visible)
                continue;
            // Both rectangles are in the button's own space, so its place and scale on the screen
            // don't matter. One point of overhang is allowed at the sides, and up and down the
            // label's middle may be off by a quarter of the face's height.
            const Rectangle own = button->background()->getBounds(button.get());
            const Rectangle text = label->getBounds(button.get());
            EXPECT_GE(text.left(), own.left() - 1) << button->name;
            EXPECT_LE(text.right(), own.right() + 1) << button->name;
            EXPECT_NEAR(text.center().y, own.center().y, own.height / 4) << button->name;
        }
    }

    rig::Game game;
};

INSTANTIATE_TEST_SUITE_P(Screens, DialogTour,
                         testing::Values(Screen{1024, "en-US"}, Screen{1366, "ja-JP"}, Screen{1792, "ko-KR"},
                                         Screen{1024, "zh-CN"}));

TEST_P(DialogTour, TheLevelsDialogsFitEveryScreenAndLanguage) {
    game.savePlayer(11, 500);
    game.bootIntoGame();
    ASSERT_TRUE(game.waitUntil([] { return bool(NewLevelInNOutDialog::instance()); }));
    look("level");
    expectLabelsOnTheirButtons();

    game.tap("inst_btn_1");
    const auto mission = game.waitFor<NewChallengeInfoPopUp>();
    look("mission");
    expectLabelsOnTheirButtons();
    EXPECT_FALSE(game.find("close_button"));
    game.back();
    game.wait(1);
    EXPECT_TRUE(mission->isOnStage()) << "the back key leaves a dialog without a close button";
    game.tap("inst_btn");
    const auto board = GameRoot::currentBoard();
    // Asserted, because the offer shown next belongs to a level in play.
    ASSERT_TRUE(game.waitUntil([&] { return board->Running; }));

    Plus5CardsDialog_v2::showCurrent();
    look("plus_five");
    expectLabelsOnTheirButtons();
    DialogBase::closeAll();
    game.wait(1);

    make<RewardVideoPopup>(GameSettings::LifeVideoPlacement)->show();
    look("video_offer");
    expectLabelsOnTheirButtons();
    DialogBase::closeAll();
    game.wait(1);

    SimpleTextDialogBase::show(NewDialogStyle::Popup_1, {.title = L("CONNECTION_DISRUPTED_TITLE"),
                                                         .body = L("NETCHECK_FAILED"),
                                                         .button1 = {L("FREE_LIVES"), {}},
                                                         .button2 = {L("OKAY"), {}}});
    look("generic_two");
    expectLabelsOnTheirButtons();
}

TEST(PlusFive, UsesAnOwnedOneAndWithTooFewCoinsWaitsForTheCoinStore) {
    rig::Game game;
    game.savePlayer(29, 300);
    const auto board = startRunningLevel(game, 30);
    // The helper only records a failed start and returns the board all the same, so the test has
    // to stop here itself.
    ASSERT_TRUE(board->Running);

    auto offer = Plus5CardsDialog_v2::showCurrent();
    game.wait(1.5);
    // 300 coins don't cover the offer, so this tap opens the store, and the offer takes no input
    // until the store has closed.
    game.tap("inst_button");
    ASSERT_TRUE(game.waitUntil([&] { return bool(game.find<GetTokensDialog_v2>()); }, 3));
    EXPECT_FALSE(offer->interactive) << "the offer waits for the store";
    game.wait(1);
    game.tap("close_button");
    ASSERT_TRUE(game.waitUntil([&] { return !game.find<GetTokensDialog_v2>(); }, 3));
    game.wait(0.5);
    EXPECT_TRUE(offer->interactive);
    EXPECT_EQ(PlayerItems::getTokens(), 300);
    DialogBase::closeAll();
    game.wait(1);

    // An owned item is used before coins: two become one, and the 300 coins stay. The pile is
    // counted right before the tap, so nothing drawn earlier enters the difference.
    PlayerItems::addItemToInventory(PremiumItems::ITEMID_PLUS5, 2);
    offer = Plus5CardsDialog_v2::showCurrent();
    game.wait(1.5);
    EXPECT_EQ(game.find("inst_button").as<StretchableButton>()->text(), "USE NOW");
    const int before = board->Draw->length();
    game.tap("inst_button");
    game.wait(3);
    EXPECT_EQ(board->Draw->length(), before + 4) << "five more, and one drawn";
    EXPECT_EQ(PlayerItems::getInventoryItemCount(PremiumItems::ITEMID_PLUS5), 1);
    EXPECT_EQ(PlayerItems::getTokens(), 300);
}

} // namespace
} // namespace game_lib
