/*
 * Finds the free cards that a moving shape touches and clears them. scan asks the subclass through
 * reaches and hands each match to its hitCard, which is expected to break the card open first and
 * clear it after. SafeCards carries over between scans.
 */
#include "game_lib/powerups/CardSweep.h"

#include "game_lib/board/GameBoard.h"
#include "game_lib/effects/SpinArc.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/special_cards/Special_Card.h"
#include "zqf/AppBase.h"

namespace game_lib {

namespace {

constexpr double THROW_DISTANCE = 300;

} // namespace

// MaxRadius reads board, so board has to stay declared before it.
CardSweep::CardSweep(GameCard* card, double radius, int perkType)
    : board(GameRoot::currentBoard()), Card(card), MaxRadius(radius * board->getPerkBuffFactor(perkType)) {}

void CardSweep::scan() {
    for (const Ref<GameCard>& target : board->tableauCards())
        if (!target->IsPlayed && target->CoverCount == 0 && reaches(*target) &&
            std::find(SafeCards.begin(), SafeCards.end(), target) == SafeCards.end())
            hitCard(target);
}

bool CardSweep::breakThrough(GameCard* target) {
    // The lock is tested first, so a locked card's hazard is not played.
    return !target->isLocked() && Special_Card::playSpecial_Card(target, Card);
}

bool CardSweep::breakThroughOneLayer(GameCard* target) {
    SafeCards.insert(SafeCards.end(), target->Covering.begin(), target->Covering.end());
    if (breakThrough(target))
        return true;
    // Otherwise the next scan would hit the same card again.
    SafeCards.push_back(target);
    return false;
}

void CardSweep::clear(GameCard* target, std::optional<double> fromX) {
    if (target->isBonusCard())
        return board->playBonusCard(target);
    board->helperPlayCard(target);
    if (!fromX)
        return SpinArc::spinArcRandom(target, board);
    // From 400, a card at 500 heads for 800 and one at 300 for 0; equal positions go left.
    const double x = target->x();
    SpinArc::arcTo(target, board, x > *fromX ? x + THROW_DISTANCE : x - THROW_DISTANCE, AppBase::ScreenHeight);
}

} // namespace game_lib
