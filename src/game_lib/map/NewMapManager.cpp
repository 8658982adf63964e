/*
 * Runs the map screen, of which there is one instance, made by the first show and used again
 * later. Showing puts it just above the game's background and either fades it in or, after a zoom
 * into a level, zooms back out to the saved placement. Closing goes the other way, at once or
 * behind a zoom, and both ways end in leaveStage. Being added to the stage picks the first world's
 * map, which the later steps of showing then work on. Updates refresh that map in place or replace
 * it.
 */
#include "game_lib/map/NewMapManager.h"

#include "game_lib/assets/Background.h"
#include "game_lib/assets/TitleScreen.h"
#include "game_lib/hud/HUDState.h"
#include "game_lib/hud/NotificationStrip.h"
#include "game_lib/intro/IntroAnimation.h"
#include "game_lib/map/ChangeWorldTimer.h"
#include "game_lib/map/LevelDescriptor.h"
#include "game_lib/map/Map.h"
#include "game_lib/map/MapDialogManager.h"
#include "game_lib/map/MapLevel.h"
#include "game_lib/map/MapWorlds.h"
#include "game_lib/map/PlayerAvatar.h"
#include "game_lib/map/WorldDescriptor.h"
#include "game_lib/map/WorldSign.h"
#include "game_lib/map/WorldTransitionBlur.h"
#include "game_lib/map/animations/MapAnimationManager.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/root/Platform.h"
#include "game_lib/settings/GameSettings.h"
#include "game_lib/settings/Settings.h"
#include "game_lib/ui/DialogBase.h"
#include "game_lib/ui/TouchScroll.h"
#include "quelmar/QuelStage.h"
#include "quelmar/QuelUtils.h"
#include "zqf/TimeMan.h"
#include "zqf/easing/GenericEaser.h"

#include <algorithm>

namespace game_lib {

namespace {

constexpr double WORLD_CHANGE_DELAY = 1.25;
constexpr double FADE_IN_TIME = 0.5;
constexpr double ZOOM_TIME = 0.5;
constexpr double ZOOM_FADE_TIME = 1;
constexpr double ZOOM_FACTOR = 2;
constexpr double ZOOMED_ALPHA = 0.75;

// Widens the map to the screen, or half way on a screen of few pixels.
double scaleForStage() {
    // A stage of 1024 by 768 gives 1. At 1280 by 768 the width factor is 1.25 and extra is 1 / (1
    // / 1.25) - 1 = 0.25, so the scale is 1.25, or 1.125 when the pixel density is below 1.
    const double widthFactor = GameRoot::StageWidth / 1024;
    const double extra = 1 / (GameRoot::StageHeight / 768 / widthFactor) - 1;
    return 1 + (QuelUtils::ScreenPixelDensity < 1 ? extra / 2 : extra);
}

} // namespace

NewMapManager::NewMapManager() : MAP_SCALE(scaleForStage()) {
    // Static methods such as update and close work on _instance, so a second screen must not take
    // its place.
    if (_instance)
        throw Error("already have NewMapManager instance");
    _instance = this;
    _hudState = HUDState::createDefaultState(this);
    visible = false;

    _scrollContainer = addChild(make<QuelElementContainer>());
    _mapContainer = _scrollContainer->addChild(make<QuelElementContainer>());
    _mapContainer->setScale(MAP_SCALE);
    setScale(Platform::current->mapScale);
    // Keeps the scaled map centred: a combined scale of 1.25 moves it left by an eighth of
    // MAP_WIDTH. Both scales must be set before this.
    setX(MAP_WIDTH / 2 - MAP_WIDTH / 2 * scaleX() * MAP_SCALE);

    _playerAvatar = make<PlayerAvatar>(true);
    _playerAvatar->setClickTargetOffset(-20, 0);
    _nextWorldTimer = make<ChangeWorldTimer>(1, WORLD_CHANGE_DELAY);
    _previousWorldTimer = make<ChangeWorldTimer>(-1, WORLD_CHANGE_DELAY);
    _worldSign = make<WorldSign>(MAP_SCALE);
    // Index 0 puts the sign behind the footer's other children.
    TitleScreen::getNotificationStrip()->footer()->addChildAt(_worldSign, 0);

    // Filled by reference, and before the animation manager is given the layers.
    for (Ref<QuelElementContainer>& layer : _animationLayers)
        layer = make<QuelElementContainer>();
    _mapAnimationManager = make<MapAnimationManager>(_animationLayers);

    _worldTransitionBlur = _scrollContainer->addChild(make<WorldTransitionBlur>());
    buildTransitionSign();
    addEventListener(Event::ADDED_TO_STAGE, method(this, &NewMapManager::onAddedToStage));
    // Added to the screen and not to _scrollContainer, so this layer neither scrolls nor zooms
    // with the map.
    addChild(_animationLayers[MapAnimationGroup::LAYER_STATIONARY_TOP]);
}

Ref<NewMapManager> NewMapManager::show(Completion<> onShow) {
    const Ref<NewMapManager> screen = _instance ? _instance : make<NewMapManager>();
    screen->showScreen(std::move(onShow));
    if (const auto world = MapWorlds::getWorldByID(GameSettings::DefaultBackground); world && world->background)
        Background::setGameBackground(world->background);
    screen->showWorldSign();
    return screen;
}

void NewMapManager::showScreen(Completion<> onShow) {
    if (_isShowing)
        return;
    if (IntroAnimation::isPlaying())
        IntroAnimation::CloseAnimation();

    const auto base = GameRoot::GameStage->getLayerBase();
    // Taken out first, so that the background's index is counted without this screen and the +1
    // lands directly above the background.
    removeFromParent();
    base->addChildAt(this, base->getChildIndex(GameRoot::GameBackground) + 1);
    visible = _scrollContainer->visible = _scrollContainer->interactive = true;

    // Set only by zoomIn, so the map was last left by a zoom and must return from there.
    if (_beforeZoom) {
        zoomOut(std::move(onShow));
    } else {
        centerMapToHighestLevel(false);
        fadeIn(std::move(onShow));
    }

    const auto strip = TitleScreen::getNotificationStrip();
    strip->setCurrentHUDState(_hudState);
    strip->showFooter();
    strip->update();
    Background::Singleton->darken();
    updateLocate();
    _isShowing = true;
    unlockMap();
    onEnterMap();
}

void NewMapManager::fadeIn(Completion<> onDone) {
    stopFadeIn();
    setY(0);
    const auto onVisible = closure(this, [this, onDone]() mutable {
        // Dropped first, so that stopFadeIn does not stop an ease that has ended. onDone then runs
        // before the test below, so if it closes the map, the sign stays away.
        _showHideEaser = nullptr;
        onDone.finish();
        if (_isShowing && !_summaryShowing)
            showWorldSign();
    });
    _showHideEaser = GenericEaser::ease(this, FADE_IN_TIME, GenericEaser::DEACCEL, onVisible)->addProp("alpha", 0, 1);
}

void NewMapManager::stopFadeIn() {
    if (_showHideEaser)
        std::exchange(_showHideEaser, nullptr)->stop();
}

void NewMapManager::close(bool zoomIn, Completion<> onReallyClosed) {
    if (_instance) {
        _instance->closeScreen(zoomIn, std::move(onReallyClosed));
        // With a zoom, leaveStage runs only when the zoom ends; this unloads the world's
        // animations right away.
        _instance->onLeaveMap();
    } else {
        onReallyClosed();
    }
    DialogBase::closeCurrent();
}

void NewMapManager::closeScreen(bool zoom, Completion<> onReallyClosed) {
    cancelNextLevel();
    _nextWorldTimer->stopTimer();
    _previousWorldTimer->stopTimer();
    Background::Singleton->undarken();
    // The zoom keeps the screen on the stage until it has faded out; otherwise it leaves within
    // this call.
    if (zoom) {
        zoomIn(closure(this, [this, onReallyClosed] { leaveStage(onReallyClosed); }));
    } else {
        stopFadeIn();
        leaveStage(onReallyClosed);
        visible = false;
        TitleScreen::hideFooter();
    }
    // It would stick up out of the hidden footer.
    hideWorldSign();
    TitleScreen::getNotificationStrip()->releaseHUDState(_hudState);
}

void NewMapManager::leaveStage(const Completion<>& onReallyClosed) {
    onLeaveMap();
    removeFromParent();
    _summaryShowing = _isShowing = false;
    TouchScroll::clearTouchScroll(_mapContainer);
    // The callback does not run inside this call but after the next frame, when the screen is off
    // the stage and its flags are cleared.
    if (onReallyClosed)
        TimeMan::callAfterNextFrame(onReallyClosed);
}

void NewMapManager::zoomIn(Completion<> onDone) {
    // A second zoom would overwrite the saved placement with one that is already zoomed.
    if (_beforeZoom)
        return onDone();
    _beforeZoom = Placement{_scrollContainer->position(), _scrollContainer->scaleX()};
    // A tap or a drag would start something behind the level.
    enableMapScroll(false);

    const auto level = playerLevel();
    // Without a level the zoom aims at the map's origin.
    const Point pin = level ? Point{double(level->x), double(level->y)} : Point{};
    // At MAP_SCALE 1 a pin at x 500 gives (500 - 200) * 2 = 600. Doubled, the pin is at 1000, and
    // the shift brings it to 400. The clamp keeps pins near the left edge from pulling the map to
    // the right.
    const double xOffset = std::clamp<double>(toInt((pin.x - 200) * ZOOM_FACTOR * MAP_SCALE), 0, MAP_WIDTH * MAP_SCALE);
    // At MAP_SCALE 1, unscrolled, a pin at y 300 gives 384 - 600 + 100 = -116, which puts the
    // doubled pin at 484, a little below 384.
    const int yOffset = toInt(toInt(384 - (mapScrollY() / MAP_SCALE + pin.y) * ZOOM_FACTOR) + 100 * MAP_SCALE);

    const Callback<> onFaded = closure(this, [this, onDone] {
        visible = false;
        onDone();
    });
    // Begins when the half-second zoom ends and takes up the alpha reached by then, 0.75. One more
    // second brings it to 0, and only then is the screen hidden and onDone called.
    const auto fadeAway = closure(this, [this, onFaded] {
        GenericEaser::ease(_scrollContainer, ZOOM_FADE_TIME, GenericEaser::ACCEL, onFaded)
            ->addProp("alpha", _scrollContainer->alpha, 0);
    });
    GenericEaser::ease(_scrollContainer, ZOOM_TIME, GenericEaser::LINEAR)->addProp("alpha", 1, ZOOMED_ALPHA);
    easeScrollLayerTo({_beforeZoom->position + Point{-xOffset, double(yOffset)}, _beforeZoom->scale * ZOOM_FACTOR},
                      fadeAway);
}

void NewMapManager::zoomOut(Completion<> onDone) {
    GenericEaser::ease(_scrollContainer, ZOOM_FADE_TIME, GenericEaser::LINEAR)->addProp("alpha", 0, 1);
    // Needs a saved placement, which showScreen checks. Clearing it makes the next show fade in,
    // unless another zoom comes first.
    easeScrollLayerTo(*std::exchange(_beforeZoom, std::nullopt), onDone);
}

void NewMapManager::easeScrollLayerTo(const Placement& placement, const Callback<>& onDone) {
    // Starts from the layer's present values, so the same easing serves both directions.
    GenericEaser::ease(_scrollContainer, ZOOM_TIME, GenericEaser::DEACCEL, onDone)
        ->addProp("scaleX", _scrollContainer->scaleX(), placement.scale)
        ->addProp("scaleY", _scrollContainer->scaleY(), placement.scale)
        ->addProp("x", _scrollContainer->x(), placement.position.x)
        ->addProp("y", _scrollContainer->y(), placement.position.y);
}

void NewMapManager::setY(double y) {
    QuelElementContainer::setY(y);
    // Cuts the map off at the bottom of the screen. With a screen height of 768, a scale of 1.2
    // and y at -50, the height is min(921.6, 818) = 818, which counted from -50 ends at 768. The
    // override needs _scrollContainer to exist already.
    const double top = std::min(0.0, y);
    const double height = std::min(AppBase::ScreenHeight * scaleY(), AppBase::ScreenHeight - top);
    _scrollContainer->scissorRect = Rectangle{0, top, double(AppBase::VisibleWidth), height};
}

void NewMapManager::onAddedToStage() {
    _mapChanging = true;
    // The lowest incomplete level may lie beyond the last one there is; the nearest level below it
    // then decides the world.
    const auto level = MapWorlds::getHighestReleasedLevelBefore(PlayerItems::getLowestIncompleteLevel());
    if (!_currentMap && level)
        addMapForWorld(level->worldID);
    setUpScrolling();
    _mapChanging = false;
}

void NewMapManager::update(bool rebuild) {
    if (!_instance)
        return;
    if (rebuild) {
        _instance->rebuildMap();
    } else {
        _instance->updateMap();
        const int standing = _instance->_levelidPlayer;
        // A player whose pin is still unlocked by progress stays put; only a missing or no longer
        // reached position is worked out again.
        if (standing == 0 || !PlayerItems::isLevelUnlockedByProgress(standing)) {
            const int levelId = PlayerItems::getLowestIncompleteLevel();
            // If level 16 is next but locked, the player waits at 15.
            const bool gated = PlayerItems::isLevelLocked(MapWorlds::getHighestReleasedLevelBefore(levelId));
            _instance->setPlayerAtLevel(gated ? levelId - 1 : levelId);
        }
    }
    updateLocate();
    TitleScreen::getNotificationStrip()->updateTournament();
}

void NewMapManager::rebuildMap() {
    const int levelId = PlayerItems::getLowestIncompleteLevel();
    const auto level = MapWorlds::getHighestReleasedLevelBefore(levelId);
    // Tested before the old map is discarded, so without a level that map stays.
    if (!level)
        return;
    discardMap();
    updatePlayerAvatar();
    addMapForWorld(level->worldID);
    TouchScroll::StopAutoScroll(_mapContainer);
    setPlayerAtLevel(levelId, true, false, false);
}

void NewMapManager::updateMap() {
    // The avatar's picture is refreshed even while there is no map.
    updatePlayerAvatar();
    if (!_currentMap)
        return;
    _currentMap->update();
    _worldSign->update(*_currentMap);
}

void NewMapManager::updatePlayerAvatar() {
    _playerAvatar->updatePic();
}

void NewMapManager::setMapRefresh(bool marked, bool refreshNow) {
    // The mark is stored in any case; the map is updated only if it really changed and refreshNow
    // is set.
    if (std::exchange(_showMapRefresh, marked) != marked && refreshNow)
        updateMap();
}

void NewMapManager::lockMap() {
    if (_currentMap)
        _currentMap->lockAllLevels();
}

void NewMapManager::unlockMap() {
    if (_currentMap)
        _currentMap->unlockAllLevels();
}

void NewMapManager::onEnterMap() {
    if (!_currentMap)
        return;
    const WorldDescriptor& world = *_currentMap->world();
    // Coming back to the same world keeps its animations. For another world the old ones are
    // unloaded first, and a locked world gets none.
    if (!_mapAnimationManager->isLoadedForWorld(world.mapType, world.id)) {
        _mapAnimationManager->unloadMap();
        if (_currentMap->getWorldLockStatus() == Map::WORLD_UNLOCKED)
            _mapAnimationManager->loadMap(world.mapType, world.id);
    }
    _mapAnimationManager->onShow();
}

void NewMapManager::onLeaveMap() {
    _mapAnimationManager->unloadMap();
}

void NewMapManager::showDialogs(Completion<> onDone) {
    // The dialogs can be shown without a map screen; only the HUD update needs one.
    if (_instance)
        _instance->_hudState->updateHUD();
    MapDialogManager::showMapDialogs(std::move(onDone));
}

bool NewMapManager::canShowWorldPickerTutorial() {
    // The current level must be past the first 15, so this holds from level 16 on until the
    // tutorial is marked as seen.
    return !Settings::hasSeen(Settings::TUTORIAL_WORLD_PICKER) &&
           PlayerItems::getCurrentLevelID() > MapWorlds::MAP_LEVELS_PER_WORLD;
}

bool NewMapManager::showWorldPickerTutorial(Completion<> onClose) {
    onClose();
    return canShowWorldPickerTutorial();
}

} // namespace game_lib
