/*
 * Turns cards from the draw pile onto one or two discard piles, takes them back, and handles a
 * pile that has run out. A draw goes through fixed steps: a waiting powerup, the judgement of the
 * draw, the combo payout, then the card itself. A card becomes the current discard as it leaves
 * the pile but the visible one when it is shown, so the two are kept apart, and a rising index
 * tells which card is newer. Shaking free cards points out moves, and the count of them feeds both
 * flawless mode and the dead-end check.
 */
#include "game_lib/board/GameBoard.h"

#include "game_lib/analytics/MiniLog.h"
#include "game_lib/audio/SoundEffects.h"
#include "game_lib/board/DeckCard.h"
#include "game_lib/board/DrawDeck.h"
#include "game_lib/board/GameCard.h"
#include "game_lib/effects/FlipToDiscard.h"
#include "game_lib/effects/SpinArc.h"
#include "game_lib/flawless/FlawlessMode.h"
#include "game_lib/hud/GreatShotMeter.h"
#include "game_lib/hud/LongDrive.h"
#include "game_lib/levelFlow/ChallengeFailDialog_v2.h"
#include "game_lib/levelFlow/LevelFailScreen2.h"
#include "game_lib/levelFlow/LevelFailUpsell_v2.h"
#include "game_lib/map/challenge/LevelChallenge.h"
#include "game_lib/player/PremiumItems.h"
#include "game_lib/powerups/Powerups.h"
#include "game_lib/premiumPowerups/WildRun.h"
#include "game_lib/settings/GameSettings.h"
#include "game_lib/storefront/StoreInLevelBase.h"
#include "game_lib/storefront/StoreInLevelItemBase.h"
#include "quelmar/QuelEmitter.h"
#include "runtime/host/Random.h"
#include "vux/messages/Store.h"
#include "zqf/AppBase.h"
#include "zqf/TimeMan.h"
#include "zqf/Util.h"
#include "zqf/easing/GenericEaser.h"

#include <algorithm>

namespace game_lib {

namespace {

// Gives the end of flawless mode a moment of its own.
constexpr double PAY_OUT_DELAY_AFTER_FLAWLESS = 1;

} // namespace

double GameBoard::drawPileX() const {
    return DoubleDeal || FlawlessMode::isSuperFlawless() ? DOUBLEDRAW_X : DRAW_X;
}

// With two piles, the second one is the left discard and takes DOUBLEDISCARD1_X.
double GameBoard::discardX(bool second) const {
    if (!DoubleDeal)
        return DISCARD_X;
    return second ? DOUBLEDISCARD1_X : DOUBLEDISCARD2_X;
}

// Returns true only when a card was turned over. A powerup, a combo payout or an empty pile gives
// false, although the call may have set something in motion.
bool GameBoard::drawDiscard(bool forceDraw, bool allowPowerupDraw, Completion<> onComplete) {
    if (!CanDraw && !forceDraw) {
        // A refused draw still finishes its completion, or the caller would wait for a card that
        // never comes.
        onComplete.finish();
        return false;
    }
    const bool awaited = bool(onComplete);
    if (awaited)
        OnCardDrawComplete = std::move(onComplete);
    resetIdleness();

    // The record is only looked at here and stays in the pile. Powerups on the proxy go first, and
    // an empty pile gives null.
    const Ref<DeckCard> record =
        allowPowerupDraw && Draw->numProxyPowerups() > 0 ? Draw->getProxyCard() : Draw->getTopCard();
    if (handOutPowerup(record, allowPowerupDraw))
        return false;
    if (!record && awaited)
        OnCardDrawComplete.finish();

    // Must be read before judgeDraw, which can end the flawless run when it finds a playable card.
    const bool wasFlawless = FlawlessMode::isFlawlessOrSuperFlawless();
    const bool passedPlayable = judgeDraw();
    const bool midTableau = bool(VisibleDiscard);
    // Without a visible discard this is the opening card of a tableau, so the combo meter, the
    // long drive and the challenge are not told of it.
    if (midTableau) {
        if (payOutComboCards(wasFlawless && passedPlayable ? PAY_OUT_DELAY_AFTER_FLAWLESS : 0))
            return false;
        GreatShot->cardDrawn();
        if (record)
            Longdrive->cardDrawn();
    }

    const Ref<GameCard> card = drawNextCard();
    if (!card) {
        onPileExhausted(passedPlayable);
        return false;
    }
    if (midTableau && Levelchallenge)
        Levelchallenge->cardDrawn(passedPlayable, card);
    Minilog->draw(1);
    turnOverOntoDiscard(card);
    // A free discard is used up by one draw and spares the drive. judgeDraw reads the same flag,
    // so it has to be cleared after that call.
    if (!std::exchange(NextDiscardIsFree, false))
        resetDrive();
    BetweenRounds = false;
    if (passedPlayable)
        Minilog->mistake();
    return true;
}

// True when a powerup took the place of the draw.
bool GameBoard::handOutPowerup(DeckCard* record, bool allowPowerupDraw) {
    if (GameOver || Draw->numPowerups() <= 0 || !record || record->numInsertedPowerups() == 0)
        return false;
    if (!allowPowerupDraw) {
        // A plain draw must not lose the powerups, so they move to the next record down and the
        // card is drawn as usual.
        Draw->deferPowerups(*record);
        return false;
    }
    if (!drawPowerup(record))
        return false;
    // The powerup came where the opening discard was due, so a card must still follow. The top
    // record's queue is moved off first, so that the forced draw finds nothing on it.
    if (!VisibleDiscard) {
        if (const Ref<DeckCard> top = Draw->getTopCard())
            Draw->deferPowerups(*top);
        drawDiscard(true);
    }
    return true;
}

// True when the draw passes a playable card.
bool GameBoard::judgeDraw() {
    // An undo of this draw returns to the run as it is now, whether or not the draw breaks it.
    FlawlessMode::rememberRun();
    // The order of the tests matters: shaking has side effects, so it happens only for a draw that
    // is not free and while the mode is active.
    return !NextDiscardIsFree && FlawlessMode::getActive() && shakeAvailableCards() > 0;
}

// True when earned cards fly into the pile first; the draw is then made again.
bool GameBoard::payOutComboCards(double delay) {
    // A meter that stands still would never call back, and drawing would stay off.
    if (GreatShot->numBonusCards() <= 0 || GameSettings::GreatShotBonusType() != GameSettings::GREAT_SHOT_PLUS_CARDS ||
        !GreatShot->isRunning() || GreatShot->totalCombo() <= 0)
        return false;
    // Drawing stays off until the meter calls back. The callback then clicks the draw button,
    // which runs drawDiscard's steps afresh instead of resuming this call.
    setDrawClickable(false);
    const auto payOut = [this] {
        GreatShot->cardDrawn(closure(this, [this] {
            setDrawClickable(true);
            cardClicked(DrawButton);
        }));
    };
    if (delay > 0)
        TimeMan::callAfter(closure(this, payOut), delay);
    else
        payOut();
    return true;
}

// Bonus cards on their way mean that the pile is not really spent, so the dead-end steps are
// skipped. Otherwise a remaining move, wild ones included, is shaken and ends the matter. With no
// move left, the game waits for a sweeping powerup, clears the tableau where cards may stay
// behind, or offers the upsell.
void GameBoard::onPileExhausted(bool passedPlayable) {
    const bool cardsAreComing =
        GreatShot->numBonusCards() > 0 && GameSettings::GreatShotBonusType() != GameSettings::GREAT_SHOT_POINTS;
    if (!cardsAreComing) {
        if (shakeFreeCards(true, true, true) > 0)
            return;
        // A powerup still sweeping the board may clear it yet; the dead end is judged once it has landed.
        if (PowerupPauser->getPowerupCount() > 0) {
            // The board may have changed by the time the powerup lands, so everything that makes a
            // dead end is tested again.
            PowerupPauser->setCallback(closure(this, [this] {
                if (Running && !GameOver && CardsOnBoard > 0 && Draw->length() == 0 && !hasMove())
                    onDeadEnd();
            }));
        } else if (mayLeaveCardsBehind() && !isLastTableau()) {
            cleared();
        } else {
            showLevelFailUpsell();
            LevelFailUpsellShown = true;
        }
        ChallengeFailDialog_v2::closeCurrent();
    }
    // A null card tells the challenge that this draw brought nothing.
    if (Levelchallenge)
        Levelchallenge->cardDrawn(passedPlayable, nullptr);
    if (!cardsAreComing)
        Store->showAttention();
}

bool GameBoard::mayLeaveCardsBehind() const {
    return shouldUse52CardDeckRules() && GameSettings::Setting52Card_ClearAllCardsNotRequired;
}

// The right card gets its index before the left pile is served, which raises the counter again.
// During a wild run the card is shown at once, without the flip.
void GameBoard::turnOverOntoDiscard(GameCard* card) {
    const int index = setDiscard(card);
    const bool twoPiles = DoubleDeal || FlawlessMode::isSuperFlawless();
    if (twoPiles)
        drawLeftDiscard();
    if (WildRun::isActive())
        setVisibleDiscard(card, index);
    else
        FlipToDiscard::flipCardToDiscard(card, this, index, drawPileX(), twoPiles ? DOUBLEDISCARD2_X : DISCARD_X);
}

void GameBoard::drawLeftDiscard(bool doubleInit) {
    const Ref<DeckCard> top = Draw->getTopCard();
    // A powerup on the top record takes the place of the left card, just as it does for a normal
    // draw.
    if (!GameOver && Draw->numPowerups() > 0 && top && top->numInsertedPowerups() > 0 && drawPowerup(top)) {
        if (!VisibleDiscard)
            drawDiscard();
        return;
    }
    const Ref<GameCard> card = drawNextCard(true);
    if (!card)
        return;
    if (doubleInit && !BetweenRounds)
        card->alpha = 0;
    const int index = setDiscard(card, true);
    FlipToDiscard::flipCardToDiscard(card, this, index, DOUBLEDRAW_X, DOUBLEDISCARD1_X, true, doubleInit);
}

// The returned index rises with every discard on either pile. setVisibleDiscard compares these
// numbers to tell a late card from a new one.
int GameBoard::setDiscard(GameCard* card, bool second) {
    (second ? CurrentDiscard2 : CurrentDiscard) = card;
    card->IsLeftDiscard = second;
    PlayedPile.push_back(card);
    return ++NumDiscarded;
}

// Shows a card that has reached its pile, or removes it and returns false. If cards 7 and 8 fly
// together and 8 lands first, the shown index becomes 8; card 7 then fails the test 7 <= 8 and is
// taken away instead of covering the newer one.
bool GameBoard::setVisibleDiscard(GameCard* card, int index, bool second, bool atMiddle) {
    if (!card->IsDiscard)
        return false;
    Ref<GameCard>& shown = second ? VisibleDiscard2 : VisibleDiscard;
    int& shownIndex = second ? VisibleDiscard2Index : VisibleDiscardIndex;
    // A card that was uncovered while still in flight is shown already when it lands.
    const bool outdated = index <= shownIndex && shown != card;
    // Also turned away are a left card after the double deal has ended, a card landing between
    // rounds on an empty pile, and a sand wedge, which is never shown as a discard.
    if ((second && !DoubleDeal) || outdated || (BetweenRounds && !VisibleDiscard) ||
        card->Special_CardType == GameCard::HAZARD_SAND_WEDGE) {
        card->removeFromParent();
        return false;
    }

    if (shown && shown != card)
        shown->removeFromParent();
    shown = card;
    // ALWAYS_SHOW is replaced by the current count, so that the next discard, numbered one higher,
    // can still cover this card. The maximum keeps the index from falling when a card shown early
    // lands later.
    shownIndex = index == ALWAYS_SHOW ? NumDiscarded : std::max(index, shownIndex);
    card->setScale(DECK_SCALE);
    card->setPosition(discardX(second), atMiddle ? AppBase::ScreenHeight / 2.0 : DECK_Y);
    DrawArea->addChild(card);
    updateJokerSparkle(card);
    return true;
}

void GameBoard::updateJokerSparkle(const GameCard* shown) {
    if (shown->isJoker()) {
        if (!ZeredusWildParticles->running())
            ZeredusWildParticles->start();
        ZeredusWildParticles->setPosition(shown->x(), shown->y() + shown->cardImage()->y() + 3);
    } else if (ZeredusWildParticles->running()) {
        ZeredusWildParticles->stop();
    }

    const auto joker = PremiumItems::getItemByName("joker");
    if (!joker || !Store)
        return;
    if (shown->isJoker()) {
        Store->setStoreItemInUse(true, joker->itemId());
    } else if (const auto tile = Store->getStoreItem(joker->itemId()); tile && tile->inUse()) {
        // The sound belongs to the change from a joker to another card. Once the tile is out of
        // use, further ordinary cards stay silent.
        SoundEffects::play("powerupJokerLand");
        Store->setStoreItemInUse(false, joker->itemId());
    }
}

// Both piles share PlayedPile, so the search runs from the newest card back and skips those of the
// other side. Returns null when the top card was the only one.
Ref<GameCard> GameBoard::previousDiscard(bool second) const {
    const Ref<GameCard>& top = second ? CurrentDiscard2 : CurrentDiscard;
    for (auto card = PlayedPile.rbegin(); card != PlayedPile.rend(); ++card)
        if (*card != top && (*card)->IsLeftDiscard == second)
            return *card;
    return nullptr;
}

// Undoes the last discard of one pile and returns it. The previous card must be looked up before
// the top changes, because the search leaves out the current top.
Ref<GameCard> GameBoard::takeBackDiscard(bool second) {
    const Ref<GameCard> previous = previousDiscard(second);
    const Ref<GameCard> top = std::exchange(second ? CurrentDiscard2 : CurrentDiscard, previous);
    Util::arrayRemove(PlayedPile, top);

    // Whatever is still in flight to this pile is outdated now.
    (second ? VisibleDiscard2Index : VisibleDiscardIndex) = NumDiscarded;
    if (const Ref<GameCard> shown = std::exchange(second ? VisibleDiscard2 : VisibleDiscard, nullptr))
        shown->removeFromParent();
    if (previous && (DoubleDeal || !second)) {
        // The previous card may still carry a spin or a tilt, so it is straightened before it is
        // shown again. A left card stays off the stage unless the double deal is on.
        SpinArc::stopSpinArc(previous);
        previous->setDiscarded(true, second);
        previous->setRotation(0);
        setVisibleDiscard(previous, ALWAYS_SHOW, second);
    }
    return top;
}

int GameBoard::shakeAvailableCards(bool includeBonus, bool resetFlawless) {
    return shakeFreeCards(includeBonus, false, resetFlawless);
}

// Counts the cards that could be played and shakes them. With includeWild the wider isMove test
// decides; bonus cards count only on request. A single hit ends a double deal and, with
// resetFlawless, the flawless run, so this is no mere query.
int GameBoard::shakeFreeCards(bool includeBonus, bool includeWild, bool resetFlawless) {
    int count = 0;
    for (const Ref<GameCard>& card : ClickableCards) {
        if (!(includeWild ? isMove(card) : isPlayable(card)) || (card->isBonusCard() && !includeBonus))
            continue;
        if (DoubleDeal)
            endDoubleDeal();
        shakeCard(card);
        ++count;
    }
    if (resetFlawless && count > 0) {
        // The run has to be tested before the reset below ends it.
        if (FlawlessMode::isFlawlessOrSuperFlawless())
            SoundEffects::play("flawlessoff");
        FlawlessMode::reset(true);
    }
    return count;
}

void GameBoard::shakeCard(GameCard* card) {
    // The resting angle is saved once. A second shake that starts in mid-swing would otherwise
    // take a tilted angle for the resting one.
    if (!card->getRotationSaved())
        card->setOriginalRotation(card->rotation());
    const double rest = card->rotation();
    // From rest 0 with swing 10 the card turns to 10, -5 and 2.5 before it settles; a time of 0.3
    // splits into 0.18, 0.075 and 0.045.
    const double swing = Random::next() < 0.5 ? 10 : -10;
    const double time = Util::randRange(0.2, 0.4);
    const auto settle = closure(card, [card] {
        // A card played during the shake has left its tableau angle behind and must not be turned
        // back to it.
        if (!card->IsPlayed)
            card->setRotation(card->getOriginalRotation());
    });
    GenericEaser::stepProp(card, "rotation", {rest + swing, rest - swing / 2, rest + swing / 4},
                           {0.6 * time, 0.25 * time, 0.15 * time}, GenericEaser::WAVE, settle)
        ->Reset = true;
}

void GameBoard::showLevelFailMini() {
    // The upsell has precedence; showLevelFailUpsell in turn closes this screen, so the two do not
    // compete.
    if (LevelFailUpsell_v2::showing())
        return;
    if (!_levelFailScreen)
        _levelFailScreen = make<LevelFailScreen2>();
    CardStage->addChild(_levelFailScreen)->show();
}

void GameBoard::hideLevelFailMini() {
    // The member is emptied before the screen closes, so the next dead end builds a new one.
    if (const auto screen = std::exchange(_levelFailScreen, nullptr))
        screen->close(true);
}

// The screen stays at hand for the next dead end.
void GameBoard::closeLevelFailMini() {
    if (_levelFailScreen && _levelFailScreen->isOpen())
        _levelFailScreen->close(false);
}

void GameBoard::showLevelFailUpsell() {
    closeLevelFailMini();
    LevelFailUpsell_v2::showCurrent(LevelFailUpsell_v2::getSuggestedUpsell());
}

} // namespace game_lib
