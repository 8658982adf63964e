// The score of the level in play.
#pragma once

#include "game_lib/Prelude.h"

namespace game_lib {

class ScoreDisplay : public Object {
public:
    static std::array<int, 4> getChecksum(int /*score*/) { return {}; } // PENDING
};

} // namespace game_lib
