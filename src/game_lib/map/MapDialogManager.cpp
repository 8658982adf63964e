/*
 * Runs a queue of steps on arrival at the map, one at a time. showMapDialogs fills the queue and
 * starts it; each step must then call dialogComplete once when it is done, either directly or as
 * the callback of a dialog or a server reply. That call schedules the next step or, when the queue
 * is empty, ends the run. A step that never reports back would stall the run, and one that reports
 * twice would set two steps going. The queue, its flags and the completion are static, so there is
 * one run at a time.
 */
#include "game_lib/map/MapDialogManager.h"

#include "game_lib/gameServices/PlayHavenInterface.h"
#include "game_lib/hud/HUDState.h"
#include "game_lib/map/LevelDescriptor.h"
#include "game_lib/map/MapWorlds.h"
#include "game_lib/map/NewMapManager.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/settings/GameSettings.h"
#include "game_lib/settings/LocalStorage.h"
#include "game_lib/settings/Settings.h"
#include "game_lib/storefront/BundleDialog_v2.h"
#include "game_lib/tournament/TournamentEvent.h"
#include "vux/messages/GameData.h"
#include "zqf/ClientVersion.h"
#include "zqf/TimeMan.h"
#include "zqf/console/Console.h"

#include <algorithm>

namespace game_lib {

namespace {

// The tutorial is marked as seen only after a complete reply. An error or an absent field leaves
// the mark unset, so a later run can ask again; the caller moves the queue on in either case.
void onGetCurrencyTutorialReply(const ErrorEvent* error, const MessageRef& message) {
    if (error)
        return Console::error(fmt::format("onGetCurrencyTutorialReply error {} {}", error->type, error->errorID));
    const auto reply = message.as<msg::GetCurrencyTutorialReply>();
    if (!reply || !reply->hasShowTutorial() || !reply->hasTokensGranted() || !reply->hasPlayerInfo())
        return;
    Settings::setSeen(Settings::TUTORIAL_HARD_CURRENCY);
    if (const auto screen = NewMapManager::instance()) {
        screen->getHUDState()->setTokens(true);
        screen->getHUDState()->updateHUD();
    }
}

} // namespace

int MapDialogManager::showMapDialogs(Completion<> onAllDialogsShown) {
    // Must come before the assignment below, or the earlier caller would never be told that its
    // run is over.
    OnAllDialogsShown.finish();
    OnAllDialogsShown = std::move(onAllDialogsShown);
    queueSteps();
    // Counted before dialogComplete takes the first step off. With no offline tokens, no tutorial
    // due and no tournament tutorial the count is 3: the interstitial, the bundle and the player's
    // tag.
    const int count = static_cast<int>(MapDialogFunctionQueue.size());
    QueueProcessing = true;
    dialogComplete();
    return count;
}

void MapDialogManager::queueSteps() {
    auto& steps = MapDialogFunctionQueue;
    // The assignment also throws away steps left over from an abandoned run.
    steps = {&showInterstitialEnterMap};
    if (canShowOfflineTokens())
        steps.push_back(&showOfflineTokens);
    if (canShowBundleDialog())
        steps.push_back(&showBundleDialog);
    if (const Step tutorial = chooseTutorial())
        steps.push_back(tutorial);
    // The player's tag counts as a tutorial, so every run ends with one.
    steps.push_back(&showTambloTagTutorial);
    // Keeps addCurrencyTutorialToQueue from adding a second tutorial to this run, and lets endRun
    // go on to the next level's dialog.
    TutorialQueued = true;
    if (canShowTourneeTutorial())
        steps.push_back(&showTourneeTutorial);
}

// At most one tutorial to a run: the first whose condition holds.
MapDialogManager::Step MapDialogManager::chooseTutorial() {
    if (canShowCurrencyTutorial())
        return &showCurrencyTutorial;
    if (canShowDailyTutorial())
        return &showDialyTutorial;
    if (canShowTrophiesTutorial())
        return &showTrophiesTutorial;
    return canShowMapPickerTutorial() ? &showMapPickerTutorial : nullptr;
}

void MapDialogManager::addCurrencyTutorialToQueue() {
    auto& steps = MapDialogFunctionQueue;
    // The flag stays up from queueSteps to endRun, so during a normal run this call changes
    // nothing.
    if (TutorialQueued || !canShowCurrencyTutorial() || std::ranges::count(steps, &showCurrencyTutorial) > 0)
        return;
    TutorialQueued = true;
    steps.push_back(&showCurrencyTutorial);
    // An idle queue has no running step whose completion would fetch the new one, so it is started
    // here.
    if (!QueueProcessing)
        dialogComplete();
}

void MapDialogManager::dialogComplete() {
    if (MapDialogFunctionQueue.empty())
        return endRun();
    processNextInQueue();
}

// Even a step that completes at once lets a frame pass before the next.
void MapDialogManager::processNextInQueue() {
    TimeMan::callAfterNextFrame(MapDialogFunctionQueue.front());
    MapDialogFunctionQueue.pop_front();
}

void MapDialogManager::endRun() {
    QueueProcessing = false;
    // The order of the tests matters. The flag is cleared even if the entry is not complete, and
    // the tournament flow is tried only when both earlier tests pass. If that flow starts, it
    // takes the place of the level dialog; otherwise a player whose highest completed level is 41
    // is shown level 42.
    if (std::exchange(TutorialQueued, false) && GameRoot::TailoredEntryComplete && !GameRoot::startTourneeFlow(true))
        NewMapManager::showLevelSummary(MapWorlds::getLevelByID(PlayerItems::getHighestLevelCompleted() + 1));
    // Comes last, after both flags are cleared, so whoever is told finds the run over.
    OnAllDialogsShown.finish();
}

void MapDialogManager::showInterstitialEnterMap() {
    PlayHavenInterface::requestContent(GameSettings::PlayHavenPlacement_EnterMap, &dialogComplete);
}

bool MapDialogManager::canShowOfflineTokens() {
    return PlayerItems::deltaTokens > 0;
}

void MapDialogManager::showBundleDialog() {
    // When introduce answers false, the step reports itself done so that the queue does not stop
    // here.
    if (!BundleDialog_v2::introduce(&dialogComplete, {}, {}, true))
        dialogComplete();
}

bool MapDialogManager::canShowCurrencyTutorial() {
    return GameRoot::hasServerConnection() && PlayerItems::getCurrentLevelID() >= GameSettings::TokenUnlockLevel &&
           !Settings::hasSeen(Settings::TUTORIAL_HARD_CURRENCY);
}

void MapDialogManager::showCurrencyTutorial() {
    // Tested again because earlier dialogs may have kept this step waiting, and the connection or
    // the seen mark can have changed since it was queued.
    if (!canShowCurrencyTutorial())
        return dialogComplete();
    const auto request = make<msg::GetCurrencyTutorial>();
    request->setVersion(CLIENT_BUILD);
    request->setCurrencyTestGroup(GameSettings::CurrencyTestGroup);
    GameRoot::sendMessage(request, [](const ErrorEvent* error, const MessageRef& reply) {
        // The reply is handled first, so the seen mark and the HUD are up to date before the next
        // step is scheduled.
        onGetCurrencyTutorialReply(error, reply);
        dialogComplete();
    });
}

bool MapDialogManager::canShowDailyTutorial() {
    return !LocalStorage::GameData["dailyTutorialflag"].toBool();
}

// This flag reads the opposite way to the daily one: the daily tutorial is due until its flag is
// set, this one only once its flag is set.
bool MapDialogManager::canShowTrophiesTutorial() {
    return LocalStorage::GameData["trophiesTutorialFlag"].toBool();
}

bool MapDialogManager::canShowMapPickerTutorial() {
    return NewMapManager::canShowWorldPickerTutorial();
}

void MapDialogManager::showMapPickerTutorial() {
    // The condition may have lapsed while earlier steps ran.
    if (!canShowMapPickerTutorial())
        return dialogComplete();
    NewMapManager::showWorldPickerTutorial(&dialogComplete);
}

// Tested in this order: the qualification test may itself set the flag.
bool MapDialogManager::canShowTourneeTutorial() {
    return TournamentEvent::getCurrentEvent() && TournamentEvent::hasPlayerQualifiedForEvents() &&
           LocalStorage::Data["shouldSeeEventTutorial"].toBool();
}

} // namespace game_lib
