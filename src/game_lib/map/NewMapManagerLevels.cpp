/*
 * Takes the avatar from one level pin to another and opens and closes the level dialog. A move
 * goes from movePlayer to arriveAt, by way of enterWorld when the level lies in another world, and
 * may end with a timed opening of the next level. An opening starts in showLevelSummary, passes
 * the session gate if need be, and ends in continueShowLevelSummary. Both halves share the map
 * lock, _summaryShowing and _nextLevel; closeLevelSummary clears the flag and unlocks the map.
 */
#include "game_lib/map/NewMapManager.h"

#include "game_lib/assets/Background.h"
#include "game_lib/assets/TitleScreen.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/levelFlow/NewLevelInNOutDialog.h"
#include "game_lib/locale/L.h"
#include "game_lib/login/LoginHelper.h"
#include "game_lib/map/LevelDescriptor.h"
#include "game_lib/map/Map.h"
#include "game_lib/map/MapLevel.h"
#include "game_lib/map/MapWorlds.h"
#include "game_lib/map/NewWorldLockedScreen.h"
#include "game_lib/map/PlayerAvatar.h"
#include "game_lib/map/WorldDescriptor.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/settings/GameSettings.h"
#include "game_lib/tournament/Tournament.h"
#include "game_lib/tournament/TournamentEvent.h"
#include "game_lib/ui/RefreshingData.h"
#include "game_lib/ui/new_dialogs/SimpleTextDialogBase.h"
#include "zqf/TimeMan.h"

namespace game_lib {

namespace {

constexpr double MAP_CHANGE_DELAY = 0.15;
constexpr double RETRY_DELAY = 0.5;

bool isTournamentRunning(const LevelDescriptor& level) {
    const auto event = TournamentEvent::getEventForWorld(level.worldID);
    return event && event->getCurrentTournament();
}

} // namespace

void NewMapManager::portPlayerToLevel(int levelId, Completion<> onDone) {
    movePlayer(levelId, closure(this, [this, onDone] {
                   unfurlPlayerPin();
                   onDone();
               }));
}

void NewMapManager::movePlayer(int levelId, Completion<> onDone) {
    auto level = MapWorlds::getLevelByID(levelId);
    // An id without a level falls back to the last one, so a step past MaxLevelID still has a
    // target. The early way out below calls onDone at once.
    if (!level)
        level = MapWorlds::getLevelByID(MapWorlds::MaxLevelID);
    if (!level || levelId == _levelidPlayer)
        return onDone();

    // The world is compared when the avatar has left, not when the move was asked for. For another
    // world the map swap waits MAP_CHANGE_DELAY; meanwhile the avatar is placed by the old map,
    // which leaves _levelidPlayer alone as long as it does not contain the level. arriveAt records
    // the id later.
    _playerAvatar->startMove(closure(this, [this, level, onDone] {
        if (level->worldID == _currentWorldId)
            return arriveAt(level->id, onDone);
        TimeMan::callAfter(closure(this, [this, level, onDone] { enterWorld(level, onDone); }), MAP_CHANGE_DELAY);
        setPlayerAtLevel(level->id);
    }));
    if (const auto pin = playerPin())
        pin->setPlayerAtLevel(false);
}

void NewMapManager::enterWorld(const Ref<LevelDescriptor>& level, const Completion<>& onDone) {
    addMapForWorld(level->worldID);
    // Comes after addMapForWorld, so that the new map is dimmed and not the old one. The exchange
    // clears the flag, so one request dims one map.
    if (std::exchange(dimMapOnChange, false))
        _currentMap->dimMapBackground(true);
    _playerAvatar->setScale(0);
    fadeIn(closure(this, [this, level, onDone] { arriveAt(level->id, onDone); }));
}

void NewMapManager::arriveAt(int levelId, const Completion<>& onDone) {
    _playerAvatar->endMove(onDone);
    // Forced, because the pins must be marked even if _levelidPlayer already has this id. The call
    // records nothing when the map lacks the level, so the id is also set by hand afterwards.
    setPlayerAtLevel(levelId, true, true);
    _levelidPlayer = levelId;
}

// A pin is drawn locked until it unfurls, although its level may have opened meanwhile.
void NewMapManager::unfurlPlayerPin() {
    if (const auto pin = playerPin(); pin && pin->shouldEnable())
        pin->playLevelUnlockAnimation();
}

void NewMapManager::movePlayerToNextLevel(Completion<> onDone) {
    updateMap();
    movePlayer(_levelidPlayer + 1, closure(this, [this, onDone, leftWorldId = _currentWorldId] {
                   if (_currentWorldId != leftWorldId)
                       unfurlPlayerPin();
                   _nextLevel = playerLevel();
                   const double delay = GameSettings::AutoOpenLevelSummaryAfter;
                   // Either branch leads to unlockMap: at once, or from autoOpenNextLevel when the
                   // delay is over. cancelNextLevel drops the timed call and its unlock with it,
                   // so whoever cancels has to see to the lock.
                   if (delay > 0 && canShowLevelSummary())
                       TimeMan::callAfter(method(this, &NewMapManager::autoOpenNextLevel), delay);
                   else
                       unlockMap();
                   onDone();
               }));
}

void NewMapManager::playEarnedStarAnimations(int firstNewStar, int numStars, Completion<> onDone) {
    if (const auto pin = playerPin())
        pin->playEarnedStarAnimations(firstNewStar, numStars, std::move(onDone));
    else
        onDone();
}

void NewMapManager::playLevelUnlockAnimation(Completion<> onDone) {
    if (const auto pin = playerPin())
        pin->playLevelUnlockAnimation(std::move(onDone));
    else
        onDone();
}

bool NewMapManager::canShowLevelSummary() const {
    const auto board = GameRoot::currentBoard();
    return !_summaryShowing && !DialogBase::isActive() && (!board || board->GameOver);
}

void NewMapManager::autoOpenNextLevel() {
    // Asked again, since a dialog may have opened during the delay. _nextLevel is tested too,
    // because a null level would make showLevelSummary open the avatar's own.
    if (canShowLevelSummary() && _nextLevel)
        showLevelSummary(std::exchange(_nextLevel, nullptr));
    unlockMap();
}

void NewMapManager::cancelNextLevel() {
    TimeMan::cancelCall(method(this, &NewMapManager::autoOpenNextLevel));
    _nextLevel = nullptr;
}

void NewMapManager::setSummaryShowing(bool showing) {
    if (_instance)
        _instance->_summaryShowing = showing;
}

bool NewMapManager::levelSummaryOpen() {
    return bool(NewLevelInNOutDialog::instance());
}

void NewMapManager::showLevelSummary(const Ref<LevelDescriptor>& level) {
    if (_testForActiveServerSession && !GameRoot::hasServerSession() && LoginHelper::isLoggedIn())
        return passSessionGate(level);
    _testForActiveServerSession = false;
    continueShowLevelSummary(level);
}

void NewMapManager::passSessionGate(const Ref<LevelDescriptor>& level) {
    RefreshingData::show();
    // Handles both outcomes of the sign-in. The level is captured by value, since the caller's
    // reference may be gone by then, and a new session lets showLevelSummary through on the second
    // pass.
    const auto onSignInAnswered = closure([level] {
        RefreshingData::clear();
        if (GameRoot::hasServerSession())
            showLevelSummary(level);
        else
            showConnectionDialog(level);
    });
    GameRoot::Singleton->ensureNetAvailable(
        closure([onSignInAnswered] { GameRoot::Singleton->ensureSignedIn(onSignInAnswered); }), false);
}

void NewMapManager::showConnectionDialog(const Ref<LevelDescriptor>& level) {
    // Shared by the three closures, which outlive this call, so that onClose can tell a pressed
    // button from a dialog that was merely dismissed.
    const auto answered = std::make_shared<bool>(false);
    const auto retry = closure([level, answered] {
        *answered = true;
        TimeMan::callAfter(closure([level] { showLevelSummary(level); }), RETRY_DELAY);
    });
    const auto goOn = closure([level, answered] {
        *answered = true;
        // Cleared first, or showLevelSummary would find no session again and lead back to this
        // dialog.
        _testForActiveServerSession = false;
        showLevelSummary(level);
    });
    const auto onClose = closure([answered] {
        if (!*answered)
            closeLevelSummary(false, false);
    });
    SimpleTextDialogBase::show(NewDialogStyle::Popup_1,
                               {.title = L("CONNECTION_DISRUPTED_TITLE"),
                                .body = L("SERVER_SIGNIN_FAIL") + " " + L("SERVER_SIGNIN_CONTINUE"),
                                .button1 = {L("RETRY"), retry},
                                .button2 = {L("CONTINUE"), goOn},
                                .onClose = onClose});
}

void NewMapManager::continueShowLevelSummary(Ref<LevelDescriptor> level) {
    if (_instance) {
        _instance->cancelNextLevel();
        _instance->lockMap();
        if (!level)
            level = _instance->playerLevel();
    }
    Background::setVisibility(true);
    if (!level || (level->isTournament() && !isTournamentRunning(*level)))
        return closeLevelSummary(false, false);

    if (PlayerItems::isLevelLocked(level)) {
        closeLevelSummary(false, false);
        make<NewWorldLockedScreen>(level)->show();
    } else if (!levelSummaryOpen()) {
        // No dialog is open in this branch, so this only clears the flag and unlocks the map. It
        // has to precede setSummaryShowing(true), which it would otherwise undo.
        closeLevelSummary(false);
        setSummaryShowing(true);
        make<NewLevelInNOutDialog>(NewLevelInNOutDialog::MODE_BEGIN, level)->show();
    }
    TitleScreen::hideFooter();
    if (_instance)
        _instance->hideWorldSign();
}

void NewMapManager::closeLevelSummary(bool showMap, bool closeDialog, bool enterMap) {
    // Held in a variable, so that showMap still takes effect after the dialog has been closed.
    // With no dialog open, showMap does nothing and only the flag, the lock and enterMap matter.
    const auto dialog = NewLevelInNOutDialog::instance();
    if (dialog && closeDialog)
        dialog->close();
    if (dialog && showMap) {
        TitleScreen::showTitleScreen();
        TitleScreen::showFooter();
        if (_instance) {
            _instance->showScreen({});
            // Lifts the dimming of a world that has just been entered.
            _instance->updateMap();
            _instance->showWorldSign();
        }
    }
    if (!_instance)
        return;
    _instance->_summaryShowing = false;
    _instance->unlockMap();
    if (enterMap)
        _instance->onEnterMap();
}

void NewMapManager::onCloseTournamentDashboard() {
    TitleScreen::showTitleScreen();
    show();
    TitleScreen::showFooter();
    setSummaryShowing(false);
}

} // namespace game_lib
