/*
 * Scores a hit on a tableau card and sends the card on its way, with a separate route for bonus
 * cards, which leave the board without being scored here. Both discard routes go through
 * discardIndexFor, and where a hit is scored, that happens before the card is given its discard
 * place. The remaining methods remember the last card and keep the list of crabgrass cards, and
 * exploding one of those can infect the tableau cards around it.
 */
#include "game_lib/board/GameBoard.h"

#include "game_lib/analytics/MiniLog.h"
#include "game_lib/assets/Particles.h"
#include "game_lib/audio/SoundEffects.h"
#include "game_lib/board/CrabgrassSpread.h"
#include "game_lib/board/GameCard.h"
#include "game_lib/board/Scoring.h"
#include "game_lib/effects/FloatingScore.h"
#include "game_lib/effects/Shake.h"
#include "game_lib/effects/SpinArc.h"
#include "game_lib/hud/HUDContainer.h"
#include "game_lib/hud/LongDrive.h"
#include "game_lib/hud/ScoreDisplay.h"
#include "game_lib/map/challenge/LevelChallenge.h"
#include "game_lib/powerups/BonusCard.h"
#include "game_lib/special_cards/Special_Card.h"
#include "runtime/host/Random.h"
#include "zqf/Util.h"

namespace game_lib {

namespace {

constexpr double FLOATING_SCORE_RISE = 70;
constexpr double INFECTION_BURST_TIME = 0.3;

bool tryToInfect(GameCard& card) {
    // One roll serves both tests, so cloning is a slice of the infection chance and not an extra
    // one. With chances of 0.5 and 0.2, a roll of 0.7 does nothing, 0.4 makes the card rough and
    // 0.1 may turn it into crabgrass.
    const double roll = Random::next();
    if (roll > Special_Card::CRABGRASS_INFECT_ROUGH_CHANCE || !card.hasRank() ||
        card.Special_CardType != GameCard::HAZARD_NONE)
        return false;
    // A covered, locked or face-down card does not escape on a low roll: it falls through to
    // rough.
    if (roll <= Special_Card::CRABGRASS_INFECT_CLONE_CHANCE && card.CoverCount == 0 && !card.isLocked() &&
        !card.Facedown)
        Special_Card::convertCardToCrabgrass(&card);
    else
        card.Special_CardType = GameCard::HAZARD_ROUGH;
    card.setCardImage();
    return true;
}

} // namespace

int GameBoard::applyCardHit(GameCard* card) {
    SoundEffects::playRandomCardHit();
    // All three awards are worked out before the score, the drive or the challenge changes, so
    // none of them sees the effects of this hit.
    const int tableauPoints = Scoring::getClearTableauPoints();
    const int stackPoints = Scoring::getClearStackPoints(card);
    const int shotPoints = Scoring::getShotPoints(card);
    const double floatY = card->y() - FLOATING_SCORE_RISE;
    if (tableauPoints != 0)
        Score->addPoints(tableauPoints);
    if (stackPoints != 0) {
        Score->addPoints(stackPoints);
        FloatingScore::add(stackPoints, FloatingScore::FLOATING_SCORE_CLEAR_STACK, CardStage, card->x(), floatY);
    }
    Score->addPoints(shotPoints);
    FloatingScore::add(shotPoints, FloatingScore::FLOATING_SCORE_CLEAR_CARD, CardStage, card->x(), floatY);

    Longdrive->addDrive();
    if (fireMode())
        Shake::shake(NewHUD, Util::randNumber(PI));
    if (Levelchallenge)
        Levelchallenge->cardHit(card);
    // Added up as double, where three ints cannot overflow, and converted once at the end.
    return toInt(static_cast<double>(shotPoints) + stackPoints + tableauPoints);
}

int GameBoard::discardIndexFor(GameCard* card, bool second) {
    // A sand wedge never reaches setDiscard, so playing one takes no place in the discard.
    return card->Special_CardType == GameCard::HAZARD_SAND_WEDGE ? NO_DISCARD : setDiscard(card, second);
}

void GameBoard::sendToDiscard(GameCard* card, bool second, bool hit) {
    if (hit)
        applyCardHit(card);
    const int index = discardIndexFor(card, second);
    SpinArc::spinArcToDiscard(card, this, index, discardX(second), DECK_Y, second, SpinArc::ignite(card, this));
}

void GameBoard::sendToDiscardSpecial_Card(GameCard* card, bool second) {
    applyCardHit(card);
    Special_Card::sendToDiscard(card, this, discardIndexFor(card, second), discardX(second), DECK_Y, second);
}

void GameBoard::playBonusCard(GameCard* card) {
    Minilog->playBonusCard(card);
    removeCard(card);
    BonusCard::playBonusCard(card);
}

void GameBoard::setLastCard(GameCard* card) {
    LastCard = card;
    LastCardClone = GameCard::cloneCard(card);
    // A hazard card starts a fresh unlock record, a plain card drops the record, and null leaves
    // it as it was.
    if (card && card->Special_CardType != GameCard::HAZARD_NONE)
        LastCardSpecial_CardUnlocks.emplace();
    else if (card)
        LastCardSpecial_CardUnlocks.reset();
}

void GameBoard::addCrabgrassCard(GameCard* card) {
    CrabgrassCards.push_back(card);
}

void GameBoard::removeCrabgrassCard(GameCard* card) {
    Util::arrayRemove(CrabgrassCards, card);
}

void GameBoard::explodeCrabgrassCard(GameCard* card) {
    if (!card)
        return;
    CardList candidates = tableauCards();
    std::erase_if(candidates, [card](const Ref<GameCard>& other) {
        // A card exactly at the radius is already out of reach.
        return other == card || Point::distance(other->position(), card->position()) >= Special_Card::CRABGRASS_RADIUS;
    });
    CrabgrassSpread::spread(static_cast<int>(candidates.size()), Special_Card::CRABGRASS_MAX_INFECT_CARDS,
                            [&](int index) {
                                GameCard& candidate = *candidates[index];
                                if (!tryToInfect(candidate))
                                    return false;
                                startBurst(Particles::SandConfig, candidate.position(), INFECTION_BURST_TIME);
                                return true;
                            });
}

} // namespace game_lib
