// The leaderboards of the platform.
#pragma once

#include "game_lib/Prelude.h"

namespace game_lib {

class GameServices {
public:
    static void submitLeaderboardScore(int, const std::string&) {} // PENDING
};

} // namespace game_lib
