// The frame loop, the pause depth and error reports.
#include "game_lib/root/GameRoot.h"

#include "com/zerovararivov/VUXLibInterface.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/login/RaveInterface.h"
#include "game_lib/map/NewMapManager.h"
#include "game_lib/settings/GameSettings.h"
#include "game_lib/ui/DialogBase.h"
#include "game_lib/ui/new_dialogs/NewDialogQueue.h"
#include "quelmar/QuelStage.h"
#include "runtime/storage/Digests.h"
#include "vux/messages/Diagnostics.h"
#include "zqf/TimeMan.h"
#include "zqf/TimeSync.h"
#include "zqf/console/Console.h"

namespace game_lib {

namespace {

constexpr int MAX_ERROR_REPORT_LENGTH = 1500;

} // namespace

void GameRoot::frameUpdate() {
    guarded(&TimeMan::frameUpdate);
    GameStage->draw();
}

void GameRoot::onGamePause(bool pauseMusic) {
    Console::info("PauseDepth " + std::to_string(++PauseDepth));
    if (PauseDepth == 1) {
        Console::info("Pausing TimeMan");
        TimeMan::pause();
    }
    if (isGameInProgress())
        board->onPause(pauseMusic);
}

void GameRoot::onGameResume(bool) {
    if (PauseDepth == 0) {
        Console::warning("Unpausing time man when PauseDepth is 0");
    } else {
        Console::info("PauseDepth " + std::to_string(--PauseDepth));
        if (PauseDepth == 0)
            Console::info("Unpausing TimeMan");
    }
    if (PauseDepth == 0)
        TimeMan::unpause();
    if (isGameInProgress())
        board->onResume();
}

void GameRoot::onStageDeactivated() {
    if (!std::exchange(StageActive, false))
        return;
    Console::info("Stage deactivated");
    onGamePause();
}

void GameRoot::onStageActivated() {
    if (std::exchange(StageActive, true))
        return;
    Console::info("Stage activated at: " + ServerTime->getCurrentDate().toString());
    onGameResume();
}

void GameRoot::reportError(const std::string& text) {
    Console::error(text);
    if (!GameSettings::ReportErrors) {
        trace("Error reporting disabled.");
        return;
    }
    if (ErrorReportCount > ErrorReportLimit) {
        trace("Too many error reports. Error will not be logged.");
        return;
    }
    ++ErrorReportCount;
    const std::string shortText = utf16Substring(text, 0, MAX_ERROR_REPORT_LENGTH);
    if (!ErrorReportDict.insert(md5(shortText)).second)
        return;

    const auto report = make<msg::ErrorReport>();
    report->setError(shortText);
    report->setVersion(std::to_string(CLIENT_BUILD));
    report->setUserId(RaveInterface::getRaveID());
    sendMessage(report);
    zerovararivov::VUXLibInterface::logCustomEvent("error", 1, "1", Environment, "", "",
                                                   Value::record({{"text", shortText}, {"version", CLIENT_VERSION}}));
}

void GameRoot::onUncaughtError(const std::exception& error) {
    try {
        Singleton->reportError(describe(error));
    } catch (const std::exception& failure) {
        trace(failure.what());
    }
}

void GameRoot::onCaughtError(const std::string& text) {
    if (GameSettings::LogCaughtExceptions && !text.empty())
        Singleton->reportError(text);
}

bool GameRoot::closeAllDialogs() {
    NewDialogQueue::clearAllQueuedDialogs();
    const bool levelDialogOpen = NewMapManager::levelSummaryOpen();
    if (levelDialogOpen)
        NewMapManager::closeLevelSummary();
    return DialogBase::isActive() ? DialogBase::closeAll() > 0 : levelDialogOpen;
}

} // namespace game_lib
