/*
 * Takes a level from the end of play to its summary and works out score, stars and victory on the
 * way. gameOver opens a leeway period during which added time can still call the end off through
 * keepGoing; otherwise gameReallyOver settles tournament and unlocks, sends the end record, cleans
 * up and moves on to the summary. pendingEnd holds the next delayed step, so it is cancelled
 * before another is planned or play goes on. Scores and stars are computed from the live board at
 * each call, which makes the order of these steps matter.
 */
#include "game_lib/board/GameBoard.h"

#include "game_lib/analytics/EventUtils.h"
#include "game_lib/assets/Background.h"
#include "game_lib/audio/Music.h"
#include "game_lib/audio/SoundEffects.h"
#include "game_lib/board/DrawDeck.h"
#include "game_lib/board/EndBonus.h"
#include "game_lib/effects/ConvertCard.h"
#include "game_lib/flawless/FlawlessMode.h"
#include "game_lib/hud/CardFrame.h"
#include "game_lib/hud/GreatShotMeter.h"
#include "game_lib/hud/HUDContainer.h"
#include "game_lib/hud/HUDState.h"
#include "game_lib/hud/HudStarMeter.h"
#include "game_lib/hud/LevelProgress_v2.h"
#include "game_lib/hud/LongDrive.h"
#include "game_lib/hud/PauseHUD.h"
#include "game_lib/hud/ScoreDisplay.h"
#include "game_lib/hud/TimerDisplay.h"
#include "game_lib/levelFlow/EndGameManager.h"
#include "game_lib/map/LevelDescriptor.h"
#include "game_lib/map/MapWorlds.h"
#include "game_lib/map/WorldDescriptor.h"
#include "game_lib/map/challenge/ChallengeUI.h"
#include "game_lib/map/challenge/LevelChallenge.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/premiumPowerups/MegaPowerup.h"
#include "game_lib/root/TopBarMessageQueue.h"
#include "game_lib/settings/GameSettings.h"
#include "game_lib/settings/LocalStorage.h"
#include "game_lib/storefront/StoreInLevelBase.h"
#include "game_lib/tournament/TournamentEvent.h"
#include "game_lib/ui/DialogBase.h"
#include "quelmar/QuelRect.h"
#include "runtime/core/Timer.h"
#include "vux/messages/Common.h"
#include "vux/messages/Perks.h"
#include "zqf/TimeMan.h"
#include "zqf/console/Console.h"
#include "zqf/easing/GenericEaser.h"

#include <algorithm>

namespace game_lib {

using PerkBuffType = msg::PerkBuff::PerkBuffType;

namespace {

constexpr double SLIDE_AWAY_DISTANCE = 300;
constexpr double SLIDE_AWAY_TIME = 1;
constexpr double SLIDE_BACK_TIME = 0.1;
constexpr double SUMMARY_PAUSE = 1;
constexpr int PROGRESSION_ID_LIMIT = 99999;

// None unless the level exists and opens a world.
Ref<LevelDescriptor> firstLevelOfWorld(int levelId) {
    // The first world is left out by the size test. With 20 levels to a world, 21 and 41 qualify,
    // while 1 and 22 give null.
    constexpr int PER_WORLD = MapWorlds::MAP_LEVELS_PER_WORLD;
    return levelId > PER_WORLD && levelId % PER_WORLD == 1 ? MapWorlds::getLevelByID(levelId) : nullptr;
}

void reportTournamentPrize(const Value& prize, int levelIndex) {
    // The prize message is built only to look up the event name; it is not sent from here.
    const auto award = make<msg::Prize>();
    award->setType(msg::Prize::PrizeType::ITEM);
    award->setItemId(prize["item"].toInt());
    EventUtils::customEvent(EventUtils::nameFromPrizeForEvent(award), prize["quantity"].toNumber(), "0", "items",
                            "item_added", "tournament_level",
                            Value::record({{"level", std::to_string(levelIndex)},
                                           {"tournament_id", TournamentEvent::getCurrentTournamentID()},
                                           {"temporary", 0}}));
}

} // namespace

bool GameBoard::MetChallenge() const {
    // A level without a challenge counts as having met it.
    return !Levelchallenge || Levelchallenge->isMet();
}

int GameBoard::ScoreBase() const {
    return Score->getScore();
}

int GameBoard::ScoreBonus() const {
    if (!isLevelDone())
        return 0;
    if (Level->isTimed())
        return EndBonus::forTime(TimeKeeper->getSecondsRemaining());
    const int pileSize = Level->drawPileCount();
    // Only a limited pile pays for leftovers, and the limit grows with the cards a perk adds. With
    // a limit of 30 and 5 perk cards, a pile of 35 still pays and one of 36 does not.
    if (pileSize <= 0 || pileSize > static_cast<double>(GameSettings::MaxDrawCardsLeft) + PerkBuffBonusDrawCards)
        return 0;
    const double multiplier = getPerkBuffFactor(PerkBuffType::POINTS_LEFTOVER_DRAW);
    return shouldUse52CardDeckRules() ? EndBonus::forRisingCards(Draw->length(), multiplier)
                                      : EndBonus::forCards(Draw->length(), multiplier);
}

int GameBoard::TotalScore() const {
    return toInt(static_cast<double>(ScoreBase()) + ScoreBonus());
}

int GameBoard::NumStarsEarned() const {
    // Without star criteria the challenge decides alone, for one star or none.
    if (!Level || !Level->hasStars())
        return MetChallenge() ? 1 : 0;
    const auto& thresholds = Level->starCriteria();
    // Counts the thresholds reached, so their order does not matter. With 1000, 2000 and 3000, a
    // total of 2000 earns two stars. The total is computed once, in the capture.
    return static_cast<int>(std::count_if(thresholds.begin(), thresholds.end(),
                                          [total = TotalScore()](int threshold) { return total >= threshold; }));
}

int GameBoard::NumBonusStars() const {
    return _tournamentResult ? _tournamentResult->bonus : 0;
}

bool GameBoard::isLevelDone() const {
    return Level && CurrentRound >= Level->par();
}

bool GameBoard::isLevelWon() const {
    // Finishing every round and meeting the challenge is not enough on a level with stars: the
    // total must also reach at least one threshold.
    return isLevelDone() && MetChallenge() && NumStarsEarned() > 0;
}

void GameBoard::addTime(int seconds) {
    TimeKeeper->addTime(seconds);
    // Time gained during the leeway period revives the level.
    if (InLeewayPeriod)
        keepGoing();
}

void GameBoard::gameOver(bool quit) {
    if (GameOver)
        return;
    // A repeated call replaces the planned end instead of adding a second one, and its quit value
    // is the one that counts.
    TimeMan::cancelCall(pendingEnd);
    if (NewHUD->starMeter->getAnimating()) {
        // Nothing has been changed yet at this point, so the whole call can simply be tried again
        // until the star meter comes to rest.
        pendingEnd = closure(this, [this, quit] { gameOver(quit); });
        return TimeMan::callAfter(pendingEnd, STAR_WAIT);
    }

    clearSuggested();
    if (!quit)
        sendComboMessage("level_complete");
    MegaPowerup::stopCurrent();
    Store->closeStore();
    InLeewayPeriod = true;
    pendingEnd = closure(this, [this, quit] { gameReallyOver(quit); });
    TimeMan::callAfter(pendingEnd, TimeOverLeeway);

    // A limited pile with cards left stays in view, because the points roll-up still has to count
    // it. The CardEaser1 test keeps a repeated call from sliding the pile a further 300 down.
    const bool rollUpNeedsPile = !Level->isTimed() && isLimitedDeck() && Draw->length() > 0;
    if (!rollUpNeedsPile && !CardEaser1)
        slideDrawPileAway();
    EndGameDarken->visible = true;
    GenericEaser::fadeIn(EndGameDarken, 0.3, 0.4);

    if (Levelchallenge)
        Levelchallenge->stop();
    IdleTimer->stop();
    hideLevelFailMini();
    DialogBase::closeAll();
    ConvertCard::stopAll();
}

void GameBoard::slideDrawPileAway() {
    CardEaser1 =
        GenericEaser::translateTo(_cardFrame, _cardFrame->x(), _cardFrame->y() + SLIDE_AWAY_DISTANCE, SLIDE_AWAY_TIME,
                                  GenericEaser::ACCEL, closure(this, [this] { _cardFrame->visible = false; }));
    CardEaser2 = GenericEaser::translateTo(DrawArea, DrawArea->x(), DrawArea->y() + SLIDE_AWAY_DISTANCE,
                                           SLIDE_AWAY_TIME, GenericEaser::ACCEL);
}

void GameBoard::keepGoing() {
    // The exchange empties both members, so a later gameOver can slide the pile away again.
    for (const auto& slide : {std::exchange(CardEaser1, nullptr), std::exchange(CardEaser2, nullptr)})
        if (slide)
            slide->stop();
    if (const auto placard = std::exchange(GameOverPlacard, nullptr))
        placard->visible = false;
    EndGameDarken->visible = false;
    InLeewayPeriod = false;
    TimeMan::cancelCall(pendingEnd);
    if (!Music::isGameLoopPlaying())
        Music::playGameLoop();

    _cardFrame->visible = true;
    // The targets are the stored resting heights and not an offset, since the slide may have been
    // stopped anywhere along its way.
    GenericEaser::translateTo(_cardFrame, _cardFrame->x(), _cardFrameY, SLIDE_BACK_TIME, GenericEaser::ACCELDEACCEL);
    GenericEaser::translateTo(DrawArea, DrawArea->x(), _drawPileY, SLIDE_BACK_TIME, GenericEaser::ACCELDEACCEL);
}

void GameBoard::gameReallyOver(bool quit) {
    // Makes the settlement run once, however often the end is reached.
    if (std::exchange(hasEnded, true))
        return;
    CardStage->interactive = false;
    PlayerUnlockedNextLevel = PlayerUnlockedNextWorld = false;
    if (Level->isTournament())
        settleTournament(quit);
    if (Level->id < PROGRESSION_ID_LIMIT && isLevelWon())
        settleUnlocks();

    // The end record counts the leftover cards, so it is made before the roll-up can take any.
    if (!HasSentGameStart && (HasStartedPlaying || !PlayerItems::getUsedPurchasedList().empty())) {
        // An end record needs a start record before it. A level left before any play or purchased
        // item was used sends neither.
        sendStartGameMessage();
        HasSentGameStart = true;
    }
    if (HasSentGameStart)
        EndGameManager::sendEndGameMessage(this);

    // Finished is not the same as won: it asks only for the rounds, so a level short of stars
    // still gets the banner and roll-up.
    const bool finished = isLevelDone() && Level->gameMode->endAfterLastTableau;
    if (finished && isLimitedDeck())
        hidePlayedCards(true);
    gameOverCleanup();
    if (!finished)
        return postScoreContinue(false);

    SoundEffects::play("levelchallengecomplete");
    // The roll-up takes this as its continuation, so the summary waits for it; other levels wait a
    // fixed pause.
    const auto withBanner = closure(this, [this] { postScoreContinue(true); });
    if (isLimitedDeck())
        triggerPointsRollup(withBanner);
    else
        TimeMan::callAfter(withBanner, SUMMARY_PAUSE);
}

void GameBoard::settleTournament(bool quit) {
    // Starts from a fresh result, so a lost or abandoned level keeps the default stars, bonus and
    // prize.
    TournamentResult& result = _tournamentResult.emplace();
    result.event = TournamentID;
    result.quit = quit;
    if (!isLevelWon())
        return TournamentEvent::clearFreeLevel(Level);

    result.stars = NumStarsEarned();
    const Ref<TournamentEvent> event = TournamentEvent::getCurrentEvent();
    // The event may have ended or given way to another while the level was played; the win then
    // earns no free level.
    if (!event || event->id != TournamentID) {
        Console::info("gameReallyOver but tournament ID does not match. Clearing free level.");
        return TournamentEvent::clearFreeLevel(Level);
    }
    TournamentEvent::makeNextLevelFree(Level);
    Console::info("gameReallyOver setting next level free");
    // Medal bonus and prize belong to progressive events only.
    if (!event->isProgressive())
        return;
    result.bonus = TournamentEvent::getMedalBonusForLevel(Level);
    result.prize = TournamentEvent::getAvailablePrizeForLevel(Level);
    if (!result.prize.isNil())
        reportTournamentPrize(result.prize, event->world()->getLevelIndexByID(Level->id));
}

void GameBoard::settleUnlocks() {
    // Measured against the stars already stored for this level, so a weaker replay gives a
    // negative number.
    NewStarsEarned = NumStarsEarned() - PlayerItems::getLevelStars(Level->id);
    const int stars = PlayerItems::getTotalStars();
    const int nextId = Level->id + 1;
    if (PlayerItems::isLevelUnlockedByProgress(nextId)) {
        const auto gate = firstLevelOfWorld(PlayerItems::getCurrentLevelID());
        // On a replay only the improvement counts, and the unlock is reported only when it crosses
        // the gate. With a gate of 30, going from 28 to 30 reports it; starting from 30 does not,
        // as the first test fails.
        if (gate && stars < gate->unlockStars() && stars + NewStarsEarned >= gate->unlockStars())
            reportWorldUnlock(*gate);
        return;
    }
    reportProgress("level_unlock", nextId, "quest_unlock", Value::record({{"level", nextId}}));
    // On a first unlock the level's full star count is added to the total. The gate is null unless
    // the next level opens a world.
    if (const auto gate = firstLevelOfWorld(nextId); gate && stars + NumStarsEarned() >= gate->unlockStars())
        reportWorldUnlock(*gate);
    PlayerUnlockedNextLevel = true;
    LocalStorage::Data.set("CurrentLevelFailures", 0);
}

void GameBoard::reportWorldUnlock(const LevelDescriptor& firstLevel) {
    reportProgress("world_unlock", Level->id, "quest_unlock",
                   Value::record({{"world", firstLevel.worldID}, {"purchase", "no"}}));
    PlayerUnlockedNextWorld = true;
}

void GameBoard::postScoreContinue(bool withBanner) {
    // A timed level that ends with seconds to spare keeps its HUD.
    if (TimeKeeper->Untimed || TimeKeeper->getSecondsRemaining() <= 0)
        hideHUD();
    if (withBanner)
        LevelProgress_v2::showCurrent(method(this, &GameBoard::showSummary));
    else
        TimeMan::callAfter(method(this, &GameBoard::showSummary), SUMMARY_PAUSE);
}

void GameBoard::hideHUD() {
    NewHUD->hide();
    _hudState->setBuffs(false);
    _hudState->updateHUD();
}

void GameBoard::gameOverCleanup() {
    GameOverPlacard.reset();
    // Only the references are dropped here; stopping a slide is keepGoing's task.
    CardEaser1.reset();
    CardEaser2.reset();
    InLeewayPeriod = Running = false;
    // From here on gameOver returns at once, and a pause changes nothing but its depth.
    GameOver = GameFinishing = true;

    resetDrive();
    Longdrive->endFireMode();
    GreatShot->stop(true);
    TopBarMessageQueue::clearQueue();
    clearSuggested();
    IdleTimer->stop();
    blowAwayCards();
    FlawlessMode::cleanup();
    MegaPowerup::stopCurrent();

    PauseHUD::instance()->hide();
    if (Levelchallenge && Levelchallenge->ui)
        Levelchallenge->ui->hideShade();
    Background::moveForegroundToBack();
    LevelProgress_v2::hideCurrent(false);
}

} // namespace game_lib
