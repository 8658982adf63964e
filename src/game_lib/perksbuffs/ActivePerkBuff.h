// A running perk or buff.
#pragma once

#include "game_lib/Prelude.h"

namespace game_lib {

class ActivePerkBuff : public Object {
public:
    bool isActive() const { return false; } // PENDING
    double getValue() const { return -1; }  // PENDING
    int getID() const { return 0; }         // PENDING
    int getType() const { return 0; }       // PENDING
};

} // namespace game_lib
