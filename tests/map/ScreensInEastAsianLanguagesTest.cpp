// The screens of the road from the map into a level and back, in the languages whose texts are widest for their
// length, and at both screen shapes. Every text drawn on the way must fit its box.
#include "MapFixture.h"

#include "game_lib/board/GameBoard.h"
#include "game_lib/levelFlow/LevelFailScreen2.h"
#include "game_lib/levelFlow/LevelFailUpsell_v2.h"
#include "game_lib/levelFlow/NewLevelInNOutDialog.h"
#include "game_lib/map/MapWorlds.h"
#include "game_lib/map/NewWorldLockedScreen.h"
#include "game_lib/map/NewWorldPickerDialog.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/storefront/GetMoreLives.h"
#include "rig/Bot.h"
#include "runtime/text/TextField.h"
#include "zqf/TimeSync.h"

#include <gtest/gtest.h>
#include <set>

namespace game_lib {
namespace {

// One run of the road: the language that the game starts in and the size of its screen.
struct Shape {
    const char* language;
    int width;
    int height;
};

// GoogleTest accepts only letters, digits and underscores in these names, so the hyphen is
// dropped: "ko-KR" at 1024 by 768 becomes koKR_1024x768. The screenshots are named the same way.
std::string nameOf(const testing::TestParamInfo<Shape>& info) {
    std::string language = info.param.language;
    std::erase(language, '-');
    return fmt::format("{}_{}x{}", language, info.param.width, info.param.height);
}

// While the game draws, an observer puts every text that overflows its box into a set, and look()
// turns that set into failures and empties it. A text is therefore charged to the first look()
// after it was drawn, even if it belonged to a screen passed on the way. A new step should end in
// a look(), or its findings go to the next screen or are lost at the end.
class RoadScreens : public testing::TestWithParam<Shape> {
protected:
    RoadScreens()
        : game(LEVELS_WON, {.width = GetParam().width, .height = GetParam().height, .language = GetParam().language}) {
        // Set in the constructor's body, when both game and clipped already exist. Texts drawn
        // while the fixture itself starts up are not observed.
        TextField::DrawnFieldObserver = [this](const TextField& field) {
            // An empty field has nothing to cut off, and a field that sizes itself has no fixed
            // box to overflow.
            if (field.text().empty() || field.autoSize() != TextFieldAutoSize::None)
                return;
            // A text that fits has a horizontal scroll range of 0 and a vertical one of 1, the
            // first line. A vertical range of 3 thus means two lines too many.
            if (field.maxScrollH() > 0 || field.maxScrollV() > 1)
                clipped.insert(fmt::format("\"{}\": {} points too wide, {} lines too many", field.text(),
                                           field.maxScrollH(), field.maxScrollV() - 1));
        };
    }
    // The observer holds this fixture's address and clipped is destroyed before game, so it must
    // be gone before either member is.
    ~RoadScreens() override { TextField::DrawnFieldObserver = nullptr; }

    void look(const std::string& screen) {
        // nameOf reads only the parameter, so the index given here can be 0.
        game.screenshot(fmt::format("road-{}-{}", nameOf({GetParam(), 0}), screen));
        for (const std::string& text : clipped)
            ADD_FAILURE() << "on " << screen << " the player cannot read all of " << text;
        clipped.clear();
    }

    // A missed wait is recorded as a failure but does not end the test, and the result may then be
    // null or a dialog of another mode. The pause afterwards lets the dialog settle before it is
    // tapped or looked at.
    Ref<NewLevelInNOutDialog> awaitDialog(int mode) {
        EXPECT_TRUE(game.waitUntil(
            [&] { return NewLevelInNOutDialog::instance() && NewLevelInNOutDialog::instance()->dialogMode() == mode; },
            30))
            << "no level dialog of mode " << mode;
        game.wait(2.5);
        return NewLevelInNOutDialog::instance();
    }

    // The result's look needs a win, and a deal may end short of the objective: such a deal is retried.
    void winTheLevel() {
        for (int attempt = 0; attempt < 4; ++attempt) {
            // Kept so that the wait after RETRY can tell the new deal from the lost one, which may
            // still be current for a while.
            const Ref<GameBoard> board = GameRoot::currentBoard();
            const auto outcome = rig::Bot(game).playLevel();
            if (outcome == rig::Bot::Outcome::Won)
                return;
            // A fatal assertion leaves only this helper, which is why the test asks
            // HasFatalFailure() after calling it.
            ASSERT_EQ(outcome, rig::Bot::Outcome::Lost);
            awaitDialog(NewLevelInNOutDialog::MODE_FAIL);
            game.tap("inst_btn_2b"); // RETRY
            ASSERT_TRUE(game.waitUntil([&] { return GameRoot::currentBoard() && GameRoot::currentBoard() != board; }));
        }
        FAIL() << "four deals lost";
    }

    void closeDialogs() {
        DialogBase::closeAll();
        NewMapManager::closeLevelSummary();
        game.wait(1.5);
    }

    // The player stands at the first level of the second world.
    static constexpr int LEVELS_WON = 15;
    // With two objective lines.
    static constexpr int LEVEL_WITHOUT_LESSON = 12;
    // Four minutes and 59 seconds, in the milliseconds of the server's clock to which it is added.
    static constexpr double NEXT_LIFE_MS = 299'000;

    MapFixture game;
    std::set<std::string> clipped;
};

// Walks one game through the screens in an order where each step builds on the last. State changed
// to bring up one screen, such as the star gate or the lives, is put back before the next.
TEST_P(RoadScreens, FitEveryTextOnTheMapInTheLevelDialogsAndTheStores) {
    look("map");

    game.map->setMapScrollY(0);
    game.pull(200);
    // The banner shows only during the pull. This is long enough for it to appear and too short
    // for the world to change, which happens about 1.2 s after the pull passes the top.
    game.wait(0.9);
    look("map_banner");
    game.letGo();
    game.wait(2);

    game.tap("worldMap");
    ASSERT_TRUE(game.waitUntil([] { return bool(NewWorldPickerDialog::instance()); }));
    game.wait(1.5);
    look("picker");
    closeDialogs();

    // Puts a gate on level 16, the player's next, so that tapping its flag opens the locked
    // screen. It is set back to 0 below, and each change is followed by an update of the map.
    MapWorlds::getLevelByID(LEVELS_WON + 1)->setUnlockStars(42);
    NewMapManager::update();
    game.map->centerMapToPlayer();
    game.wait(1.5);
    game.tap(game.flagOf(LEVELS_WON + 1));
    game.waitFor<NewWorldLockedScreen>();
    game.wait(1);
    look("star_gate");
    closeDialogs();
    MapWorlds::getLevelByID(LEVELS_WON + 1)->setUnlockStars(0);
    NewMapManager::update();

    // Without lives, the begin dialog's button leads to the store instead of the level. The lives
    // are given back afterwards, as the levels below have to start.
    PlayerItems::setLives(0);
    PlayerItems::setTimeNextLife(Date{GameRoot::ServerTime->currentTime() + NEXT_LIFE_MS});
    NewMapManager::showLevelSummary(MapWorlds::getLevelByID(2));
    awaitDialog(NewLevelInNOutDialog::MODE_BEGIN);
    game.tap("inst_btn_1");
    game.waitFor<GetMoreLives>();
    game.wait(1.5);
    look("lives_store");
    closeDialogs();
    PlayerItems::setLives(5);

    NewMapManager::showLevelSummary(MapWorlds::getLevelByID(LEVEL_WITHOUT_LESSON));
    awaitDialog(NewLevelInNOutDialog::MODE_BEGIN);
    look("begin");
    game.playFromLevelDialog();
    game.back();
    awaitDialog(NewLevelInNOutDialog::MODE_PAUSE);
    look("pause");
    game.tap("inst_btn_2b"); // RESUME
    game.wait(1);
    winTheLevel();
    ASSERT_FALSE(HasFatalFailure());
    awaitDialog(NewLevelInNOutDialog::MODE_SUCCEED);
    game.wait(2);
    look("result");

    game.startLevel(3);
    game.wait(3);
    DialogBase::closeAll();
    rig::Bot(game).drawUntilOutOfCards();
    ASSERT_TRUE(LevelFailUpsell_v2::showing());
    game.wait(2);
    look("out_of_cards");
    // Declines the offer, which brings up the bar.
    game.back();
    game.waitFor<LevelFailScreen2>();
    game.wait(3);
    look("out_of_cards_bar");
}

// Korean runs at the narrowest and the widest shape, Chinese and Japanese at the one between.
INSTANTIATE_TEST_SUITE_P(EastAsian, RoadScreens,
                         testing::Values(Shape{"ko-KR", 1024, 768}, Shape{"ko-KR", 2520, 1080},
                                         Shape{"zh-CN", 1920, 1080}, Shape{"ja-JP", 1920, 1080}),
                         nameOf);

} // namespace
} // namespace game_lib
