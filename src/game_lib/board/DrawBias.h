// Tilts draws towards cards that the player can use, the more so the longer no card was played.
#pragma once

#include "game_lib/board/BoardState.h"
#include "game_lib/board/DeckCard.h"

namespace game_lib::DrawBias {

// Decides whether the coming draw is helped, and moves the tables on.
bool decide(DrawState& state, int cardsOnBoard);
// Takes the pile's top record, with a face on which one of the free cards plays. There must be a free card.
Ref<DeckCard> takeUsefulCard(DrawDeck& pile, const CardList& freeCards);
// Swaps the top card's face with the nearest of another rank, when it has this one.
void avoidRank(DrawDeck& pile, int rank);

} // namespace game_lib::DrawBias
