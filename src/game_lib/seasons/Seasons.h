// The current season.
#pragma once

#include "game_lib/Prelude.h"

namespace game_lib {

class Seasons {
public:
    static void syncWithServer() {} // PENDING
};

} // namespace game_lib
