// The level clock.
#pragma once

#include "game_lib/Prelude.h"

namespace game_lib {

class TimerDisplay : public Object {
public:
    bool Untimed = false; // PENDING
};

} // namespace game_lib
