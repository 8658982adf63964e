/*
 * Ends a game: by leaving, giving up, restarting or going on to the summary. Each way out stops
 * play first and lets cards animate off where wanted; cleanup then takes the board apart, once per
 * game. Whatever comes next, such as a new start, the map or the summary, runs after cleanup and
 * relies on Level still being set. The points roll-up for leftover cards and the animations that
 * clear the stage are here too.
 */
#include "game_lib/board/GameBoard.h"

#include "game_lib/analytics/MiniLog.h"
#include "game_lib/assets/Background.h"
#include "game_lib/assets/Textures.h"
#include "game_lib/assets/TitleScreen.h"
#include "game_lib/audio/SoundEffects.h"
#include "game_lib/board/DrawDeck.h"
#include "game_lib/board/DynamicDifficulty.h"
#include "game_lib/board/EndBonus.h"
#include "game_lib/board/GameCard.h"
#include "game_lib/buffs/Buffs.h"
#include "game_lib/effects/BlowAway.h"
#include "game_lib/effects/ConvertCard.h"
#include "game_lib/effects/GameBoardEffects.h"
#include "game_lib/effects/Shake.h"
#include "game_lib/effects/SpinArc.h"
#include "game_lib/effects/TossUp.h"
#include "game_lib/flawless/FlawlessMode.h"
#include "game_lib/gameServices/PlayHavenInterface.h"
#include "game_lib/hud/CardFrame.h"
#include "game_lib/hud/GreatShotMeter.h"
#include "game_lib/hud/HUDContainer.h"
#include "game_lib/hud/LongDrive.h"
#include "game_lib/hud/NotificationStrip.h"
#include "game_lib/hud/PauseHUD.h"
#include "game_lib/hud/ScoreDisplay.h"
#include "game_lib/hud/TimerDisplay.h"
#include "game_lib/intro/IntroAnimation.h"
#include "game_lib/levelFlow/ChallengeFailDialog_v2.h"
#include "game_lib/levelFlow/EndGameScoreRollup.h"
#include "game_lib/levelFlow/NewLevelInNOutDialog.h"
#include "game_lib/map/LevelDescriptor.h"
#include "game_lib/map/NewMapManager.h"
#include "game_lib/map/challenge/ChallengeEvent.h"
#include "game_lib/map/challenge/LevelChallenge.h"
#include "game_lib/perksbuffs/PerkBuffEvent.h"
#include "game_lib/perksbuffs/PerkBuffManager.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/powerups/Powerups.h"
#include "game_lib/premiumPowerups/MegaPowerup.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/settings/GameSettings.h"
#include "game_lib/storefront/GetMoreLives.h"
#include "game_lib/storefront/StoreInLevelBase.h"
#include "game_lib/tournament/TournamentEvent.h"
#include "game_lib/ui/DialogBase.h"
#include "quelmar/QuelEmitter.h"
#include "quelmar/QuelRect.h"
#include "quelmar/QuelTarget.h"
#include "runtime/core/Timer.h"
#include "vux/messages/Perks.h"
#include "zqf/AppBase.h"
#include "zqf/TimeMan.h"
#include "zqf/Util.h"
#include "zqf/easing/GenericEaser.h"

namespace game_lib {

using PerkBuffType = msg::PerkBuff::PerkBuffType;

namespace {

constexpr double ROLL_UP_Y = 75;
constexpr double FALL_DISTANCE = 300;
constexpr double FALL_TIME = 0.2;
constexpr double EXIT_TIME = 1;
constexpr double UNDARKEN_TIME = 0.3;

// An active NO_LIVES perk stands in for a life.
bool canAffordLevel() {
    return PlayerItems::getLives() > 0 || PerkBuffManager::getPerkBuffValue(PerkBuffType::NO_LIVES).active;
}

} // namespace

void GameBoard::triggerPointsRollup(Completion<> onComplete) {
    _scoreDisplay = CardStage->addChild(make<EndGameScoreRollup>(true, CardsOnBoard == 0));
    _scoreDisplay->setPosition(AppBase::ScreenWidth / 2.0, ROLL_UP_Y);

    // The bonus is divided evenly over the remaining cards, in whole points. An empty pile gives 0
    // and avoids a division by zero.
    const int share = Draw->length() > 0 ? ScoreBonus() / Draw->length() : 0;
    // The counter lives inside the callback, so under 52-card rules the first card counts as 1,
    // the next as 2, and the points rise with it.
    const auto onCard = closure(this, [this, share, counted = 0]() mutable {
        Score->addPoints(shouldUse52CardDeckRules() ? toInt(EndBonus::risingStep(++counted)) : share);
        Shake::shake(NewHUD->starMeter, Util::randNumber(PI), 1, 0.2);
    });
    const auto onDone = closure(this, [this, onComplete] {
        // The display is let go before the completion runs, so whatever follows finds no roll-up
        // in progress.
        _scoreDisplay.reset();
        onComplete();
    });
    _scoreDisplay->start(onDone, onCard);
}

// The visible discards are released first; the cards themselves live on in PlayedPile. Cards that
// are hidden or off the stage need no fall and are just switched off.
void GameBoard::hidePlayedCards(bool animate) {
    VisibleDiscard.reset();
    VisibleDiscard2.reset();
    for (const Ref<GameCard>& card : PlayedPile) {
        if (!animate || !card->visible || !card->isOnStage()) {
            card->visible = false;
            continue;
        }
        // The height is captured before the fall and put back once the card is hidden, so the
        // animation leaves no lasting shift.
        const auto hide = closure(card, [card = card.get(), y = card->y()] {
            card->setY(y);
            card->visible = false;
        });
        GenericEaser::translateTo(card, card->x(), card->y() + FALL_DISTANCE, FALL_TIME, GenericEaser::ACCEL, hide);
    }
}

void GameBoard::tossCards() {
    for (const Ref<GameCard>& card : tableauCards())
        if (!card->IsDiscard)
            TossUp::tossUp(card, Util::randRange(0.2, 0.5), -100);
}

void GameBoard::blowAwayCards() {
    SoundEffects::play("blowAwayCards");
    for (const Ref<GameCard>& card : tableauCards())
        if (!card->IsDiscard)
            BlowAway::blowAway(card, 1);
    // The members are emptied as the cards start to fly, so the board no longer takes them for its
    // visible discards.
    for (const Ref<GameCard>& card : {std::exchange(VisibleDiscard, nullptr), std::exchange(VisibleDiscard2, nullptr)})
        if (card)
            BlowAway::blowAway(card, 1);
}

void GameBoard::sendComboMessage(const std::string& endStatus) {
    Minilog->EndLevelStatus = endStatus;
}

void GameBoard::exitGame(bool showTitleScreen, Completion<> onComplete) {
    sendComboMessage("level_exited");
    // Set before anything else is taken down, so that code testing GameOver, such as abandonGame
    // or a waiting dead-end check, does nothing during the exit.
    GameOver = hasEnded = true;
    reportProgress("tableau_exited", Level->id, "quest_exited");
    DialogBase::closeAll();
    hideHUD();
    if (Store)
        Store->closeStore();
    gameOverCleanup();
    hidePlayedCards(true);
    hideDrawPile(true);

    // The completion runs last, so a restart begins only after the old game has been cleaned up.
    // The wait leaves time for the cards and the pile to move off.
    const auto leave = [this, showTitleScreen, onComplete] {
        cleanup();
        if (showTitleScreen) {
            TitleScreen::showTitleScreen();
            TitleScreen::showFooter();
            NewMapManager::showDialogs();
        }
        onComplete();
    };
    TimeMan::callAfter(closure(this, leave), EXIT_TIME);
}

void GameBoard::abandonGame() {
    if (GameOver)
        return;
    // A game that has not really begun is left without counting as a loss.
    if (!HasSentGameStart && !HasStartedPlaying)
        return exitGame();
    sendComboMessage("level_abandoned");
    reportProgress("tableau_abandoned", Level->id, "quest_abandoned");
    // Giving up still counts as clearing the level when cards may stay behind on the last tableau,
    // a star is earned and the challenge is met.
    if (tableauInPlay && isLastTableau() && mayLeaveCardsBehind() && NumStarsEarned() > 0 && MetChallenge())
        cleared();
    else
        gameOver(true);
    PlayHavenInterface::requestContent(GameSettings::PlayHavenPlacement_FailLevel + std::to_string(Level->id));
}

// The choice between tournament and progression is made now, but the chosen method runs after the
// exit has finished. A tournament level whose event is no longer current restarts like a
// progression level.
void GameBoard::restartGame() {
    const bool inTournament = Level->isTournament() && TournamentEvent::getCurrentEvent();
    exitGame(false,
             method(this, inTournament ? &GameBoard::restartTournamentLevel : &GameBoard::restartProgressionLevel));
}

void GameBoard::restartTournamentLevel() {
    // The price is taken before clearFreeLevel touches the level, so it reflects the state in
    // which the player asked for the retry.
    const int cost = TournamentEvent::getTicketRetryCost(Level);
    TournamentEvent::clearFreeLevel(Level);
    if (PlayerItems::getTickets() >= cost)
        NewLevelInNOutDialog::startGame(Level);
    else
        returnToMap();
}

void GameBoard::restartProgressionLevel() {
    if (canAffordLevel())
        return NewLevelInNOutDialog::startGame(Level);
    const auto livesStore = make<GetMoreLives>();
    // Lives are checked again when the store closes, as the player may have gained some there;
    // otherwise the way leads back to the map.
    livesStore->onCloseFunction = closure(this, [this] {
        if (canAffordLevel())
            NewLevelInNOutDialog::startGame(Level);
        else
            returnToMap();
    });
    livesStore->show();
}

void GameBoard::returnToMap() {
    TitleScreen::showTitleScreen();
    if (const auto map = NewMapManager::instance())
        map->setPlayerAtLevel(Level->id);
}

void GameBoard::showSummary() {
    cleanup();
    hideDrawPile(true, true);
    // cleanup has just hidden the card stage. It is shown once more so that the darkening can fade
    // out, and hidden again at the end of the fade.
    if (EndGameDarken->visible && EndGameDarken->alpha > 0) {
        CardStage->visible = true;
        GenericEaser::fadeOut(EndGameDarken, UNDARKEN_TIME, closure(this, [this] { CardStage->visible = false; }));
    }
    if (Level->isTournament())
        TitleScreen::showTitleScreen();
    else
        make<NewLevelInNOutDialog>(NewLevelInNOutDialog::MODE_OUT, Level)->show();
}

// The summary still reads the score, the clock, the pile and the level afterwards.
void GameBoard::cleanup() {
    // Several ways out can arrive here. The flag makes later calls harmless and keeps the game
    // from being recorded twice in the difficulty data.
    if (std::exchange(cleanedUp, true))
        return;
    CardStage->removeChild(std::exchange(_scoreDisplay, nullptr));
    // A level that was not won is recorded with 0 stars, whatever had been earned so far.
    if (Level)
        DynamicDifficulty::updateDynamicDifficultyLevelData(Level->id, isLevelWon() ? NumStarsEarned() : 0);
    ZeredusWildParticles->stop();
    ZeredusWildParticles->removeFromParent();
    DrawHitArea->removeAllEventListeners();
    if (Levelchallenge)
        Levelchallenge->removeEventListener(ChallengeEvent::MISSION_COMPLETE, method(this, &GameBoard::challengeMet));
    if (Store)
        Store->cleanup();
    Store.reset();
    hideLevelFailMini();
    TitleScreen::getNotificationStrip()->releaseHUDState(_hudState);

    setVisible(false);
    CardStage->visible = false;
    InLeewayPeriod = Running = false;
    GameOver = true;
    stopPieces();
    // Delayed calls, such as a combo payout still waiting, must not fire into a board that has
    // been taken apart.
    TimeMan::clearAllCalls();
    TimeMan::clearAllListeners(false);
    // Dropped so that a card landing late cannot report to the caller of a finished game.
    OnCardDrawComplete = {};

    _cardFrame->cleanup();
    Buffs::reset();
    SpinArc::reset();
    ConvertCard::reset();
    Shake::reset();
    CardHolder->removeChildren();
    CardEffects->removeChildren();
    releaseCards();

    Background::moveForegroundToBack();
    ChallengeFailDialog_v2::closeCurrent();
    if (Textures::Megas)
        Textures::Megas->dispose();
    PauseHUD::instance()->hide();

    // The board outlives the game, so it must stop listening to the root or perks would keep
    // reaching it.
    GameRoot::Singleton->removeEventListener(PerkBuffEvent::PerkBuffStartedEvent,
                                             method(this, &GameBoard::onPerkBuffStarted));
    CurrentActivePerksBuffs.clear();
    hasPerkSnapshot = false;
    PerkBuffManager::cleanup();
    GameFinishing = false;
    if (IntroAnimation::isPlaying())
        IntroAnimation::instance()->Close();
}

void GameBoard::stopPieces() {
    GreatShot->cleanup();
    TimeKeeper->stop();
    FlawlessMode::cleanup();
    StageEffects->removeChildren();
    IdleTimer->stop();
    MegaPowerup::cleanupCurrent();
    Longdrive->stop();
    GameEffects->stop();
    GameEffects->cleanup();
    PowerupPauser->removeAllCallbacks();
    GameOverPlacard.reset();
    CardEaser1.reset();
    CardEaser2.reset();
}

void GameBoard::releaseCards() {
    // Cards refer to one another through Covering and LockedBySpecial_Cards. These links are cut
    // while the cards are still alive, before the lists below let go of them. Cards that are
    // already gone are skipped.
    for (const Weak<GameCard>& card : std::exchange(dealtCards, {})) {
        if (card) {
            card->Covering.clear();
            card->LockedBySpecial_Cards.reset();
        }
    }
    for (CardList* cards : {&CardsToDeal, &ClickableCards, &CrabgrassCards, &PlayedPile})
        cards->clear();
    setLastCard(nullptr);
}

} // namespace game_lib
