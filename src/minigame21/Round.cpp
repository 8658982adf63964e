/*
 * Keeps the draw list, both hands and their running totals for one hand of twenty-one; each draw
 * updates them together, and the dealer's choice and the outcome are read from the totals alone.
 */
#include "minigame21/Round.h"

#include "zqf/Util.h"

#include <numeric>

namespace minigame21 {

int Round::valueOf(int card) {
    // Card 12 is the last of its row and gives 13, capped to 10; card 13 starts the next row and
    // gives 1.
    return std::min(card % RANKS + 1, 10);
}

Round::Round() : cardarr_play(DECK_SIZE) {
    std::iota(cardarr_play.begin(), cardarr_play.end(), 0);
}

int Round::draw(Side side) {
    const auto picked = cardarr_play.begin() + zqf::Util::randUint(static_cast<std::uint32_t>(cardnum));
    const int card = *picked;
    cardarr_play.erase(picked);
    --cardnum;
    (side == PLAYER ? player : pc).push_back(card);
    (side == PLAYER ? playernum : pcnum) += valueOf(card);
    return card;
}

bool Round::dealerDraws() const {
    return pcnum <= playernum && pcnum < LIMIT;
}

Round::Outcome Round::outcome() const {
    if (isOver21(PLAYER) || isOver21(DEALER))
        return isOver21(DEALER) ? Outcome::PlayerWins : Outcome::DealerWins;
    if (playernum == pcnum)
        return Outcome::Push;
    return playernum > pcnum ? Outcome::PlayerWins : Outcome::DealerWins;
}

} // namespace minigame21
