#pragma once

#include "game_lib/board/GameBoard.h"
#include "game_lib/ui/DialogBase.h"
#include "rig/Game.h"

#include <gtest/gtest.h>

namespace game_lib {

// Starts a level and closes whatever its start opens until play has begun, then lets the deal settle.
inline Ref<GameBoard> startRunningLevel(rig::Game& game, int levelId) {
    const auto board = game.startLevel(levelId);
    for (int tries = 0; tries < 10 && !game.waitUntil([&] { return board->Running; }, 4); ++tries)
        DialogBase::closeAll();
    EXPECT_TRUE(board->Running);
    game.wait(1.5);
    return board;
}

} // namespace game_lib
