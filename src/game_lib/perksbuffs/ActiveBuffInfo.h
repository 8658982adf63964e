// A running buff, as the player's state keeps it.
#pragma once

#include "game_lib/Prelude.h"

namespace game_lib {

struct ActiveBuffInfo {
    int buffID = 0;
    Date buffStartDate;
    Date buffEndDate;
};

} // namespace game_lib
