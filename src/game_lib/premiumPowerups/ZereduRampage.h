// The mega powerup that clears a dozen cards.
#pragma once

#include "game_lib/Prelude.h"
#include "game_lib/premiumPowerups/MegaPowerup.h"

namespace game_lib {

class ZereduRampage : public MegaPowerup {
public:
    static void prepFireMovies() {} // PENDING
};

} // namespace game_lib
