/*
 * Decides when a draw is helped and supplies the helped card. decide keeps its probabilities in
 * DrawState between draws; takeUsefulCard and avoidRank then change faces within the pile, leaving
 * powerups at their places.
 */
#include "game_lib/board/DrawBias.h"

#include "game_lib/board/DeckCard.h"
#include "game_lib/board/DrawDeck.h"
#include "game_lib/board/GameCard.h"
#include "game_lib/settings/GameSettings.h"
#include "runtime/host/Random.h"
#include "zqf/Util.h"

#include <algorithm>

namespace game_lib {

namespace {

constexpr int LONG_DRY_RUN = 3;

// Locked cards, bonus cards and sand wedges are no reason to help.
bool wantsHelp(const Ref<GameCard>& card) {
    return !card->isLocked() && !card->isBonusCard() && card->Special_CardType != GameCard::HAZARD_SAND_WEDGE;
}

// Searches from the top down, so the useful record nearest to being drawn wins. A free powerup
// card accepts any record.
Ref<DeckCard> findUsefulRecord(const DrawDeck& pile, const CardList& freeCards) {
    for (int position = pile.length() - 1; position >= 0; --position) {
        const Ref<DeckCard> record = pile.getCardAt(position);
        for (const Ref<GameCard>& card : freeCards)
            if (wantsHelp(card) &&
                (card->Suit == GameCard::SUIT_POWERUP || GameCard::ranksAreNeighbours(card->Value, record->Value)))
                return record;
    }
    return nullptr;
}

int inventUsefulRank(const CardList& freeCards) {
    size_t index = Util::randUint(static_cast<std::uint32_t>(freeCards.size()));
    // Starts at a random card and walks on until one wants help. If none does, the walk stops
    // after one round and uses the card it has reached.
    for (size_t passed = 1; passed < freeCards.size() && !wantsHelp(freeCards[index]); ++passed)
        index = (index + 1) % freeCards.size();
    const int rank = freeCards[index]->Value + (Random::next() < 0.5 ? 1 : -1);
    // Ranks wrap around: one below the lowest gives the highest, one above the highest gives 1.
    if (rank < 1)
        return GameCard::RANKS_PER_SUIT;
    return rank > GameCard::RANKS_PER_SUIT ? 1 : rank;
}

} // namespace

// The first draw is always helped. Later ones take their chance from the table entry for the
// current dry run, or from the cards left on the board if that is higher.
bool DrawBias::decide(DrawState& state, int cardsOnBoard) {
    if (!std::exchange(state.HasDrawnFirstCard, true))
        return true;
    if (state.GuaranteedPlayableLeft > 0) {
        state.MagicDealProbs = GameSettings::MagicDealGuaranteedPlayableProbs.numbers();
        --state.GuaranteedPlayableLeft;
    }
    const int dryRun = state._numConsecutiveUnplayableCardsDrawn;
    const std::vector<double>& table = state.MagicDealProbs;
    // A dry run longer than the table uses its last entry: with three entries, a run of 5 reads
    // entry 2.
    const double chance = table.empty() ? 0 : table[std::min<size_t>(dryRun, table.size() - 1)];
    if (Random::next() >= std::max(chance, GameSettings::MagicDealEndProbs.number(cardsOnBoard)))
        return false;
    state.MagicDealProbs = dryRun > LONG_DRY_RUN ? GameSettings::MagicDealGuaranteedPlayableProbs.numbers()
                                                 : GameSettings::MagicDealUnplayableProbs.numbers();
    return true;
}

Ref<DeckCard> DrawBias::takeUsefulCard(DrawDeck& pile, const CardList& freeCards) {
    const Ref<DeckCard> useful =
        GameSettings::MagicDealPickCardFromDrawDeck ? findUsefulRecord(pile, freeCards) : nullptr;
    const Ref<DeckCard> top = pile.drawRecord();
    if (useful) {
        // Only the face moves up, so the top record keeps its own powerups and the other card goes
        // back in its stead.
        top->swapFace(*useful);
        trace("found useful card in deck: " + GameCard::toString(top->Value, top->Suit));
    } else {
        top->Value = inventUsefulRank(freeCards);
    }
    return top;
}

void DrawBias::avoidRank(DrawDeck& pile, int rank) {
    const Ref<DeckCard> top = pile.getTopCard();
    // The loop stops after the first swap, as the top then has another rank. With an empty pile it
    // never starts, so the null top is not read.
    for (int position = pile.length() - 2; position >= 0 && top->Value == rank; --position)
        if (pile.getCardAt(position)->Value != rank)
            top->swapFace(*pile.getCardAt(position));
}

} // namespace game_lib
