// From the loading screen into the game, and the board of the current level.
#include "game_lib/root/GameRoot.h"

#include "com/zerovararivov/VUXLibInterface.h"
#include "game_lib/assets/Background.h"
#include "game_lib/assets/Textures.h"
#include "game_lib/assets/TitleScreen.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/gameServices/PlayHavenInterface.h"
#include "game_lib/intro/IntroAnimation.h"
#include "game_lib/levelFlow/BoardPreparation.h"
#include "game_lib/levelFlow/NewLevelInNOutDialog.h"
#include "game_lib/loading/LoadingScreen.h"
#include "game_lib/login/LoginScreen_v2.h"
#include "game_lib/map/MapWorlds.h"
#include "game_lib/map/NewMapManager.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/premiumPowerups/ZereduRampage.h"
#include "game_lib/settings/GameSettings.h"
#include "game_lib/settings/LocalStorage.h"
#include "game_lib/settings/Settings.h"
#include "game_lib/tournament/TournamentEvent.h"
#include "game_lib/ui/RefreshingData.h"
#include "game_lib/ui/new_dialogs/ErrorConnectDialog.h"
#include "game_lib/ui/new_dialogs/NewDialogQueue.h"
#include "quelmar/QuelStage.h"
#include "quelmar/QuelTextureAtlas.h"
#include "runtime/display/Stage.h"
#include "runtime/text/TextField.h"
#include "shell/Main_Root.h"
#include "zqf/TimeMan.h"
#include "zqf/Util.h"
#include "zqf/console/Console.h"

#include <fmt/format.h>

namespace game_lib {

namespace {

constexpr double BACKGROUND_DELAY = 0.2;
constexpr double FIRST_LEVEL_DELAY = 0.2;
constexpr double VERSION_TEXT_SECONDS = 6;

bool isNewPlayer() {
    return !Settings::hasSeen(Settings::TUTORIAL_INTRO) && PlayerItems::getCurrentLevelID() == MapWorlds::MinLevelID;
}

Ref<LevelDescriptor> firstLevel() {
    return MapWorlds::getLevelByID(MapWorlds::MinLevelID);
}

Ref<GameBackground> startingBackground() {
    const auto world = MapWorlds::getWorldByID(GameSettings::DefaultBackground);
    if (!isNewPlayer() && GameSettings::DefaultBackground > 0 && world && world->background)
        return world->background;
    auto level = MapWorlds::getLevelByID(PlayerItems::getCurrentLevelID());
    if (level && PlayerItems::isLevelLocked(level))
        level = MapWorlds::getLevelByID(level->id - 1);
    if (!level)
        level = firstLevel();
    return level ? level->background() : nullptr;
}

void followKeptLink() {
    GameRoot::Singleton->deeplink(std::exchange(GameRoot::DeepLinkURL, {}),
                                  std::exchange(GameRoot::DeepLinkSource, {}));
}

} // namespace

void GameRoot::goTitleScreen() {
    Console::info(fmt::format("goTitleScreen {}", WaitingForGameData));
    if (GotToTitleScreen || WaitingForGameData)
        return;
    RefreshingData::clear();
    LoadingScreen::clear();
    Util::disableTab(stage());
    GotToTitleScreen = true;
    transitionToGame();
    PlayHavenInterface::showFirstLaunchInterstitial();
}

void GameRoot::transitionToGame() {
    if (Textures::MiscGame)
        Textures::MiscGame->bind(GameStage);
    try {
        IntroAnimation::CreateIntroAnimation();
    } catch (const Error& error) {
        Console::error("starting without the intro", error);
    }

    const auto map = make<NewMapManager>();
    if (!MapWorlds::getWorldByID(MapWorlds::MAX_BUNDLED_WORLD_ID + 1))
        map->showMapRefresh();
    GameStage->getLayerBase()->addChild(map);

    TimeMan::callAfter(method(this, &GameRoot::showFirstBackground), BACKGROUND_DELAY);
    if (zerovararivov::VUXLibInterface::pushNotificationEnabled())
        zerovararivov::VUXLibInterface::ph_RegisterForPushNotifications();
    TimeMan::callAfterNextFrame(&ZereduRampage::prepQuelMovies);
}

void GameRoot::showFirstBackground() {
    Background::setGameBackground(startingBackground(), isNewPlayer());
    Background::goTo(Background::GAME, method(this, &GameRoot::onGameReady));
}

bool GameRoot::autoLaunchLevel() const {
    return !ErrorConnectDialog::isShowing() && isNewPlayer();
}

void GameRoot::onGameReady() {
    Console::info("onGameReady");
    LocalStorage::GameData.set("FailedInit", false);
    LocalStorage::update();
    TimeMan::callAfter(method(this, &GameRoot::removeVersionText), VERSION_TEXT_SECONDS);

    const Completion<> showWelcome =
        closure(this, [this] { LoginScreen_v2::showCurrent(method(this, &GameRoot::startGame)); });
    const auto intro = IntroAnimation::instance();
    if (!intro) {
        // It failed to build or was freed for lack of memory, and the player still needs a way in.
        removeStartClip();
        showWelcome();
        return;
    }
    LocalStorage::setCurrentAnimClient(CLIENT_BUILD);
    intro->setAnimType(IntroAnimation::INTRO_TYPE_SHORT);
    intro->SetOnComplete(showWelcome);
    playIntroAnimation();
}

void GameRoot::playIntroAnimation() {
    const auto intro = IntroAnimation::instance();
    if (!intro)
        return removeStartClip();
    // Loading is quick enough for the whole intro to pass unseen behind the splash.
    if (isCovered())
        TimeMan::callAfterNextFrame(method(this, &GameRoot::playIntroAnimation));
    else
        intro->Play(method(this, &GameRoot::removeStartClip));
}

void GameRoot::removeStartClip() {
    if (const auto clip = std::exchange(IntroObject, nullptr))
        clip->removeFromParent();
}

void GameRoot::removeVersionText() {
    VersionText->removeFromParent();
}

void GameRoot::startGame() {
    IntroAnimation::CloseAnimation();
    if (autoLaunchLevel()) {
        TimeMan::callAfter([] { NewLevelInNOutDialog::startGame(firstLevel(), false, true); }, FIRST_LEVEL_DELAY);
        BoardPreparation::begin();
        TailoredEntryComplete = true;
    } else {
        TitleScreen::showTitleScreen(&onMapShown);
        shell::Main_Root::me->checkDailyCheckIn(true);
    }
    NewDialogQueue::unsuspendQueue();
}

void GameRoot::onMapShown() {
    if (ErrorConnectDialog::isShowing())
        return;
    if (DeepLinkURL.empty()) {
        NewMapManager::showDialogs(&tailoredStart);
    } else {
        TimeMan::callAfterNextFrame(&followKeptLink);
        TailoredEntryComplete = true;
    }
}

void GameRoot::tailoredStart() {
    if (std::exchange(TailoredEntryComplete, true))
        return;
    const int mode = PlayerItems::playerMode();
    if (mode == PlayerItems::MODE_TOURNAMENT && TournamentEvent::getCurrentEvent() && startTourneeFlow())
        return;
    // Only a dialog that opens can clear the flag again.
    TailoredEntryDialogShowing = mode == PlayerItems::MODE_PROGRESSION || mode == PlayerItems::MODE_TOURNAMENT;
    if (TailoredEntryDialogShowing)
        startProgressionFlow();
}

bool GameRoot::startProgressionFlow() {
    NewMapManager::showLevelSummary(MapWorlds::getLevelByID(PlayerItems::getLowestIncompleteLevel()));
    return true;
}

void GameRoot::setupBoard(const Ref<LevelDescriptor>& level) {
    clearBoard();
    board = make<GameBoard>();
    addChild(board);
    board->init(level);
    board->reset();
    board->setVisible(false);
    board->CardStage->visible = false;
}

void GameRoot::clearBoard() {
    if (!board)
        return;
    board->removeFromParent();
    if (board->CardStage)
        board->CardStage->removeFromParent();
    board.reset();
}

bool GameRoot::isGameInProgress() {
    return currentBoard() && !currentBoard()->GameOver;
}

} // namespace game_lib
