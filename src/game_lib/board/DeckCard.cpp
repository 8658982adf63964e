/*
 * Hands out the powerups queued on a pile record, turns the record into a board card and trades
 * faces between records.
 */
#include "game_lib/board/DeckCard.h"

#include "game_lib/board/GameCard.h"

namespace game_lib {

int DeckCard::drawPowerup() {
    if (InsertedPowerups.empty())
        return NO_POWERUP;
    const int itemId = InsertedPowerups.front();
    InsertedPowerups.erase(InsertedPowerups.begin());
    return itemId;
}

Ref<GameCard> DeckCard::toCard() const {
    auto card = make<GameCard>(Value, Suit);
    card->Shown = Shown;
    return card;
}

// Scripted, Shown and the queued powerups stay with their place in the pile.
void DeckCard::swapFace(DeckCard& other) {
    std::swap(Value, other.Value);
    std::swap(Suit, other.Suit);
}

} // namespace game_lib
