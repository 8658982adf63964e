/*
 * Takes the game from start-up to a chosen place by waiting for states rather than counting
 * frames. The boot methods build on each other: each runs the one before it, then presses or waits
 * only for what is still missing, so they can be called again in a game already under way. A state
 * that never comes raises an Error with an outline of what is on the screen.
 */
#include "rig/Game.h"

#include "game_lib/assets/Background.h"
#include "game_lib/assets/TitleScreen.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/intro/IntroAnimation.h"
#include "game_lib/login/LoginScreen_v2.h"
#include "game_lib/map/LevelDescriptor.h"
#include "game_lib/map/MapWorlds.h"
#include "game_lib/map/NewMapManager.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/settings/GameSettings.h"
#include "game_lib/settings/LocalStorage.h"
#include "game_lib/ui/StretchableButton.h"
#include "rig/LoopbackServer.h"
#include "shell/DailyCheckIn.h"
#include "vux/messages/Common.h"

namespace rig {

using namespace game_lib;

namespace {

constexpr int SAVED_SCORE = 5000;
constexpr double PROMPT_SETTLE_SECONDS = 1;

bool isPastPrompt() {
    // Either flag is enough, since a player may enter by way of the title screen or be led
    // straight on.
    return TitleScreen::OnTitleScreen || GameRoot::TailoredEntryComplete;
}

} // namespace

Game::Game(const Options& options) : Device(options), root(make<shell::Main_Root>()) {
    stage().addChild(root);
}

// Clears the player's items first, then records levels 1 to levelsWon with the same score and
// stars. With levelsWon at 0 the list is empty, which makes a new player.
void Game::savePlayer(int levelsWon, int coins, int stars) {
    LocalStorage::init();
    PlayerItems::clear();
    PlayerItems::setBucks(coins);
    std::vector<Ref<msg::LevelStats>> levels;
    for (int levelId = 1; levelId <= levelsWon; ++levelId) {
        levels.push_back(make<msg::LevelStats>());
        levels.back()->setLevelId(levelId);
        levels.back()->setScore(SAVED_SCORE);
        levels.back()->setStars(stars);
    }
    PlayerItems::setLevelsPlayed(levels);
}

void Game::connectTo(LoopbackServer& server) {
    GameSettings::ServerURL = server.url();
    root->initServerObject();
    // The hook keeps a reference, so the server must outlive the steps that poll it. It also takes
    // the place of any hook set before.
    beforeStep = [&server] { server.poll(); };
}

void Game::load() {
    reachState("the end of start-up", [this] { return root->GotToTitleScreen; });
}

void Game::bootToPrompt() {
    load();
    reachState("the welcome dialog",
               [this] { return !shell::Main_Root::isSplashShown() && (find<LoginScreen_v2>() || isPastPrompt()); });
    // The pause is needed only when the dialog is still to be tapped.
    if (!isPastPrompt())
        wait(PROMPT_SETTLE_SECONDS);
}

void Game::bootIntoGame(bool keepCheckIn) {
    bootToPrompt();
    if (!isPastPrompt())
        tap(waitFor<StretchableButton>());
    reachState("the game", &isPastPrompt);
    if (root->dailyCheckIn && !keepCheckIn)
        root->dailyCheckIn->destroy();
}

void Game::bootOntoQuietMap() {
    constexpr double ARRIVAL_TIME = 4;
    constexpr double CLOSING_TIME = 1;
    bootIntoGame();
    // Dialogs may open for a while after arrival, so closing them at once would miss the later
    // ones.
    wait(ARRIVAL_TIME);
    DialogBase::closeAll();
    wait(CLOSING_TIME);
}

Ref<GameBoard> Game::playFromLevelDialog() {
    constexpr double DEAL_TIME = 3;
    tap("inst_btn_1");
    reachState("a level in progress", [] { return GameRoot::isGameInProgress(); });
    wait(DEAL_TIME);
    DialogBase::closeAll();
    const Ref<GameBoard> board = GameRoot::currentBoard();
    reachState("a running board", [&] { return board->Running; });
    return board;
}

Ref<GameBoard> Game::startLevel(int levelId) {
    constexpr double MAP_CLOSING_TIME = 1.5;
    constexpr double ENTRY_TIME = 3;
    bootIntoGame();
    // The first entry opens a level, or its dialog, by itself a moment later.
    if (!std::exchange(enteredByItself, true))
        std::ignore = waitUntil([] { return GameRoot::isGameInProgress() || DialogBase::isActive(); }, ENTRY_TIME);
    // The level is looked up before the current board is put away, so an unknown id leaves that
    // board in place.
    const Ref<LevelDescriptor> level = MapWorlds::getLevelByID(levelId);
    if (!level)
        throw Error("there is no level " + std::to_string(levelId));
    // From here on, whatever the entry or an earlier level left open is cleared, so that the new
    // board starts alone.
    if (GameRoot::isGameInProgress())
        root->CurrentBoard()->cleanup();
    DialogBase::closeAll();
    TitleScreen::close();
    IntroAnimation::CloseAnimation(false);
    if (NewMapManager::mapShowing()) {
        NewMapManager::close(false);
        // The map gets time to finish closing before the board is set up.
        wait(MAP_CLOSING_TIME);
    }
    if (level->background())
        Background::setGameBackground(level->background());
    root->setupBoard(level);
    root->CurrentBoard()->startMapGame(level);
    return root->CurrentBoard();
}

void Game::reachState(const char* what, const std::function<bool()>& condition) {
    if (!waitUntil(condition))
        throw Error(std::string("the game never reached ") + what + "\n" + outline());
}

} // namespace rig
