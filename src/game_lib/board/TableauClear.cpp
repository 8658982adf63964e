/*
 * Takes cards off the tableau, puts them back for an undo, and moves the game on once none are
 * left. removeCard ends in checkBoardClear, which schedules cleared for the next frame when the
 * count reaches zero. From there the path leads to the end of the level or, after a pause, to
 * nextBoard, directly or through leave52CardTableau. CardsOnBoard, CoverCount and IsPlayed must
 * stay in step, since they decide which cards are free and when the tableau is over. The delayed
 * steps check GameOver again, because the game may end while they wait.
 */
#include "game_lib/board/GameBoard.h"

#include "game_lib/analytics/MiniLog.h"
#include "game_lib/assets/Particles.h"
#include "game_lib/audio/SoundEffects.h"
#include "game_lib/board/DrawDeck.h"
#include "game_lib/board/GameCard.h"
#include "game_lib/collections/Collections.h"
#include "game_lib/effects/ConvertCard.h"
#include "game_lib/effects/FlipOver.h"
#include "game_lib/flawless/FlawlessMode.h"
#include "game_lib/hud/GreatShotMeter.h"
#include "game_lib/hud/HUDContainer.h"
#include "game_lib/hud/HudStarMeter.h"
#include "game_lib/hud/PauseHUD.h"
#include "game_lib/hud/TimerDisplay.h"
#include "game_lib/map/LevelDescriptor.h"
#include "game_lib/map/challenge/LevelChallenge.h"
#include "game_lib/powerups/Powerups.h"
#include "game_lib/premiumPowerups/ItemInfoDialog.h"
#include "game_lib/settings/GameSettings.h"
#include "game_lib/storefront/StoreInLevelBase.h"
#include "game_lib/tutorial/TutorialCardPointer.h"
#include "quelmar/QuelRect.h"
#include "runtime/core/Timer.h"
#include "zqf/AppBase.h"
#include "zqf/SeededRand.h"
#include "zqf/TimeMan.h"
#include "zqf/easing/GenericEaser.h"

#include <algorithm>

namespace game_lib {

namespace {

constexpr double LEFTOVER_REMOVAL_DELAY = 0.05;
constexpr double LEFTOVER_BURST_TIME = 0.3;
constexpr double DISCARD_FALL_TIME = 0.2;
constexpr double TABLEAU_PAUSE = 1;

// `round` counts from 0: 10 seconds after the first tableau, 8 after the second, and nothing from
// the sixth on, where the caller skips results of 0 or less.
int timeBonusAfter(int round) {
    return 10 - 2 * round;
}

} // namespace

// Setting IsPlayed first makes a second call for the same card harmless; without that, the count
// and the cover counts would drop twice.
void GameBoard::removeCard(GameCard* card) {
    ConvertCard::stopConvert(card);
    if (std::exchange(card->IsPlayed, true))
        return;
    setCardClickable(card, false);
    removeCrabgrassCard(card);
    --CardsOnBoard;
    CardHolder->removeChild(card);
    // A card is freed when the last one on top of it goes. Under two cards its count goes 2, 1, 0,
    // and it turns clickable at 0 unless it is locked or already played.
    for (const Ref<GameCard>& below : card->Covering)
        if (--below->CoverCount == 0 && !below->isLocked() && !below->IsPlayed)
            setCardClickable(below);
    Minilog->removeCard(card);
    checkBoardClear();
}

// Reverses removeCard for a card that an undo brings back. CoverCount rises even on cards already
// played, matching the decrement in removeCard, but just those still in play are blocked and
// turned face down again.
void GameBoard::replaceCard(GameCard* card) {
    card->IsPlayed = false;
    card->setCardImage();
    if (card->Special_CardType == GameCard::HAZARD_CRABGRASS)
        addCrabgrassCard(card);
    // Jokers are put back without being counted as tableau cards. Other cards are listed as free
    // at once, although flyBackToTableau makes them clickable only on landing.
    if (!card->isJoker()) {
        ClickableCards.push_back(card);
        ++CardsOnBoard;
    }
    CardHolder->addChild(card);
    for (const Ref<GameCard>& below : card->Covering) {
        ++below->CoverCount;
        if (below->IsPlayed)
            continue;
        setCardClickable(below, false);
        if (below->StartedFacedown && !below->Facedown)
            FlipOver::flipCard(below);
    }
}

void GameBoard::checkBoardClear() {
    if (GameOver)
        return;
    if (CardsOnBoard == 0) {
        // Waiting for the next frame lets the move that removed the last card finish before the
        // tableau is closed.
        TimeMan::callAfterNextFrame(method(this, &GameBoard::cleared));
        FlawlessMode::setActive(false, false);
        return;
    }
    hitLeftoverBonusCard();
    if (TimeKeeper->getSecondsRemaining() > 0)
        FlawlessMode::setActive(true);
}

// When nothing but bonus cards remains, one is blown up and removed after a short delay. That
// removal calls checkBoardClear, which comes back here for the next one, so the leftovers go one
// by one until the count is 0.
void GameBoard::hitLeftoverBonusCard() {
    const auto allBonus = [](const CardList& cards) {
        return std::all_of(cards.begin(), cards.end(), [](const Ref<GameCard>& card) { return card->isBonusCard(); });
    };
    // A card on its way back from an undo is free, but not yet in the holder.
    if (ClickableCards.empty() || !allBonus(ClickableCards) || !allBonus(tableauCards()))
        return;
    const Ref<GameCard> card = ClickableCards.front();
    // Other removals can lead here during the delay; this keeps the same card from being hit
    // twice.
    if (explodingCard == card)
        return;
    explodingCard = card;
    applyCardHit(card);
    startBurst(Particles::BombConfig, card->position(), LEFTOVER_BURST_TIME);
    SoundEffects::play("explosion");
    TimeMan::callAfter(closure(this, [this, card] { removeCard(card); }), LEFTOVER_REMOVAL_DELAY);
}

// CurrentRound counts from 0, so with a par of 3 the last tableau is round 2.
bool GameBoard::isLastTableau() const {
    return CurrentRound + 1 >= Level->par();
}

// Closes the tableau once. tableauInPlay stays true until no powerup is running, because the
// pauser calls this method again and that call must get past the first check.
void GameBoard::cleared() {
    if (GameOver || !tableauInPlay)
        return;
    const bool endsLevel = isLastTableau() && Level->gameMode->endAfterLastTableau;
    if (endsLevel)
        PauseHUD::instance()->hide();
    else
        PauseHUD::instance()->disable();
    // Clearing with a powerup still at work would pull the board away from under it, so the rest
    // waits for the callback.
    if (PowerupPauser->getPowerupCount() > 0)
        return PowerupPauser->setCallback(method(this, &GameBoard::cleared));
    PowerupPauser->removeCallback(method(this, &GameBoard::cleared));

    tableauInPlay = false;
    ItemInfoDialog::closeCurrent();
    setLastCard(nullptr);
    SoundEffects::play(SoundEffects::ScreenCleared);
    PowerupDarken->visible = false;
    Running = false;
    BetweenRounds = true;
    TimeKeeper->setBetweenRounds(true);
    TutorialCardPointer::clearPointers();
    IdleTimer->stop();
    if (!isLimitedDeck())
        dropDiscards();
    Collections::giveCollectionItemForClearingTableau();
    Minilog->clearTableau();
    IdleTimer->setDelay(GameSettings::IdleTimeoutMillis);

    if (endsLevel) {
        finishLastTableau();
    } else {
        // Uses the round just finished; nextBoard raises CurrentRound later.
        if (timeBonusAfter(CurrentRound) > 0)
            TimeKeeper->addTime(timeBonusAfter(CurrentRound));
        const auto next = shouldUse52CardDeckRules() ? &GameBoard::leave52CardTableau : &GameBoard::nextBoard;
        TimeMan::callAfter(method(this, next), TABLEAU_PAUSE);
    }
    reportProgress("tableau_complete", Level->id, endsLevel ? "quest_complete" : "quest_progress");
}

// Lets the visible discards fall straight off the bottom and empties the played pile, so the next
// tableau starts without a discard. Limited decks skip this.
void GameBoard::dropDiscards() {
    for (const Ref<GameCard>& card : {std::exchange(VisibleDiscard, nullptr), std::exchange(VisibleDiscard2, nullptr)})
        if (card)
            GenericEaser::translateTo(card, card->x(), AppBase::ScreenHeight + 200, DISCARD_FALL_TIME,
                                      GenericEaser::ACCEL, {}, true);
    NextDiscardIsFree = true;
    VisibleDiscardIndex = VisibleDiscard2Index = NumDiscarded = 0;
    PlayedPile.clear();
}

void GameBoard::finishLastTableau() {
    ++CurrentRound;
    if (Levelchallenge)
        Levelchallenge->roundComplete(CurrentRound);
    InLeewayPeriod = false;
    TimeKeeper->stop();
    // The meter receives gameOver as a callback, so the level doesn't end directly from this call.
    GreatShot->onGameOver(closure(this, [this] { gameOver(); }));
}

void GameBoard::leave52CardTableau() {
    if (GameOver)
        return;
    tossCards();
    const auto moveOn = closure(this, [this] {
        hidePlayedCards(true);
        NextDiscardIsFree = true;
        PlayedPile.clear();
        nextBoard();
    });
    // With a carried-over pile there is just a pause; otherwise the points rollup runs and is
    // given the same continuation.
    if (GameSettings::Setting52Card_CarryOverDrawPile)
        TimeMan::callAfter(moveOn, TABLEAU_PAUSE);
    else
        triggerPointsRollup(moveOn);
}

void GameBoard::nextBoard() {
    if (GameOver)
        return;
    // The wait comes before any state changes, so retrying doesn't use up a layout or count a
    // round twice.
    if (NewHUD->starMeter->getAnimating())
        return TimeMan::callAfter(method(this, &GameBoard::nextBoard), STAR_WAIT);
    CurrentLayout = getLayout();
    ++CurrentRound;
    if (Levelchallenge)
        Levelchallenge->roundComplete(CurrentRound);
    // A limited deck keeps its pile from one tableau to the next. Otherwise a new generator is
    // made first, because the new deck is built on it.
    if (!isLimitedDeck()) {
        Rand = make<SeededRand>(MasterRand->rand());
        Draw = make<DrawDeck>(Rand);
    }
    Store->updateStoreOrder();
    gameBeginSequence();
}

} // namespace game_lib
