#include "rig/Game.h"

#include <gtest/gtest.h>

namespace game_lib {
namespace {

TEST(Input, AHeldBackKeyCountsOnce) {
    rig::Game game;
    game.load();
    // The platform prevents the default of each press that it takes.
    const auto pressIsTaken = [&game] { return !game.stage().keyDown(keys::BACK, 0); };
    EXPECT_TRUE(pressIsTaken());
    EXPECT_FALSE(pressIsTaken());
    game.stage().keyUp(keys::BACK, 0);
    EXPECT_TRUE(pressIsTaken());
}

} // namespace
} // namespace game_lib
