#include "minigame21/Round.h"

#include "zqf/Util.h"

#include <numeric>

namespace minigame21 {

int Round::valueOf(int card) {
    return std::min(card % RANKS + 1, 10);
}

Round::Round() : deck(DECK_SIZE) {
    std::iota(deck.begin(), deck.end(), 0);
}

int Round::draw(Side side) {
    const auto picked = deck.begin() + zqf::Util::randUint(static_cast<std::uint32_t>(deck.size()));
    hands[side].push_back(*picked);
    deck.erase(picked);
    return hands[side].back();
}

int Round::total(Side side) const {
    return std::accumulate(hands[side].begin(), hands[side].end(), 0,
                           [](int sum, int card) { return sum + valueOf(card); });
}

bool Round::dealerDraws() const {
    return total(DEALER) <= total(PLAYER) && total(DEALER) < LIMIT;
}

Round::Outcome Round::outcome() const {
    if (isOver21(PLAYER) || isOver21(DEALER))
        return isOver21(DEALER) ? Outcome::PlayerWins : Outcome::DealerWins;
    if (total(PLAYER) == total(DEALER))
        return Outcome::Push;
    return total(PLAYER) > total(DEALER) ? Outcome::PlayerWins : Outcome::DealerWins;
}

} // namespace minigame21
