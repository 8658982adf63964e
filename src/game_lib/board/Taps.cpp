/*
 * Decides what a tap on a card means and carries the move out. cardClicked chooses between
 * drawing, using a powerup, playing the card and counting a mistake; playCard then updates drive,
 * flawless mode, challenge and great shot meter around moveOffTableau, which does the actual
 * removal. Cards removed by a helper go through helperPlayCard, which shares the removal but skips
 * the discard pile. LastCard records what an undo would take back, so it is cleared wherever a
 * move can't be undone.
 */
#include "game_lib/board/GameBoard.h"

#include "game_lib/analytics/EventUtils.h"
#include "game_lib/analytics/MiniLog.h"
#include "game_lib/audio/SoundEffects.h"
#include "game_lib/board/GameCard.h"
#include "game_lib/effects/FlawlessCardBurst.h"
#include "game_lib/flawless/FlawlessMode.h"
#include "game_lib/hud/GreatShotMeter.h"
#include "game_lib/hud/LongDrive.h"
#include "game_lib/map/challenge/LevelChallenge.h"
#include "game_lib/premiumPowerups/MegaPowerup.h"
#include "game_lib/premiumPowerups/WildRun.h"
#include "game_lib/settings/GameSettings.h"
#include "game_lib/special_cards/Special_Card.h"
#include "game_lib/storefront/StoreInLevelBase.h"
#include "game_lib/tutorial/TutorialCardPointer.h"
#include "zqf/console/Console.h"

#include <algorithm>

namespace game_lib {

bool GameBoard::cardClicked(GameCard* card) {
    if (Running && !InLeewayPeriod && CurrentDiscard && card != DrawButton &&
        (card->hasWildRank() || CurrentDiscard->hasWildRank())) {
        playCard(card, card->hasWildRank());
        return false;
    }
    if (!acceptsMove(card))
        return false;
    if (!HasSentGameStart && !HasStartedPlaying)
        sendStartGameMessage();
    TutorialCardPointer::clearPointers();
    // Marks this frame as used, so that acceptsMove refuses another move in it.
    LastMoveFrameNumber = CurrentFrameNumber;

    // The order of these cases matters: a wild run takes the card whatever its rank, and an active
    // powerup gets it before the normal rules do. If setPowerupHit returns false, the tap falls
    // through and is judged as an ordinary play.
    if (card == DrawButton) {
        // A draw that didn't happen must neither replace the undo card nor advance the crabgrass.
        if (drawDiscard()) {
            setLastCard(DrawButton);
            if (!Special_Card::CRABGRASS_USE_MATCH)
                countDownCrabgrass();
        }
    } else if (WildRun::isActive()) {
        playCard(card, false);
    } else if (Store->isPowerupActive() && Store->setPowerupHit(card)) {
        // A powerup hit can't be undone, so the last card is forgotten.
        setLastCard(nullptr);
    } else if (isPlayable(card)) {
        // A playable card that doesn't fit the first discard must fit the second, so `second` is
        // true for it.
        playCard(card, !card->isPlayableOn(CurrentDiscard));
    } else {
        onMistake(card);
        return false;
    }
    return true;
}

bool GameBoard::acceptsMove(const GameCard* card) const {
    if (!Running || FlawlessMode::getSuperFlawlessAnimating() || card->isLocked())
        return false;
    // Two taps can arrive within one frame. If the first was accepted in frame 12,
    // LastMoveFrameNumber is 12 and the second is refused until the frame number moves on.
    if (LastMoveFrameNumber == CurrentFrameNumber) {
        Console::error("Multimove!");
        return false;
    }
    return !InLeewayPeriod;
}

// A wrong tap costs the flawless state and ends a double deal, but leaves the card where it is.
void GameBoard::onMistake(GameCard* card) {
    card->shake();
    Minilog->mistake();
    SoundEffects::play("invalid");
    FlawlessMode::reset(true);
    if (DoubleDeal)
        endDoubleDeal();
    if (Levelchallenge)
        Levelchallenge->mistake();
}

void GameBoard::playCard(GameCard* card, bool second) {
    _numConsecutiveUnplayableCardsDrawn = 0;
    resetIdleness();
    // Drops the previous undo; moveOffTableau sets a new one for an ordinary card.
    setLastCard(nullptr);
    Longdrive->cardPlayed();
    FlawlessMode::doFlawlessActions();
    if (FlawlessMode::isFlawless())
        make<FlawlessCardBurst>(card);
    // Must run before DrawCount is zeroed and before the card leaves, because it reports the draws
    // since the last play and the cards playable at this moment.
    if (GameSettings::KontagentBetaEventsEnabled)
        reportPlay();
    DrawCount = 0;

    if (card->isBonusCard()) {
        playBonusCard(card);
    } else if (!moveOffTableau(card, second)) {
        // The card is still on the tableau, so the challenge hears of a special card, and the
        // meter and crabgrass steps for a finished play are skipped.
        if (Levelchallenge)
            Levelchallenge->special_cardPlayed(card);
        return;
    }
    if (Levelchallenge)
        Levelchallenge->cardPlayed(card);
    GreatShot->cardPlayed(card);
    if (Special_Card::CRABGRASS_USE_MATCH)
        countDownCrabgrass();
}

// False for a rough card, which only loses its rough.
bool GameBoard::moveOffTableau(GameCard* card, bool second) {
    const bool hasHazard = card->Special_CardType != GameCard::HAZARD_NONE;
    if (hasHazard) {
        // During a mega powerup a bonus card stands in as the powerup that hits the hazard;
        // otherwise null is passed.
        const Ref<GameCard> powerup =
            MegaPowerup::isCurrentlyActive() ? make<GameCard>(GameCard::BONUS_SKYBALL, GameCard::SUIT_BONUS) : nullptr;
        if (!Special_Card::playSpecial_Card(card, powerup))
            return false;
    }
    removeCard(card);
    // In a wild run the card goes to the pinata and not to the discard pile, so the current
    // discard isn't replaced here.
    if (WildRun::isActive()) {
        applyCardHit(card);
        MegaPowerup::getPowerUp().as<WildRun>()->sendCardToPinata(card);
    } else if (hasHazard) {
        sendToDiscardSpecial_Card(card, second);
    } else {
        setLastCard(card);
        sendToDiscard(card, second);
    }
    return true;
}

// The counts describe the board just before the move, so a card that fits the current discard is
// itself among the playable ones.
void GameBoard::reportPlay() {
    const auto playable =
        std::count_if(ClickableCards.begin(), ClickableCards.end(),
                      [this](const Ref<GameCard>& card) { return card->isPlayableOn(CurrentDiscard); });
    const Value extra = Value::record({{"cards_drawn_normal", DrawCount},
                                       {"cards_face_up", ClickableCards.size()},
                                       {"playable_cards", playable},
                                       {"cards_drawn_powerup", "n/a"},
                                       {"power_up_used", "n/a"}});
    EventUtils::customEvent("cards_drawn", 1, "1", "beta_test", "game_play_tune", "play_mechanic",
                            EventUtils::buildGamePlayRollUp(this, extra));
}

// Goes through a reversed copy, so a countdown that adds or removes crabgrass cards can't disturb
// the loop.
void GameBoard::countDownCrabgrass() {
    for (const Ref<GameCard>& card : CardList(CrabgrassCards.rbegin(), CrabgrassCards.rend()))
        Special_Card::decrementCrabgrassCounter(card);
}

// Removes a card on behalf of a helper without a discard. The drive is told of a bonus card, and
// just the two challenge types about entering a mode hear of it.
void GameBoard::helperPlayCard(GameCard* card) {
    removeCard(card);
    applyCardHit(card);
    FlawlessMode::doFlawlessActions();
    Longdrive->bonusCardPlayed();
    if (Levelchallenge && (Levelchallenge->type == "enterFlawless" || Levelchallenge->type == "enterFever"))
        Levelchallenge->cardPlayed(card);
    GreatShot->cardPlayed(card);
}

void GameBoard::playRandomCardHit() {
    SoundEffects::playRandomCardHit();
}

} // namespace game_lib
