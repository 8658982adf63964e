// The drive counter and the fire meter.
#pragma once

#include "game_lib/Prelude.h"

namespace game_lib {

class LongDrive : public Object {
public:
    void setFireTriggerThreshold(int) {} // PENDING
};

} // namespace game_lib
