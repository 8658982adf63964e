/*
 * Takes a round from an empty tableau to the moment when moves are accepted. The steps form a
 * chain of callbacks and timers: the slide-in and intro on round 0 only, then building the piles,
 * dealing the cards one by one, the tutorial, the countdown on timed levels, the first draw, and
 * gameBegin. The level can end while a step is waiting, so the steps check GameOver before they go
 * on. The draw pile lasts from round to round, while the tableau's cards are laid out anew.
 */
#include "game_lib/board/GameBoard.h"

#include "game_lib/assets/PlacardImages.h"
#include "game_lib/assets/TitleScreen.h"
#include "game_lib/audio/SoundEffects.h"
#include "game_lib/board/DeckCard.h"
#include "game_lib/board/DrawDeck.h"
#include "game_lib/board/GameCard.h"
#include "game_lib/board/LevelLayout.h"
#include "game_lib/board/PileBuilder.h"
#include "game_lib/flawless/FlawlessMode.h"
#include "game_lib/hud/CardFrame.h"
#include "game_lib/hud/GreatShotMeter.h"
#include "game_lib/hud/HUDContainer.h"
#include "game_lib/hud/HUDState.h"
#include "game_lib/hud/LevelProgress_v2.h"
#include "game_lib/hud/LongDrive.h"
#include "game_lib/hud/NotificationStrip.h"
#include "game_lib/hud/PauseHUD.h"
#include "game_lib/hud/ScoreDisplay.h"
#include "game_lib/hud/TimerDisplay.h"
#include "game_lib/levelFlow/NewRatingDialog.h"
#include "game_lib/locale/L.h"
#include "game_lib/map/LevelDescriptor.h"
#include "game_lib/map/challenge/ChallengeUI.h"
#include "game_lib/map/challenge/LevelChallenge.h"
#include "game_lib/perksbuffs/ActivePerkBuff.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/player/PremiumItems.h"
#include "game_lib/powerups/BonusCard.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/settings/GameSettings.h"
#include "game_lib/settings/LocalStorage.h"
#include "game_lib/storefront/StoreInLevelBase.h"
#include "game_lib/tutorial/Tutorial.h"
#include "game_lib/ui/new_dialogs/NewChallengeInfoPopUp.h"
#include "quelmar/QuelImage.h"
#include "quelmar/QuelRect.h"
#include "runtime/display/Stage.h"
#include "vux/messages/Perks.h"
#include "vux/messages/Store.h"
#include "zqf/AppBase.h"
#include "zqf/SeededRand.h"
#include "zqf/TimeMan.h"
#include "zqf/easing/GenericEaser.h"

namespace game_lib {

using PerkBuffType = msg::PerkBuff::PerkBuffType;

namespace {

// The frame and the draw area start at a y 300 greater than their resting place.
constexpr double SLIDE_IN_DISTANCE = 300;
constexpr double SLIDE_IN_TIME = 0.6;
constexpr double DEAL_INTERVAL = 0.01;
constexpr double DEAL_TAIL = 0.5;
constexpr double DARKEN_TIME = 0.3;
constexpr double TUTORIAL_DELAY = 0.4;
constexpr double SHADE_OPENS = 1;
constexpr double SHADE_CLOSES = 3.5;
constexpr double FIRST_DRAW_DELAY = 0.1;
// On these levels the tutorial brings in the draw pile itself.
constexpr int FIRST_LEVEL = 1;
constexpr int LIMITED_PILE_INTRO_LEVEL = 3;

} // namespace

// Clears what the last tableau left behind before any card is laid out. Only round 0 goes through
// the slide and the intro; later rounds continue at once.
void GameBoard::gameBeginSequence() {
    ClickableCards.clear();
    CrabgrassCards.clear();
    CardsOnBoard = 0;
    TitleScreen::getNotificationStrip()->setCurrentHUDState(_hudState);
    if (CurrentRound == 0)
        slideInDrawPile();
    else
        continueSequence();
    reportProgress("tableau_begin", Level->id, CurrentRound == 0 ? "quest_begin" : "quest_progress");
    showStrokeText();
}

void GameBoard::showStrokeText() const {
    PauseHUD::instance()->setText(L("STROKE", {{"x", CurrentRound + 1}, {"y", Level->par()}}));
}

void GameBoard::slideInDrawPile() {
    const auto intro = closure(this, [this] {
        if (!GameOver)
            Tutorial::startIntro(this, method(this, &GameBoard::continueSequence));
    });
    // The intro hangs on this slide alone, so it starts once; the slide of the draw area has the
    // same length and no callback.
    GenericEaser::ease(_cardFrame, SLIDE_IN_TIME, GenericEaser::ACCELDEACCEL, intro)
        ->addProp("y", _cardFrameY + SLIDE_IN_DISTANCE, _cardFrameY);
    GenericEaser::ease(DrawArea, SLIDE_IN_TIME, GenericEaser::ACCELDEACCEL)
        ->addProp("y", _drawPileY + SLIDE_IN_DISTANCE, _drawPileY);
    if (Level->id == FIRST_LEVEL || Level->id == LIMITED_PILE_INTRO_LEVEL)
        DrawButton->visible = DrawButtonContainer->visible = false;
    if (Level->id == LIMITED_PILE_INTRO_LEVEL)
        _cardFrame->setCardsLeft(0);
}

// Builds the tableau and the draw pile, then starts the deal. The order matters: the tableau takes
// its cards first, the pile is then cut or refilled, and powerups and foundation cards go in last,
// so that the count taken for _drawCountStart is of the finished pile.
void GameBoard::continueSequence() {
    if (GameOver)
        return;
    const bool disableScripting = Level->shouldDisableTableauScripting();
    const bool rules52 = shouldUse52CardDeckRules();
    if (CurrentRound == 0) {
        layOutTableau(Draw, disableScripting);
        // Done after the layout, so the size applies to what the tableau has left over. Removing
        // adjacent equal values follows, as it has to work on the cards that remain.
        if (!rules52 && isLimitedDeck())
            Draw->resize(Level->getNumCardsToAddToDrawPile(0));
        if (!rules52)
            Draw->ensureNoAdjacentValues();
    } else {
        // Later tableaus are dealt from a deck of their own, so the cards still in the draw pile
        // are not used up. What is left of the fresh deck then replaces or refreshes a limited
        // pile; a pile without a limit stays as it was.
        const auto fresh = make<DrawDeck>(Rand);
        layOutTableau(fresh, disableScripting);
        if (isLimitedDeck() && rules52)
            PileBuilder::replaceWith(*Draw, *fresh, GameSettings::Setting52Card_CarryOverDrawPile);
        else if (isLimitedDeck())
            PileBuilder::refresh(*Draw, *fresh, Level->getNumCardsToAddToDrawPile(CurrentRound));
    }
    if (Draw->length() > 0) {
        closeLevelFailMini();
        Store->hideAttention();
    }

    // Without the 52-card rules, the level's own powerups are hidden in round 0 only; with them,
    // in every round.
    if (CurrentRound == 0 || rules52)
        PileBuilder::hidePowerups(*Draw, Level->getDrawPilePowerups(rules52));
    insertPerkPowerups();
    if (!disableScripting)
        CurrentLayout->insertFoundationCards(Draw);
    Tutorial::setupTutorial(this);
    _drawCountStart = Draw->length();
    if (isLimitedDeck())
        _cardFrame->setCardsLeft(Draw->length());
    DrawButtonContainer->visible = Draw->length() > 0;

    // In these modes the deal waits until the challenge info is done. Otherwise the cards are
    // dealt now, and the time that deal returns delays the next step.
    if (Level->gameMode->endAfterLastTableau)
        showChallengeInfo(method(this, &GameBoard::showStrokeAndDeal));
    else
        postIntroContinue(deal());
}

void GameBoard::layOutTableau(DrawDeck* deck, bool disableScripting) {
    CardsToDeal = CurrentLayout->dealLayout(deck, disableScripting);
    dealtCards.insert(dealtCards.end(), CardsToDeal.begin(), CardsToDeal.end());
    addCritterCardsToTableau(deck);
}

// Bonus cards take the places of some tableau cards, and the displaced cards go back to the deck.
// As this happens before the pile is resized or refreshed, they count among the leftovers there.
void GameBoard::addCritterCardsToTableau(DrawDeck* deck) {
    if (shouldUse52CardDeckRules() && GameSettings::Setting52Card_NoCritterCard)
        return;
    for (const Ref<DeckCard>& displaced :
         BonusCard::addBonusCards(CardsToDeal, CurrentRound, MasterRand, Level->getBonusCards(), Level->id))
        deck->addCard(displaced);
}

// Places perk powerups near the end of the pile: with 30 cards, the first goes to index 29. In
// round 0 the following ones use the length minus 2; in later rounds the depth stays 1. Perks for
// the start of the level are skipped after round 0.
void GameBoard::insertPerkPowerups() {
    int depth = 1;
    for (const int type : {PerkBuffType::START_LEVEL_POWERUP, PerkBuffType::START_BOARD_POWERUP}) {
        if (type == PerkBuffType::START_LEVEL_POWERUP && CurrentRound > 0)
            continue;
        for (const Ref<ActivePerkBuff>& entry : perkBuffsOfType(type)) {
            Draw->insertPowerupAt(toInt(entry->getValue()), Draw->length() - depth);
            depth = CurrentRound == 0 ? 2 : 1;
        }
    }
}

void GameBoard::showChallengeInfo(Completion<> next) {
    // The flag is set even if the conditions below hold the popup back, so a later round will not
    // show it either. The completion is handed on or finished here, whichever branch runs.
    const bool firstTime = !std::exchange(ChallengeInfoShown, true);
    if (firstTime && GameSettings::ShowChallengeInfo && !Level->isTournament() && !TutorialLevel &&
        !Store->isTutorialLevel() && Level->getChallengeType() != "clearTab")
        make<NewChallengeInfoPopUp>(Level, std::move(next))->show();
    else
        next.finish();
}

void GameBoard::showStrokeAndDeal() {
    if (GameOver)
        return;
    EndGameDarken->visible = true;
    GenericEaser::fadeIn(EndGameDarken, DARKEN_TIME, 0.5);
    // The returned duration is not needed, because the callback of the progress display decides
    // when the game goes on.
    deal();
    LevelProgress_v2::showCurrent(closure(this, [this] {
        postIntroContinue(TUTORIAL_DELAY);
        GenericEaser::fadeOut(EndGameDarken, DARKEN_TIME);
    }));
}

// Starts the deal and returns how long to wait for it, without waiting itself. For 28 cards that
// is 0.01 * 29 + 0.5 = 0.79 seconds. With no cards, no timer is started.
double GameBoard::deal() {
    SoundEffects::play(SoundEffects::Deal);
    const int count = static_cast<int>(CardsToDeal.size());
    if (count > 0)
        TimeMan::callAfter(method(this, &GameBoard::dealCard), DEAL_INTERVAL, count);
    return DEAL_INTERVAL * (count + 1) + DEAL_TAIL;
}

// Puts one card on the board for each tick of the timer started in deal, from the front of the
// list. The check for an empty list protects the call to front.
void GameBoard::dealCard() {
    if (GameOver || CardsToDeal.empty())
        return;
    const Ref<GameCard> card = CardsToDeal.front();
    CardsToDeal.erase(CardsToDeal.begin());
    addCard(card);
}

// Starts the meter, the HUD and the challenge shade, which is needed in round 0 only, then hands
// over to the tutorial after the given delay.
void GameBoard::postIntroContinue(double newFeatureDelay) {
    if (GameOver)
        return;
    if (CurrentRound == 0) {
        if (!Level->isTutorial())
            GreatShot->start();
        NewHUD->show();
        if (const Ref<ChallengeUI> ui = Levelchallenge ? Levelchallenge->ui : nullptr) {
            TimeMan::callAfter(closure(ui, [ui = ui.get()] { ui->showShade(); }), SHADE_OPENS);
            TimeMan::callAfter(closure(ui, [ui = ui.get()] { ui->hideShade(); }), SHADE_CLOSES);
        }
        _hudState->setBuffs(true);
        _hudState->updateHUD();
    }
    TimeMan::callAfter(method(this, &GameBoard::showNewFeatureDialog), newFeatureDelay);
}

void GameBoard::showNewFeatureDialog() {
    if (!GameOver)
        TutorialLevel = Tutorial::startTutorial(this, method(this, &GameBoard::readyPlayBegin));
}

// Adds up the wait before play: 0.1 seconds on an untimed level, and ReadyTime plus PlayTime more
// on a timed one, with both countdown steps inside that span.
void GameBoard::readyPlayBegin() {
    if (GameOver)
        return;
    PlacardImages::bind(GameRoot::GameStage);
    double delay = FIRST_DRAW_DELAY;
    if (!TimeKeeper->Untimed) {
        TimeMan::callAfter(method(this, &GameBoard::showReady), delay);
        TimeMan::callAfter(method(this, &GameBoard::showPlay), delay + ReadyTime);
        delay += ReadyTime + PlayTime;
    }

    // The top card is null when the pile is empty, hence the test before its powerups are counted.
    const Ref<DeckCard> top = Draw->getTopCard();
    const bool powerupWaits = (top && top->numInsertedPowerups() > 0) || Draw->numProxyPowerups() > 0;
    // A card is drawn first if no discard is showing yet. It is also drawn in a later round if a
    // powerup waits in the pile and a perk for the start of the board is active.
    const bool drawsFirst =
        !VisibleDiscard || (powerupWaits && !perkBuffsOfType(PerkBuffType::START_BOARD_POWERUP).empty());
    const auto begin = [this, drawsFirst] {
        // After a game over this goes to gameBegin, which returns at once, so no card is drawn.
        if (drawsFirst && !GameOver)
            drawDiscard(false, true, method(this, &GameBoard::gameBegin));
        else
            gameBegin();
    };
    TimeMan::callAfter(closure(this, begin), delay);
}

void GameBoard::showReady() {
    SoundEffects::play("count");
}

void GameBoard::showPlay() {
    PlacardImages::fadeInFlyOut(PlacardImages::buildDynamicPlacard(L("PLAY")));
    SoundEffects::play("count");
}

// Shows a placard for the given time, over a shade if dim is set. The callback holds its own
// references to both; without dim the shade stays null and is skipped when the message goes.
void GameBoard::showPreRoundMessage(const std::string& text, double duration, bool dim) {
    Ref<QuelRect> shade;
    if (dim) {
        shade = StageEffects->addChild(make<QuelRect>(AppBase::VisibleWidth, AppBase::ScreenHeight, 0));
        shade->setX(AppBase::VisibleOffset);
        GenericEaser::fadeIn(shade, 0.2, 0.5);
    }
    const Ref<QuelImage> placard = PlacardImages::buildDynamicPlacard(text, 0.8);
    placard->setY(placard->y() - 140);
    GenericEaser::fadeIn(placard, 0.2);
    const auto dismiss = [placard, shade] {
        GenericEaser::fadeOut(placard, 0.3, {}, true);
        if (shade)
            GenericEaser::fadeOut(shade, 2, {}, true);
    };
    TimeMan::callAfter(closure(this, dismiss), duration);
}

// Opens the board for moves. The clock starts later, after ReadyTime plus PlayTime, and checks
// GameOver again at that point.
void GameBoard::gameBegin() {
    if (GameOver)
        return;
    // If the game is paused at this moment, the round begins without accepting moves.
    Running = PauseDepth == 0;
    tableauInPlay = true;
    BetweenRounds = false;
    takeKeyboardFocus();
    TimeMan::callAfter(closure(this,
                               [this] {
                                   if (!GameOver)
                                       TimeKeeper->start();
                               }),
                       ReadyTime + PlayTime);
    TimeMan::frameListen(method(this, &GameBoard::onFrameUpdate));
    onFrameUpdate(); // or a tap before the next frame would count as a second move in this one
    resetIdleness();
    FlawlessMode::setActive(true);

    Store->show();
    if (CurrentRound == 0 && Levelchallenge)
        Levelchallenge->start();
    Store->setStoreItemInUse(false, PremiumItems::ITEMID_ANTISPECIAL_CARD);

    const Ref<PauseHUD> pauseBar = PauseHUD::instance();
    // The pause bar was placed on the stage in round 0, so later rounds only enable it. Everything
    // below runs once per level start.
    if (CurrentRound > 0)
        return pauseBar->enable();
    showStrokeText();
    pauseBar->show();
    // Beneath the powerups' darkening, which covers it too.
    CardStage->addChildAt(pauseBar, CardStage->getChildIndex(PowerupDarken));
    if (GameRoot::TriggerRatingDialog)
        showRatingPrompt();
}

// Clears the stage's focus instead of giving it to an object, and does nothing while the board is
// not on a stage.
void GameBoard::takeKeyboardFocus() {
    if (stage())
        stage()->setFocus(nullptr);
}

bool GameBoard::shouldShowRatePrompt() const {
    const int current = PlayerItems::getCurrentLevelID();
    // A missing item counts as passed. The comparison is strict: an item with a minimum level of
    // 20 needs the player to be at 21.
    const auto isPast = [current](const Ref<msg::PremiumItem>& item) { return !item || current > item->minLevelid(); };
    return GameRoot::TriggerRatingDialog && !GameRoot::RatingDialogShownThisSession && !TutorialLevel &&
           !LocalStorage::getRateOptOut() && LocalStorage::Data["SessionCount"].toInt() > 1 &&
           current > GameSettings::StoreUnlockLevel &&
           isPast(PremiumItems::getItem(GameSettings::RatingIncentiveBonusItem)) &&
           isPast(PremiumItems::getPowerupUnlockAtLevel(Level ? Level->id : current)) &&
           PlayerItems::hasUnclaimedRatePrize();
}

void GameBoard::showRatingPrompt() {
    if (shouldShowRatePrompt()) {
        make<NewRatingDialog>()->show();
        GameRoot::RatingDialogShownThisSession = true;
    }
    // Cleared whether or not the dialog was shown, so each trigger gives one chance, and a new
    // prompt needs the flag to be set again.
    GameRoot::TriggerRatingDialog = false;
}

void GameBoard::setScores(int score, int longestDrive) {
    Score->setScore(score);
    Longdrive->setLongestDrive(longestDrive);
}

void GameBoard::revealBoard() {
    CardHolder->visible = DrawArea->visible = true;
}

} // namespace game_lib
