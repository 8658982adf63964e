// The dialog's modes, what its buttons do, and closing.
#include "game_lib/levelFlow/NewLevelInNOutDialog.h"

#include "game_lib/analytics/EventUtils.h"
#include "game_lib/assets/Background.h"
#include "game_lib/assets/TitleScreen.h"
#include "game_lib/audio/Music.h"
#include "game_lib/audio/SoundEffects.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/effects/ConsumeHeartAnimation.h"
#include "game_lib/gameServices/PlayHavenInterface.h"
#include "game_lib/hud/HUDState.h"
#include "game_lib/hud/NotificationStrip.h"
#include "game_lib/levelAnimations/LevelInOutAnimation.h"
#include "game_lib/levelFlow/EndGameManager.h"
#include "game_lib/levelFlow/ReturnToMap.h"
#include "game_lib/levelFlow/StarCoins.h"
#include "game_lib/locale/L.h"
#include "game_lib/map/LevelDescriptor.h"
#include "game_lib/map/MapWorlds.h"
#include "game_lib/map/NewMapManager.h"
#include "game_lib/perksbuffs/PerkBuffManager.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/settings/GameSettings.h"
#include "game_lib/settings/LocalStorage.h"
#include "game_lib/settings/Settings.h"
#include "game_lib/storefront/GetMoreLives.h"
#include "game_lib/tournament/TournamentEvent.h"
#include "game_lib/ui/StretchableButton.h"
#include "game_lib/ui/new_dialogs/ClipTools.h"
#include "game_lib/ui/new_dialogs/RewardVideoPopup.h"
#include "game_lib/ui/new_dialogs/SimpleTextDialogBase.h"
#include "quelmar/QuelEmitter.h"
#include "quelmar/QuelImage.h"
#include "quelmar/QuelTextRendered.h"
#include "runtime/display/Clip.h"
#include "vux/messages/Perks.h"
#include "zqf/TimeMan.h"

namespace game_lib {

namespace {

using Dialog = NewLevelInNOutDialog;

// Long enough a wait for onClickPlayNow to put between a change of background and payAndStart. A
// level whose background is already up skips it.
constexpr double BACKGROUND_SWITCH_SECONDS = 0.3;
constexpr double PLACEMENT_DELAY = 0.7;
constexpr double HEART_DEGREES = -15;
// Whatever the most lives that the player can hold.
constexpr int FREE_LIFE_BELOW = 5;

// The constructor runs every requested mode through this, so _dialogMode never holds MODE_OUT.
// With no current board the result counts as MODE_FAIL.
int resolveMode(int mode) {
    if (mode != Dialog::MODE_OUT)
        return mode;
    const auto board = GameRoot::currentBoard();
    return board && board->isLevelWon() ? Dialog::MODE_SUCCEED : Dialog::MODE_FAIL;
}

// Takes the mode as requested, not as resolved. That is enough, because only MODE_PAUSE matters
// here and resolveMode never turns another mode into it.
const char* frameFor(int mode, const LevelDescriptor& level) {
    if (mode != Dialog::MODE_PAUSE)
        return "inout";
    return level.isTournament() ? "event_pause" : "pause";
}

bool playsWithoutLives() {
    return PerkBuffManager::getPerkBuffValue(msg::PerkBuff::PerkBuffType::NO_LIVES).active;
}

bool hasStartedPlaying() {
    const auto board = GameRoot::currentBoard();
    return board && board->hasStartedPlaying();
}

// The closure copies onDone and touches nothing of the dialog, so the request can still go out
// after the dialog has closed.
void requestLevelFinishedContent(Completion<> onDone = {}) {
    TimeMan::callAfter(closure([onDone] { PlayHavenInterface::requestContent("level_finished", onDone); }),
                       PLACEMENT_DELAY);
}

} // namespace

// The level must not be null: it is dereferenced in the initialisers, before the body runs. The
// dialog becomes instance() here, before show, and replaces any earlier one, which is why leave
// and close compare instance() with this.
NewLevelInNOutDialog::NewLevelInNOutDialog(int mode, const Ref<LevelDescriptor>& level, bool)
    : NewDialogBase(TEMPLATE, frameFor(mode, *level)), _dialogMode(resolveMode(mode)), _levelData(level),
      _isTournament(level->isTournament()), _clipFrame(frameFor(mode, *level)) {
    _instance = this;
    if (_isTournament) {
        // Between events there is no current one, so the last stands in for the title. Both can be
        // missing, and tournamentOrdinal then gives 0.
        _tournamentEvent = TournamentEvent::getCurrentEvent();
        if (!_tournamentEvent)
            _tournamentEvent = TournamentEvent::getLastEvent();
    }
    if (_dialogMode == MODE_SUCCEED)
        GameRoot::TriggerRatingDialog = true;

    const bool counters = _dialogMode != MODE_PAUSE;
    _hudState = make<HUDState>(this, counters, counters, false, true, counters);
    _hudState->setAllowUpdates(false);
}

NewLevelInNOutDialog::~NewLevelInNOutDialog() = default;

void NewLevelInNOutDialog::show(Completion<>) {
    NewDialogBase::show();
    TitleScreen::getNotificationStrip()->updatePerkBuffUI(true);
}

// Also decides which button members exist: MODE_BEGIN leaves _extraButton null, so code that walks
// the buttons has to test them. The default branch serves MODE_FAIL.
void NewLevelInNOutDialog::createButtons() {
    switch (_dialogMode) {
    case MODE_BEGIN: _playNowButton = addButton("inst_btn_1", "PLAY_NOW", &Dialog::onClickPlayNow, 1); break;
    case MODE_PAUSE: {
        const char* back = _isTournament ? "BACK" : "BACK_TO_MAP";
        // One action under three labels: ABANDON once play has started, otherwise BACK for a
        // tournament and BACK_TO_MAP for a normal level.
        _extraButton = addButton("inst_btn_2a", hasStartedPlaying() ? "ABANDON" : back, &Dialog::onClickAbandon);
        _playNowButton = addButton("inst_btn_2b", "RESUME", &Dialog::dismiss);
        break;
    }
    case MODE_SUCCEED:
        _playNowButton = addButton("inst_btn_2a", "REPLAY", &Dialog::onClickPlayNow, 1);
        _extraButton = addButton("inst_btn_2b", "NEXT", &Dialog::onClickNext);
        break;
    default:
        _playNowButton = addButton("inst_btn_2a", "VIDEO_BUTT", &Dialog::onClickRetry, 1);
        _extraButton = addButton("inst_btn_2b", "RETRY", &Dialog::onClickRetry2);
    }
}

Ref<StretchableButton> NewLevelInNOutDialog::addButton(std::string_view slot, std::string_view key, Action action,
                                                       int livesCost) {
    // A press is reported after its pulse, by which time another button may have acted.
    const auto onClick = closure(this, [this, action] {
        if (!_dialogClosing)
            (this->*action)();
    });
    return prepareAndInstallStretchableButton(slot, onClick, L(key), {.livesCost = livesCost});
}

// Blocks further input but closes nothing. Once the flag is set, the closures from addButton,
// dismiss and handleBack do nothing. onClickPlayNow and onClickNext test isClosing() instead, so
// that they can be run again after the dialog is disabled.
void NewLevelInNOutDialog::disableDialog() {
    _dialogClosing = true;
    for (ButtonBase* button : std::initializer_list<ButtonBase*>{_playNowButton, _extraButton, _exitButton})
        if (button)
            button->interactive = false;
}

// True means that the action has been parked and the caller must return at once; onCoinsLanded
// runs it again later. There is a single slot, so a later action replaces an earlier one.
bool NewLevelInNOutDialog::deferWhileCoinsFly(Action action) {
    if (!coins || !coins->isAnimating())
        return false;
    _queuedCloseFunction = action;
    return true;
}

void NewLevelInNOutDialog::onCoinsLanded() {
    // The slot is emptied before the action runs, so a second landing does not repeat it and the
    // action is free to queue itself again.
    if (const Action action = std::exchange(_queuedCloseFunction, nullptr))
        TimeMan::callAfterNextFrame(method(this, action));
}

// One press can bring this method round several times: from the click, from onCoinsLanded, and
// from the store once the player has a life. Each pass starts from the top, so whatever stands
// before an early return must bear repeating.
void NewLevelInNOutDialog::onClickPlayNow() {
    if (isClosing())
        return;
    disableDialog();
    if (deferWhileCoinsFly(&Dialog::onClickPlayNow))
        return;
    if (Music::getCurrentlyPlaying() == Music::Intro)
        Music::stop(true);
    SoundEffects::play("playNowGrumbletoe");
    // The dialog stays disabled under the store. The store's close function then decides between
    // starting the level and backing out.
    if (PlayerItems::getLives() <= 0 && !playsWithoutLives())
        return showGetMoreLives();

    TitleScreen::disable();
    if (Background::Game == _levelData->background())
        return payAndStart();
    Background::setGameBackground(_levelData->background());
    TimeMan::callAfter(method(this, &Dialog::payAndStart), BACKGROUND_SWITCH_SECONDS);
}

void NewLevelInNOutDialog::showGetMoreLives() {
    const auto store = make<GetMoreLives>();
    // With a life in hand the whole start sequence runs again, checks included, rather than going
    // straight to payAndStart.
    store->onCloseFunction = closure(this, [this] {
        if (PlayerItems::getLives() > 0)
            return onClickPlayNow();
        // Must come before dismiss, which returns at once while the flag is set and would leave a
        // disabled dialog on screen.
        _dialogClosing = false;
        dismiss();
    });
    store->show();
}

// The heart is only for show: the board takes the life at the first play.
void NewLevelInNOutDialog::payAndStart() {
    // The dialog may have been closed during the wait for the background; the level must not start
    // then.
    if (!isClosing())
        consumeHeart(method(this, &Dialog::startGameAndCleanup));
}

// Needs a live _playNowButton, as the heart becomes its child. The bounds are read before the
// position and rotation are set, so the offset is the middle of the untilted image.
Ref<QuelImage> NewLevelInNOutDialog::addHeart() {
    const auto heart = _playNowButton->addChild(make<QuelImage>(prepareComponent("link_lifeIcon")));
    const Point middle = heart->getBounds().center();
    heart->setOffset(middle.x, middle.y);
    heart->setPosition(_playNowButton->getTarget());
    heart->setRotation(HEART_DEGREES);
    return heart;
}

// Calls onDone on both routes: at once under the no-lives perk, otherwise from the animation's
// callback.
void NewLevelInNOutDialog::consumeHeart(Completion<> onDone) {
    if (playsWithoutLives())
        return onDone();
    const auto heart = addHeart();
    const auto onConsumed = closure(this, [this, heart, onDone] {
        heart->visible = false;
        // cleanup sets the button to null, and the animation may finish after that.
        if (_playNowButton)
            _playNowButton->showIcon();
        onDone();
    });
    ConsumeHeartAnimation::consumeHeart(heart, _playNowButton, 1, 1, onConsumed, true);
}

// Does nothing unless the board reached the level's par. The heart is created hidden straight away
// and starts to fly only after the delay.
void NewLevelInNOutDialog::restoreHeart(double delay) {
    if (!_clearedAllCards || playsWithoutLives())
        return;
    const auto heart = addHeart();
    heart->visible = false;
    const auto fly = closure(this, [this, heart] {
        // With the dialog on its way out there is nothing to fly from, so the strip is refreshed
        // directly instead of counting up by one.
        if (isClosing())
            return TitleScreen::getNotificationStrip()->updateLives(true);
        heart->visible = true;
        ConsumeHeartAnimation::restoreHeart(
            heart, 1, 1, [] { TitleScreen::getNotificationStrip()->incrementLives(1); }, true);
    });
    TimeMan::callAfter(fly, delay);
}

// Free Life.
void NewLevelInNOutDialog::onClickRetry() {
    // With 5 lives or more the video is skipped; with 4 the popup opens and gets onClickNext as
    // its callback. Neither branch replays the level.
    if (PlayerItems::getLives() >= FREE_LIFE_BELOW)
        return onClickNext();
    make<RewardVideoPopup>(GameSettings::FailVideoPlacement, method(this, &Dialog::onClickNext))->show();
}

void NewLevelInNOutDialog::onClickRetry2() {
    determineOfflineMessage();
    onClickPlayNow();
}

void NewLevelInNOutDialog::onClickNext() {
    // Tests isClosing() and not _dialogClosing, because handleBack and the coin queue both call
    // this after the dialog has been disabled.
    if (isClosing())
        return;
    disableDialog();
    if (!deferWhileCoinsFly(&Dialog::onClickNext))
        closeWithSuccess();
}

// Stars count only if the challenge is met and the level is done; otherwise they are 0 and the map
// does not advance. With skipAdvance, the next level must also be the player's current one:
// leaving level 41 moves on if the current level is 42, but leaving a replayed level 10 does not,
// since 11 is not 42.
void NewLevelInNOutDialog::closeWithSuccess(bool skipAdvance) {
    const auto board = GameRoot::currentBoard();
    const int stars = board && board->MetChallenge() && board->isLevelDone() ? board->NumStarsEarned() : 0;
    determineOfflineMessage();

    const int nextId = _levelData->id + 1;
    const bool advance = stars > 0 && MapWorlds::getLevelByID(nextId) &&
                         PlayerItems::isLevelUnlockedByProgress(nextId) &&
                         (!skipAdvance || nextId == PlayerItems::getCurrentLevelID());
    // The return to the map is handed over as the completion, so it runs from the base class's
    // close and after any offline notice.
    leave(method(make<ReturnToMap>(_levelData->id, advance, stars), &ReturnToMap::gotoMap));
}

void NewLevelInNOutDialog::onClickClose(Event&) {
    dismiss();
}

void NewLevelInNOutDialog::dismiss() {
    if (_dialogClosing || isClosing())
        return;
    _closedWithCloseButton = true;
    // handleBack has to be called with the dialog still enabled, since it returns early once
    // _dialogClosing is set. It does the disabling itself.
    if (_dialogMode != MODE_SUCCEED)
        return handleBack(false);
    disableDialog();
    closeWithSuccess(true);
}

// A win returns before the final leave, because onClickNext gets there itself, perhaps only after
// the coins land. In a pause without abandon nothing happens but leave, which resumes the game.
void NewLevelInNOutDialog::handleBack(bool abandon) {
    if (_dialogClosing || isClosing())
        return;
    disableDialog();
    determineOfflineMessage();
    switch (_dialogMode) {
    case MODE_SUCCEED: return onClickNext();
    case MODE_BEGIN: backToMap(false); break;
    case MODE_FAIL:
        backToMap(true);
        // The request waits 0.7 seconds, so leave below has already begun the closing by the time
        // it is made.
        requestLevelFinishedContent([] { NewMapManager::showDialogs(); });
        break;
    default:
        if (abandon)
            abandonLevel();
    }
    leave();
}

// Reads _levelData, which cleanup clears, so it has to run before the dialog leaves.
void NewLevelInNOutDialog::backToMap(bool enterMap) {
    const int levelId = (returnLevel ? returnLevel : _levelData)->id;
    NewMapManager::closeLevelSummary(true, false, enterMap);
    NewMapManager::instance()->setPlayerAtLevel(levelId);
}

void NewLevelInNOutDialog::abandonLevel() {
    // Read before abandonGame, so that it describes the game as the player left it.
    const bool started = hasStartedPlaying();
    if (const auto board = GameRoot::currentBoard())
        board->abandonGame();
    NewMapManager::closeLevelSummary(!started, false);
    requestLevelFinishedContent();
}

// Closed from outside, as by another dialog, it must still give the map back: nothing else would.
void NewLevelInNOutDialog::close(Completion<> onClose) {
    // The dialog's own exits call leave directly and settle the map themselves. The instance test
    // keeps a dialog that has been replaced from closing the summary of its successor.
    if (isShowing() && instance() == this && _dialogMode != MODE_PAUSE) {
        NewMapManager::closeLevelSummary(true, false);
        TitleScreen::enable();
    }
    leave(std::move(onClose));
}

// The common way out for all modes. A call made while the dialog is already closing is dropped,
// and its onClose is not called.
void NewLevelInNOutDialog::leave(Completion<> onClose) {
    if (isClosing())
        return;
    // The mode is tested first, so other modes leave the flag alone. The exchange clears it, so
    // one entry dialog is reported once.
    if (_dialogMode == MODE_BEGIN && std::exchange(GameRoot::TailoredEntryDialogShowing, false))
        reportEntryDialogClosed();
    // Dismissing a win does not wait for the coins, so those still in the air are collected here.
    if (coins)
        coins->collectAll();
    NewMapManager::setSummaryShowing(false);
    disposeAnimations();

    NewDialogBase::close(closure(this, [this, onClose] {
        showOfflineMessageIfDue();
        onClose();
    }));
    // A newer dialog may have taken the slot since; clearing it blindly would hide that one from
    // instance().
    if (instance() == this)
        _instance = nullptr;
    GameRoot::Singleton->onGameResume();
}

void NewLevelInNOutDialog::reportEntryDialogClosed() const {
    const Value account = LocalStorage::Data["accountID"];
    // Anything that came through dismiss is reported as "exit", including a store closed without
    // gaining a life. A start of the level is reported as "open".
    EventUtils::customEvent(account.isNil() ? "" : account.toString(), _levelData->id, "1", "UI",
                            _closedWithCloseButton ? "exit" : "open", "entry_progression_interstitial");
}

void NewLevelInNOutDialog::disposeAnimations() {
    // The list is emptied before the loop, so a repeated call finds nothing to dispose of twice.
    // Mascots leave through PopOut, while other animations are cleaned up at once.
    for (const Ref<Animation>& animation : std::exchange(sideAnimations, {})) {
        animation->removeFromParent();
        if (const auto mascot = animation.as<LevelInOutAnimation>())
            mascot->PopOut();
        else
            animation->Cleanup();
    }
}

// Only ever raises the flag. It is called when the contents are built and again on the ways out,
// so a win seen early still counts if the board has gone by the time of closing.
void NewLevelInNOutDialog::determineOfflineMessage() {
    const auto board = GameRoot::currentBoard();
    if (_dialogMode == MODE_SUCCEED && board && board->isLevelWon() && EndGameManager::earnsCoins())
        _showOfflineMessage = true;
}

// What follows the result, such as the way back to the map, goes on under the notice without waiting for it.
void NewLevelInNOutDialog::showOfflineMessageIfDue() {
    if (!_showOfflineMessage || !EndGameManager::showOfflineMessage())
        return;
    _showOfflineMessage = false;
    SimpleTextDialogBase::show(
        NewDialogStyle::Legacy_Popup,
        {.title = L("CONNECTION_DISRUPTED_TITLE"), .body = L("OFFLINE_TOKEN_DESC"), .button1 = {L("OKAY")}});
}

void NewLevelInNOutDialog::cleanup() {
    if (isCleanedUp())
        return;
    // Must precede the clearing below, as the placement name is built from the level's id: level
    // 42 appends "42" to the configured prefix.
    if (_dialogMode == MODE_SUCCEED && _numStarsEarned > 0)
        PlayHavenInterface::requestContent(GameSettings::PlayHavenPlacement_CompleteLevel +
                                           std::to_string(_levelData->id));
    for (const Ref<QuelEmitter>& emitter : std::exchange(_emitters, {})) {
        emitter->stop();
        emitter->removeFromParent();
    }
    coins = nullptr;
    _playNowButton = _extraButton = nullptr;
    _levelData = nullptr;
    _starTexture = nullptr;
    objectiveLines.clear();
    EndGameManager::clearGrantedItems();
    removeChildren();
    NewDialogBase::cleanup();
}

} // namespace game_lib
