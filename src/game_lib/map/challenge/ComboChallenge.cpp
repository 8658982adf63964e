/*
 * Counts consecutive cards that pass a test and succeeds when the count reaches the target. Each
 * play is judged by qualifies, which may also look at the card beneath it; a pass adds one and a
 * miss returns the count to zero. The count before the latest move is kept for an undo, so
 * updatePrevCards must run before the count changes. updateProgress then refreshes the meter, the
 * best run and the discard shown. Once the objective is met, the count and its display stay put.
 */
#include "game_lib/map/challenge/ComboChallenge.h"

#include "game_lib/board/GameBoard.h"
#include "game_lib/board/GameCard.h"
#include "game_lib/map/challenge/ChallengeUIAsc.h"
#include "game_lib/map/challenge/ChallengeUIVariants.h"

#include <algorithm>

namespace game_lib {

namespace {

constexpr int DEFAULT_TARGET = 5;
constexpr int LOWEST_FACE = 11;

bool isRed(const GameCard& card) {
    return card.Suit == GameCard::SUIT_DIAMONDS || card.Suit == GameCard::SUIT_HEARTS;
}

bool isBlack(const GameCard& card) {
    return card.Suit == GameCard::SUIT_CLUBS || card.Suit == GameCard::SUIT_SPADES;
}

// Runs wrap between 13 and 1 whatever the deck, so on the flower deck they pass through the wild rank, where plays
// wrap below it.
constexpr int RUN_TOP = 13;

int rankBelow(int rank) {
    return rank == 1 ? RUN_TOP : rank - 1;
}

int rankAbove(int rank) {
    return rank == RUN_TOP ? 1 : rank + 1;
}

// Cards that fail this neither extend nor break a run, and undoing them must not restore an older
// count.
bool countsForRun(const GameCard& card) {
    return !card.isBonusCard() && card.getSpecial_Card() != GameCard::HAZARD_SAND_WEDGE;
}

} // namespace

// A missing, zero or negative length gives 5, and a missing qualifier gives 0, which lets every
// card pass.
ComboChallenge::ComboChallenge(const Params& params)
    : _target(param(params, 0) > 0 ? params[0] : DEFAULT_TARGET), _qualifier(param(params, 1)) {}

bool ComboChallenge::qualifies(int qualifier, const GameCard& card, const GameCard* previous) {
    switch (qualifier) {
    case QUALIFIER_RED: return isRed(card);
    case QUALIFIER_NOT_RED: return !isRed(card);
    case QUALIFIER_BLACK: return isBlack(card);
    case QUALIFIER_NOT_BLACK: return !isBlack(card);
    case QUALIFIER_DIAMONDS: return card.Suit == GameCard::SUIT_DIAMONDS;
    case QUALIFIER_NOT_DIAMONDS: return card.Suit != GameCard::SUIT_DIAMONDS;
    case QUALIFIER_HEARTS: return card.Suit == GameCard::SUIT_HEARTS;
    case QUALIFIER_NOT_HEARTS: return card.Suit != GameCard::SUIT_HEARTS;
    case QUALIFIER_CLUBS: return card.Suit == GameCard::SUIT_CLUBS;
    case QUALIFIER_NOT_CLUBS: return card.Suit != GameCard::SUIT_CLUBS;
    case QUALIFIER_SPADES: return card.Suit == GameCard::SUIT_SPADES;
    case QUALIFIER_NOT_SPADES: return card.Suit != GameCard::SUIT_SPADES;
    case QUALIFIER_FACECARDS: return card.Value >= LOWEST_FACE;
    case QUALIFIER_NOT_FACECARDS: return card.Value < LOWEST_FACE;
    // Black on red compares true with true and red on black false with false, so both pass; two of
    // one colour differ and fail. With no card beneath, this test and the two below fail, while a
    // joker beneath passes them.
    case QUALIFIER_RED_BLACK_ALTERNATING: return previous && (previous->isJoker() || isBlack(card) == isRed(*previous));
    // The wrap lets an ace follow a king: rankBelow(1) is 13.
    case QUALIFIER_ASCENDING: return previous && (previous->isJoker() || previous->Value == rankBelow(card.Value));
    case QUALIFIER_DESCENDING: return previous && (previous->isJoker() || previous->Value == rankAbove(card.Value));
    default: return true;
    }
}

void ComboChallenge::buildUI(const std::string& description) {
    if (type == ASCENDING || type == DESCENDING)
        ui = make<ChallengeUIAsc>(type, description);
    else if (type == ALTERNATE)
        ui = make<ChallengeUIAlt>(type, description);
    else
        LevelChallenge::buildUI(description);
    showProgress(0, _target);
}

void ComboChallenge::cardPlayed(GameCard* card) {
    if (met || !countsForRun(*card))
        return;
    updatePrevCards();
    const CardList& pile = board()->PlayedPile;
    // The played card is already on top of the pile, so the one it was played on is second from
    // the end.
    const GameCard* previous = pile.size() > 1 ? pile[pile.size() - 2].get() : nullptr;
    // A card that misses does not start a new run: the count goes to 0, not 1.
    _comboCount = qualifies(_qualifier, *card, previous) ? _comboCount + 1 : 0;
    updateProgress();
    if (_comboCount >= _target)
        succeed();
}

void ComboChallenge::cardDrawn(bool, GameCard*) {
    if (met)
        return;
    updatePrevCards();
    _comboCount = 0;
    updateProgress();
}

// The discard is refreshed even after success, or for a card that does not count, since the undo
// has changed it. With a run of 3 raised to 4, the undo shows 3 again; the best run stays 4.
void ComboChallenge::cardZovavezi(GameCard* card) {
    showDiscard();
    if (met || (card && !countsForRun(*card)))
        return;
    _comboCount = _previousComboCount;
    updateProgress();
}

void ComboChallenge::onDebugComplete() {
    _comboCount = _target;
    succeed();
}

// Must run before succeed, as it does nothing once met and the final count would go unshown.
void ComboChallenge::updateProgress(const GameCard* card) {
    if (met)
        return;
    showProgress(_comboCount, _target);
    _maxComboCount = std::max(_maxComboCount, _comboCount);
    showDiscard(card);
}

void ComboChallenge::showDiscard(const GameCard* card) {
    const GameCard* discard = card ? card : board()->CurrentDiscard.get();
    if (!discard)
        return;
    if (const auto strip = ui.as<ChallengeUIAsc>())
        strip->setCardValue(discard->Value);
    else if (const auto swatch = ui.as<ChallengeUIAlt>())
        swatch->setCardSuit(discard->Suit);
}

// Saves the unchanged count, so undoing the draw leaves the run as it was. The drawn card is
// passed on so that the meter shows it rather than the board's discard.
void RunChallenge::cardDrawn(bool, GameCard* card) {
    updatePrevCards();
    updateProgress(card);
}

} // namespace game_lib
