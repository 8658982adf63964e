// The rules of one hand of twenty-one. An ace always counts 1, and the dealer draws until it leads.
#pragma once

#include <vector>

namespace minigame21 {

// Cards are numbered by the cells of the sheet, row by row, and each column is one rank from the ace to the king.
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

    // Takes a random card of the first `cardnum` in the draw list and gives it to that side.
    int draw(Side side);
    const std::vector<int>& hand(Side side) const { return side == PLAYER ? player : pc; }
    int total(Side side) const { return side == PLAYER ? playernum : pcnum; }
    bool isOver21(Side side) const { return total(side) > LIMIT; }
    bool dealerDraws() const;
    Outcome outcome() const;

    int cardnum = DECK_SIZE;

private:
    std::vector<int> cardarr_play;
    std::vector<int> player, pc;
    int playernum = 0, pcnum = 0;
};

} // namespace minigame21
