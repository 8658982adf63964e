// Turns a card over where it lies.
#pragma once

#include "game_lib/Prelude.h"
#include "game_lib/board/GameCard.h"

namespace game_lib {

class FlipOver {
public:
    static void flipCard(GameCard* card) { card->Facedown = !card->Facedown, card->setCardImage(); } // PENDING
};

} // namespace game_lib
