// A running perk or buff.
#pragma once

#include "game_lib/Prelude.h"

namespace game_lib {

class ActivePerkBuff : public Object {
public:
    double getValue() const { return -1; } // PENDING
};

} // namespace game_lib
