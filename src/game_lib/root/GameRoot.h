// The application's root object, and the bus on which changes to the player's state are announced.
#pragma once

#include "game_lib/Prelude.h"
#include "zqf/AppBase.h"

namespace game_lib {

class GameBoard;

class GameRoot : public AppBase {
public:
    static inline Ref<GameRoot> Singleton;

    // The board of the current or the last level.
    Ref<GameBoard> CurrentBoard() const { return nullptr; } // PENDING
    bool isStageActive() const { return true; }             // PENDING
};

} // namespace game_lib
