// Records the result of a game.
#pragma once

#include "game_lib/Prelude.h"

namespace game_lib {

class GameBoard;

class EndGameManager {
public:
    static void sendEndGameMessage(GameBoard*) {} // PENDING
};

} // namespace game_lib
