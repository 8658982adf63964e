// The store bar at the bottom of a level.
#pragma once

#include "game_lib/Prelude.h"
#include "game_lib/storefront/StoreInLevelBase.h"

namespace game_lib {

class StoreInLevelBottom_v2 : public StoreInLevelBase {
public:
    StoreInLevelBottom_v2() {} // PENDING
};

} // namespace game_lib
