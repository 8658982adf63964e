// One timed tournament of an event.
#pragma once

#include "game_lib/Prelude.h"

namespace game_lib {

class Tournament : public Object {
public:
    int getSecondsRemaining() const { return 0; } // PENDING
    int id = 0;                                   // PENDING
};

} // namespace game_lib
