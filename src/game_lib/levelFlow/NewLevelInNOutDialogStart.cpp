// From the decision to play to a running board.
#include "game_lib/levelFlow/NewLevelInNOutDialog.h"

#include "game_lib/assets/Background.h"
#include "game_lib/assets/TitleScreen.h"
#include "game_lib/audio/Music.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/board/LevelLayouts.h"
#include "game_lib/buffs/Buffs.h"
#include "game_lib/gameServices/PlayHavenInterface.h"
#include "game_lib/levelFlow/BoardPreparation.h"
#include "game_lib/locale/L.h"
#include "game_lib/map/LevelDescriptor.h"
#include "game_lib/map/NewMapManager.h"
#include "game_lib/map/WorldDescriptor.h"
#include "game_lib/premiumPowerups/MegaPowerup.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/settings/GameSettings.h"
#include "game_lib/ui/new_dialogs/SimpleTextDialogBase.h"
#include "zqf/console/Console.h"

namespace game_lib {

namespace {

// Takes the place of startOnNewBoard() when the layouts did not load, so no board is set up. The
// way back to the title screen hangs on the message's callback.
void reportMissingLayouts() {
    Console::error("Failed to load card layouts.");
    SimpleTextDialogBase::showBasic(L("CONNECTION_DISRUPTED_TITLE"), L("NETCHECK_FAILED"), {}, [] {
        Background::moveForegroundToBack();
        TitleScreen::showTitleScreen();
    });
}

// Clears the mega powerup and the buffs before the board is set up, so that nothing chosen for an
// earlier level reaches this one. setupBoard() has to come before currentBoard() is asked for the
// new board.
void startOnNewBoard(const Ref<LevelDescriptor>& level) {
    MegaPowerup::setCurrentPurchase(std::nullopt);
    MegaPowerup::setType(std::nullopt);
    Buffs::reset();
    GameRoot::Singleton->setupBoard(level);
    GameRoot::currentBoard()->startMapGame(level);
}

} // namespace

// A second call while the dialog is closing does nothing, so one decision starts one game.
void NewLevelInNOutDialog::startGameAndCleanup() {
    if (isClosing())
        return;
    // Holds the level itself instead of the dialog, which has already been left when the map
    // reports that it is closed.
    const auto onMapClosed = closure([level = _levelData] {
        TitleScreen::uninitializeTitleScreen();
        if (GameRoot::hasServerConnection())
            GameRoot::Singleton->syncOfflinePlay();
        startGame(level, true);
    });
    leave();
    TitleScreen::disable();
    NewMapManager::close(!_firstTimeFirstLevelFlag, onMapClosed);
    BoardPreparation::begin();
}

// Also stores the first-time flag, which startGameAndCleanup() reads when it closes the map.
void NewLevelInNOutDialog::startGame(const Ref<LevelDescriptor>& level, bool showInterstitial,
                                     bool firstTimeFirstLevel) {
    _firstTimeFirstLevelFlag = firstTimeFirstLevel;
    if (const auto map = NewMapManager::instance())
        map->onLeaveMap();
    if (showInterstitial)
        PlayHavenInterface::requestContent(GameSettings::PlayHavenPlacement_BeginLevel + std::to_string(level->id));
    Music::setGameMusic(level->world()->music);
    // The board waits for the loader's answer. The callback keeps the level until then and picks
    // between the board and the error message.
    LevelLayouts::load(level,
                       closure([level](bool loaded) { loaded ? startOnNewBoard(level) : reportMissingLayouts(); }));
}

} // namespace game_lib
