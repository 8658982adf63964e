/*
 * Takes back the last draw or play, using the card and the snapshot remembered for it.
 * zovaveziLastCard checks that an undo is possible and picks undoDraw or undoPlay; both take the
 * card off the discard pile, animate its way back and tell the challenge and the meter. LastCard
 * and LastCardClone have to stay set until the end, since these steps read them. Afterwards they
 * are given up, so a move can be undone just once.
 */
#include "game_lib/board/GameBoard.h"

#include "game_lib/audio/SoundEffects.h"
#include "game_lib/board/GameCard.h"
#include "game_lib/board/Scoring.h"
#include "game_lib/effects/FlipToDiscard.h"
#include "game_lib/effects/ObjectSpinArc.h"
#include "game_lib/effects/SpinArc.h"
#include "game_lib/flawless/FlawlessMode.h"
#include "game_lib/hud/GreatShotMeter.h"
#include "game_lib/hud/LongDrive.h"
#include "game_lib/hud/ScoreDisplay.h"
#include "game_lib/map/challenge/LevelChallenge.h"
#include "quelmar/QuelTarget.h"
#include "zqf/easing/GenericEaser.h"

namespace game_lib {

namespace {

constexpr double SETTLE_TIME = 0.1;

} // namespace

// Without a hit area, just CanDraw changes. A draw queued while drawing was off runs as soon as it
// is on; the flag is cleared first so that it runs once.
void GameBoard::setDrawClickable(bool on) {
    if (DrawHitArea)
        DrawButton->interactive = DrawArea->interactive = DrawHitArea->interactive = on;
    CanDraw = on;
    if (on && std::exchange(DrawQueued, false))
        drawDiscard();
}

Ref<GameCard> GameBoard::getNextPlayedCard(bool second) const {
    return previousDiscard(second);
}

// The last card must still be the draw pile's marker or lie on top of a discard pile; once covered
// by another card it can't be taken back.
bool GameBoard::canZovaveziLastCard() const {
    return LastCard && (LastCard == DrawButton || LastCard == CurrentDiscard || LastCard == CurrentDiscard2);
}

void GameBoard::zovaveziLastCard() {
    // With no cards left the tableau is already on its way to being closed, so there is nothing to
    // return to.
    if (!canZovaveziLastCard() || !LastCardClone || PlayedPile.empty() || CardsOnBoard == 0)
        return;
    if (LastCard == DrawButton)
        undoDraw();
    else
        undoPlay();
    setLastCard(nullptr);
}

void GameBoard::undoDraw() {
    // Blocks another draw while the cards fly back.
    setDrawClickable(false);
    const bool bothPiles = DoubleDeal && CurrentDiscard2;
    const double drawX = bothPiles ? DOUBLEDRAW_X : DRAW_X;
    // In a double deal both piles got a card, so both are returned, the second pile first.
    if (bothPiles)
        returnToDrawPile(true, drawX);
    if (CurrentDiscard) {
        returnToDrawPile(false, drawX);
        closeLevelFailMini();
    }
    FlawlessMode::zovavezi();
    announceUndo();
}

void GameBoard::returnToDrawPile(bool second, double drawX) {
    const Ref<GameCard> drawn = takeBackDiscard(second);
    // The drawn card may still be turning over, so a copy makes the way back.
    drawn->visible = false;
    const auto copy = make<GameCard>(drawn->Value, drawn->Suit);
    copy->setDiscarded(true, second);
    copy->setScale(DECK_SCALE);
    FlipToDiscard::flipCardToDraw(copy, this, drawX, discardX(second), second);
}

void GameBoard::undoPlay() {
    // If the last card isn't the first discard it must be the second one, as canZovaveziLastCard
    // has checked.
    const Ref<GameCard> played = takeBackDiscard(LastCard != CurrentDiscard);
    const Ref<GameCard> snapshot = LastCardClone;
    // Playing a hazard may have unlocked other cards; they are locked again before the card
    // returns.
    if (snapshot->Special_CardType != GameCard::HAZARD_NONE && LastCardSpecial_CardUnlocks)
        for (const Ref<GameCard>& unlocked : *LastCardSpecial_CardUnlocks)
            unlocked->restoreSpecial_CardLock(snapshot);
    replaceCard(snapshot);
    flyBackToTableau(snapshot, *played);

    // Order matters: the drive is stepped back before the points are computed from it, and the
    // flawless state is undone only afterwards, so the multiplier still in force applies to both
    // amounts. Jokers skip this whole step.
    if (!snapshot->isJoker()) {
        Longdrive->subtractDrive();
        Score->addPoints(-Scoring::getShotPoints(snapshot));
        Score->addPoints(-Scoring::getClearStackPoints(snapshot));
        FlawlessMode::zovavezi();
    }
    announceUndo();
    SpinArc::stopSpinArc(played);
    played->removeFromParent();
    SoundEffects::play("useZovavezi");
}

// The snapshot's resting place and look are read first, because it is then moved onto the played
// card to start its flight from there.
void GameBoard::flyBackToTableau(const Ref<GameCard>& snapshot, const GameCard& played) {
    const Point home = snapshot->position();
    // The card may have been played in the middle of its flip, when it was narrower.
    const double scale = snapshot->scaleY();
    const double opacity = snapshot->alpha;
    const auto land = closure(this, [this, snapshot, tilt = snapshot->rotation()] {
        // The game may end, or the card may be played again, while it is in the air; it then just
        // disappears and must not re-enter the holder.
        if (GameOver || snapshot->IsPlayed)
            return snapshot->removeFromParent();
        CardHolder->addChild(snapshot);
        GenericEaser::rotateTo(snapshot, tilt, SETTLE_TIME);
        snapshot->setClickable(true);
    });

    snapshot->setPosition(played.position());
    snapshot->setScale(played.scaleX(), played.scaleY());
    snapshot->setRotation(played.rotation());
    snapshot->alpha = played.alpha;
    CardEffects->addChild(snapshot);
    ObjectSpinArc::arcTo(snapshot, home.x, home.y, scale, scale, opacity, land);
}

void GameBoard::announceUndo() {
    if (Levelchallenge) {
        Levelchallenge->cardZovavezi(LastCard);
        // The undo may have made a failed challenge possible again, so its failure dialog may be
        // shown once more.
        if (_challengeFailedDialogShown && Levelchallenge->challengeCriteriaCanBeMet())
            _challengeFailedDialogShown = false;
    }
    GreatShot->cardZovavezi(LastCard);
}

} // namespace game_lib
