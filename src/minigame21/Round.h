// The rules of one round of twenty-one. An ace always counts 1, and the dealer draws until it leads.
#pragma once

#include <vector>

namespace minigame21 {

// Cards are numbered suit by suit, from the ace to the king.
class Round {
public:
    static constexpr int DECK_SIZE = 51;
    static constexpr int RANKS = 13;
    static constexpr int LIMIT = 21;

    enum Side { PLAYER, DEALER };
    // In the order of the banner's frames.
    enum class Outcome { PlayerWins = 1, DealerWins, Push };

    static int valueOf(int card);

    Round();

    // Moves a random card of the deck to that side's hand, and gives it.
    int draw(Side side);
    const std::vector<int>& hand(Side side) const { return hands[side]; }
    int total(Side side) const;
    bool isOver21(Side side) const { return total(side) > LIMIT; }
    bool dealerDraws() const;
    Outcome outcome() const;

private:
    std::vector<int> deck;
    std::vector<int> hands[2];
};

} // namespace minigame21
