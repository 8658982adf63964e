// Places the bonus cards of a tableau, and plays them.
#pragma once

#include "game_lib/Prelude.h"

namespace game_lib {

class BonusCard {
public:
    static void init() {} // PENDING
};

} // namespace game_lib
