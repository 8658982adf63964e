// Turns a card over between the draw pile and a discard pile.
#pragma once

#include "game_lib/Prelude.h"
#include "game_lib/board/DrawDeck.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/board/GameCard.h"
#include "zqf/TimeMan.h"

namespace game_lib {

class DeckCard;

class FlipToDiscard {
public:
    static void flipCardToDiscard(GameCard* card, GameBoard* board, int index, double, double, bool second = false,
                                  bool atMiddle = false) {
        TimeMan::callAfter(closure(card,
                                   [=] { // PENDING
                                       card->alpha = 1, board->setVisibleDiscard(card, index, second, atMiddle),
                                       board->onDrawComplete();
                                   }),
                           0.3);
    }
    static void flipCardToDraw(GameCard* card, GameBoard* board, int, double, double, bool = false) {
        board->Draw->addTopCard(make<DeckCard>(card->Value, card->Suit, true)),
            board->setDrawClickable(true); // PENDING
    }
};

} // namespace game_lib
