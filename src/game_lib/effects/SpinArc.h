// A card's spinning flight.
#pragma once

#include "game_lib/Prelude.h"
#include "game_lib/board/DrawDeck.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/board/GameCard.h"

namespace game_lib {

class SpinArc {
public:
    static void spinArcToDiscard(GameCard* card, GameBoard* board, int index, double, double, bool second,
                                 const Ref<QuelEmitter>& = {}) {
        card->setDiscarded(true, second), card->setRotation(0),
            board->setVisibleDiscard(card, index, second); // PENDING
    }
    static bool stopSpinArc(GameCard*) { return false; } // PENDING
    static void reset() {}                               // PENDING
};

} // namespace game_lib
