// Blows a card off the screen.
#pragma once

#include "game_lib/Prelude.h"
#include "game_lib/board/GameCard.h"

namespace game_lib {

class BlowAway {
public:
    static void blowAway(GameCard* card, double) { card->removeFromParent(); } // PENDING
};

} // namespace game_lib
