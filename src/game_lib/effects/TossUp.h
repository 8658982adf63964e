// Tosses a card off the board.
#pragma once

#include "game_lib/Prelude.h"
#include "game_lib/board/GameCard.h"

namespace game_lib {

class TossUp {
public:
    static void tossUp(GameCard* card, double, double) { card->removeFromParent(); } // PENDING
};

} // namespace game_lib
