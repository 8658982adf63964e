#include "game_lib/board/GameBoard.h"
#include "game_lib/levelFlow/NewLevelInNOutDialog.h"
#include "game_lib/locale/LocalizedStrings.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/settings/GameSettings.h"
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
    DialogTour() : game({.width = GetParam().width, .height = 768, .language = GetParam().language}) {}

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

    SimpleTextDialogBase::show(NewDialogStyle::Popup_1, {.title = L("VIDEO_LIVES_TITLE_SINGULAR"),
                                                         .body = L("MISSION_DESC_2"),
                                                         .button1 = {L("FREE_LIVES"), {}},
                                                         .button2 = {L("OKAY"), {}}});
    look("generic_two");
    expectLabelsOnTheirButtons();
}

} // namespace
} // namespace game_lib
