// Prepares a limited draw pile for a tableau, and hides the level's powerups in it.
#pragma once

#include "game_lib/board/DrawDeck.h"

namespace game_lib::PileBuilder {

// `fresh` is what is left of the deck from which a later tableau was dealt.
void replaceWith(DrawDeck& pile, const DrawDeck& fresh, bool carryOver);
// Adds cards underneath; with none to add, the pile keeps its size and powerups and takes new faces.
void refresh(DrawDeck& pile, DrawDeck& fresh, int cardsToAdd);
void hidePowerups(DrawDeck& pile, const std::vector<int>& itemIds);

} // namespace game_lib::PileBuilder
