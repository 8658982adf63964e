/*
 * Reacts to an idle player and suspends and resumes play. When the idle timer fires during live
 * play, a suggested move is highlighted, and if a limited deck is used up with no move left, the
 * same step goes on to the dead-end handling. Pauses nest through PauseDepth: only the first one
 * stops the clocks, and only the resume that brings the depth back to zero restarts them. Running
 * links the two halves, since a paused board ignores the idle timer.
 */
#include "game_lib/board/GameBoard.h"

#include "game_lib/audio/Music.h"
#include "game_lib/board/DrawDeck.h"
#include "game_lib/board/GameCard.h"
#include "game_lib/hud/CardFrame.h"
#include "game_lib/hud/GreatShotMeter.h"
#include "game_lib/hud/TimerDisplay.h"
#include "game_lib/levelFlow/ChallengeFailDialog_v2.h"
#include "game_lib/levelFlow/LevelFailUpsell_v2.h"
#include "game_lib/levelFlow/NewLevelInNOutDialog.h"
#include "game_lib/login/SettingsDialog.h"
#include "game_lib/map/LevelDescriptor.h"
#include "game_lib/map/challenge/ChallengeEvent.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/player/PremiumItems.h"
#include "game_lib/powerups/Powerups.h"
#include "game_lib/settings/GameSettings.h"
#include "game_lib/storefront/StoreInLevelBase.h"
#include "game_lib/tutorial/TutorialCardPointer.h"
#include "runtime/core/Timer.h"
#include "zqf/console/Console.h"

#include <algorithm>
#include <fmt/format.h>

namespace game_lib {

void GameBoard::resetIdleness() {
    IdleTimer->reset();
    IdleTimer->start();
    clearSuggested();
}

void GameBoard::clearSuggested() {
    SuggestedMove.reset();
    TutorialCardPointer::clearPointers();
}

Ref<GameCard> GameBoard::findSuggestedMove() {
    for (const Ref<GameCard>& card : ClickableCards) {
        if (isPlayable(card)) {
            // The choice is stored on the card itself; when it fits both discards, the first one
            // wins.
            card->DiscardCard = card->isPlayableOn(CurrentDiscard) ? CurrentDiscard : CurrentDiscard2;
            return card;
        }
    }
    return DrawButton;
}

void GameBoard::playNextPlayable() {
    if (!Running)
        return;
    // Searches from the back of the list, the opposite direction to findSuggestedMove, and matches
    // against the first discard only.
    const auto playable =
        std::find_if(ClickableCards.rbegin(), ClickableCards.rend(),
                     [this](const Ref<GameCard>& card) { return card->isPlayableOn(CurrentDiscard); });
    cardClicked(playable == ClickableCards.rend() ? DrawButton : *playable);
}

void GameBoard::onIdleTimer() {
    if (Running && !InLeewayPeriod)
        highlightSuggested();
}

void GameBoard::highlightSuggested() {
    clearSuggested();
    SuggestedMove = findSuggestedMove();
    if (TutorialCardPointer::Enabled && !ClickableCards.empty())
        TutorialCardPointer::addCardPointer(SuggestedMove);
    if (isLimitedDeck() && Draw->length() == 0 && !hasMove())
        onDeadEnd();
}

// Offers more cards, unless something may still change the position.
void GameBoard::onDeadEnd() {
    if (GameSettings::GreatShotBonusType() != GameSettings::GREAT_SHOT_NONE) {
        if (PlayerItems::getInventoryItemCount(PremiumItems::ITEMID_GREATSHOT) > 0)
            return;
        if (GreatShot->numBonusCards() > 0)
            return GreatShot->cardDrawn();
    }
    if (Store->isStoreItemDialogShowing() || Store->isPowerupActive() || Store->hasFreePowerup() ||
        LevelFailUpsell_v2::showing())
        return;
    // Powerups still waiting in the deck are drawn before the position is treated as lost.
    if (Draw->numProxyPowerups() > 0) {
        drawDiscard();
        return;
    }
    if (PowerupPauser->getPowerupCount() > 0)
        return;

    if (mayLeaveCardsBehind() && !isLastTableau()) {
        cleared();
    } else if (GameSettings::UseLevelFailUpsell && !LevelFailUpsellShown) {
        // The full offer appears once while LevelFailUpsellShown stays set; later dead ends get
        // the small one.
        showLevelFailUpsell();
        LevelFailUpsellShown = true;
    } else {
        showLevelFailMini();
    }
    ChallengeFailDialog_v2::closeCurrent();
}

void GameBoard::challengeMet(Event& event) {
    // The cast comes last because a reference cast throws on another event type, and the earlier
    // tests can spare it.
    if (GameOver || InLeewayPeriod || !Level || !Level->getEndAfterChallenge() ||
        !dynamic_cast<ChallengeEvent&>(event).Success)
        return;
    TimeKeeper->stop();
    gameOver();
}

void GameBoard::onPause(bool pauseMusic) {
    Console::info(fmt::format("GameBoard onPause: {}", PauseDepth));
    // The depth grows even after the game is over, so every pause needs its own resume. Two pauses
    // and two resumes give 1, 2, 1, 0, and only the first and last of them act.
    if (++PauseDepth > 1 || GameOver)
        return;
    TimeKeeper->pause();
    IdleTimer->stop();
    Running = false;
    _cardFrame->xRayPause();
    if (pauseMusic)
        Music::pause();
}

void GameBoard::onResume() {
    Console::info(fmt::format("GameBoard onResume: {}", PauseDepth));
    if (PauseDepth == 0)
        return Console::warning("Tried to unpause when we weren't paused");
    // Refused without lowering the depth, so the board stays paused until a resume arrives after
    // the dialog has gone.
    if (PauseDepth == 1 && (NewLevelInNOutDialog::instance() || SettingsDialog::instance()))
        return Console::warning("Tried to unpause when pause menu visible");
    if (--PauseDepth > 0)
        return;
    takeKeyboardFocus();
    if (GameOver)
        return;
    TimeKeeper->unpause();
    IdleTimer->reset();
    IdleTimer->start();
    revealBoard();
    _cardFrame->xRayResume();
    Music::unpause();
    // Resuming between tableaux must not open play early, hence the copy of tableauInPlay instead
    // of true.
    Running = tableauInPlay;
}

} // namespace game_lib
