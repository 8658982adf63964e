// A card of the draw pile: a plain record that becomes a GameCard when it leaves the pile.
#pragma once

#include "game_lib/Prelude.h"

namespace game_lib {

class GameCard;

class DeckCard : public Object {
public:
    static constexpr int NO_POWERUP = -1;

    DeckCard(int value, int suit, bool shown = false, std::vector<int> powerups = {})
        : Value(value), Suit(suit), Shown(shown), InsertedPowerups(std::move(powerups)) {}

    int numInsertedPowerups() const { return static_cast<int>(InsertedPowerups.size()); }
    // Takes the first item id off the queue.
    int drawPowerup();
    void addDrawPowerup(int itemId) { InsertedPowerups.push_back(itemId); }
    // The queue stays behind.
    Ref<GameCard> toCard() const;
    // The draw bias leaves such a card as it lies.
    bool isFixed() const { return Shown || Scripted; }
    void swapFace(DeckCard& other);

    int Value;
    int Suit;
    bool Shown;
    bool Scripted = false;
    // Handed out before the card itself.
    std::vector<int> InsertedPowerups;
};

} // namespace game_lib
