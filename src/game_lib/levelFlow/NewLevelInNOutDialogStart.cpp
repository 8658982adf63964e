// From the decision to play to a running board.
#include "game_lib/levelFlow/NewLevelInNOutDialog.h"

@inc Background TitleScreen Music GameBoard LevelLayouts Buffs PlayHavenInterface L LevelDescriptor NewMapManager WorldDescriptor MegaPowerup GameRoot GameSettings SimpleTextDialogBase zqf/console/Console

namespace game_lib {

namespace {

void reportMissingLayouts() {
    Console::error("Failed to load card layouts.");
    SimpleTextDialogBase::showBasic(L("CONNECTION_DISRUPTED_TITLE"), L("NETCHECK_FAILED"), {}, [] {
        Background::moveForegroundToBack();
        TitleScreen::showTitleScreen();
    });
}

void startOnNewBoard(const Ref<LevelDescriptor>& level) {
    MegaPowerup::setCurrentPurchase(std::nullopt);
    MegaPowerup::setType(std::nullopt);
    Buffs::reset();
    GameRoot::Singleton->setupBoard(level);
    GameRoot::currentBoard()->startMapGame(level);
}

} // namespace

void NewLevelInNOutDialog::startGameAndCleanup() {
    if (isClosing())
        return;
    const auto onMapClosed = closure([level = _levelData] {
        TitleScreen::uninitializeTitleScreen();
        if (GameRoot::hasServerConnection())
            GameRoot::Singleton->syncOfflinePlay();
        startGame(level, true);
    });
    close();
    TitleScreen::disable();
    NewMapManager::close(!_firstTimeFirstLevelFlag, onMapClosed);
}

void NewLevelInNOutDialog::startGame(const Ref<LevelDescriptor>& level, bool showInterstitial,
                                     bool firstTimeFirstLevel) {
    _firstTimeFirstLevelFlag = firstTimeFirstLevel;
    NewMapManager::instance()->onLeaveMap();
    if (showInterstitial)
        PlayHavenInterface::requestContent(GameSettings::PlayHavenPlacement_BeginLevel + std::to_string(level->id));
    Music::setGameMusic(level->world()->music);
    LevelLayouts::load(level, closure([level](bool loaded) { loaded ? startOnNewBoard(level) : reportMissingLayouts(); }));
}

} // namespace game_lib
