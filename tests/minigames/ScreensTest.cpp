// Every minigame screen in each language, on a 4:3 and a 16:9 screen.
#include "rig/Game.h"
#include "runtime/text/TextField.h"
#include "shell/DailyCheckIn.h"
#include "shell/zidezaridi.h"

#include <gtest/gtest.h>

using namespace shell;

namespace {

struct Shape {
    const char* language;
    int width;
    int height;
};

class Screens : public testing::TestWithParam<Shape> {
protected:
    // The player is saved before the boot, so that the game starts from that save. The hub is
    // added afterwards and gets a second to appear.
    Screens() : game({.width = GetParam().width, .height = GetParam().height, .language = GetParam().language}) {
        game.savePlayer(3, 3000);
        game.bootIntoGame();
        game.root->maxlev = 2;
        game.root->add_game();
        game.wait(1);
    }

    // Looks at the screen, and finds each text of the screen that runs past its box.
    void look(const std::string& name, DisplayObject* screen) {
        game.screenshot(fmt::format("{}_{}x{}_{}", GetParam().language, GetParam().width, GetParam().height, name));
        for (const Ref<TextField>& field : game.findAll<TextField>()) {
            // Climbs the parents until it meets the screen. A field whose chain ends in null
            // belongs to something else and is not judged.
            const DisplayObject* ancestor = field.get();
            while (ancestor && ancestor != screen)
                ancestor = ancestor->parent();
            if (ancestor) {
                // A text field can scroll sideways by the amount its text exceeds its width, so 0
                // means that the text fits.
                EXPECT_EQ(field->maxScrollH(), 0) << name << ": \"" << field->text() << "\" is cut";
            }
        }
    }

    rig::Game game;
};

TEST_P(Screens, ShowEveryTextWhole) {
    const Ref<zidezaridi> hub = zidezaridi::me;
    // Stops here if no hub was created, since the steps below depend on it.
    ASSERT_TRUE(hub);
    look("wheel", hub.get());
    // A control to tap and the name for its picture. The steps build on one another, so their
    // order matters; an empty name is a tap that is not looked at.
    const std::pair<const char*, const char*> steps[] = {
        {"game2", "gomoku_menu"}, {"btRenJi", "gomoku"}, {"game3", "merge_title"},     {"play_btn", "merge"},
        {"game4", "twenty_one"},  {"btn5", ""},          {"btn4", "twenty_one_dealt"}, {"btn3", ""}};
    for (const auto& [control, name] : steps) {
        game.tap(control);
        game.wait(1.2);
        if (*name)
            look(name, hub.get());
    }
    // Gives the round time to finish before its result is looked at.
    game.wait(6);
    look("twenty_one_settled", hub.get());
    game.tap("close2");
    game.wait(1);
    // The one that opened at the start of play may still be there, under the hub.
    for (const auto& earlier : game.findAll<DailyCheckIn>())
        earlier->destroy();
    game.root->checkDailyCheckIn(true);
    const auto checkIn = game.waitFor<DailyCheckIn>();
    game.wait(1);
    look("check_in", checkIn.get());
}

INSTANTIATE_TEST_SUITE_P(Languages, Screens,
                         testing::Values(Shape{"en-US", 1024, 768}, Shape{"en-US", 1920, 1080},
                                         Shape{"ja-JP", 1024, 768}, Shape{"ja-JP", 1920, 1080},
                                         Shape{"zh-CN", 1024, 768}, Shape{"zh-CN", 1920, 1080},
                                         Shape{"ko-KR", 1024, 768}, Shape{"ko-KR", 1366, 768}),
                         [](const auto& info) {
                             // Test names may hold letters, digits and underscores, so the hyphen
                             // of "en-US" is cut off with the region. The width keeps the names of
                             // one language apart.
                             return fmt::format("{}_{}", std::string(info.param.language).substr(0, 2),
                                                info.param.width);
                         });

} // namespace
