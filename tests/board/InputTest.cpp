#include "game_lib/ui/new_dialogs/SimpleTextDialogBase.h"
#include "rig/Game.h"

#include <gtest/gtest.h>

namespace game_lib {
namespace {

TEST(Input, AHeldBackKeyCountsOnce) {
    rig::Game game;
    game.savePlayer(5);
    game.bootIntoGame();
    game.wait(2);
    DialogBase::closeAll();
    game.wait(1);

    for (int repeat = 0; repeat < 2; ++repeat) {
        game.stage().keyDown(keys::BACK, 0);
        game.wait(1);
        EXPECT_TRUE(SimpleTextDialogBase::isOpen());
    }
    game.stage().keyUp(keys::BACK, 0);
    game.back();
    game.wait(1);
    EXPECT_FALSE(SimpleTextDialogBase::isOpen());
}

} // namespace
} // namespace game_lib
