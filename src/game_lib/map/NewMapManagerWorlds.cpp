/*
 * Swaps the map of one world for that of another, and runs the banner, blur and looping sound that
 * go with a pull past an end of the map. watchOverScroll starts and stops one timer for each end.
 * A change goes through changeWorld, which marks it as begun, lets addMapForWorld replace the map
 * and place the player, and fades the overlay out. destroyBlurOverlay then clears the overlay and
 * books endMapChange for a little later.
 */
#include "game_lib/map/NewMapManager.h"

#include "game_lib/analytics/EventUtils.h"
#include "game_lib/assets/Background.h"
#include "game_lib/assets/TitleScreen.h"
#include "game_lib/audio/SoundEffects.h"
#include "game_lib/hud/NotificationStrip.h"
#include "game_lib/locale/L.h"
#include "game_lib/map/ChangeWorldTimer.h"
#include "game_lib/map/LevelDescriptor.h"
#include "game_lib/map/Map.h"
#include "game_lib/map/MapLevel.h"
#include "game_lib/map/MapWorlds.h"
#include "game_lib/map/WorldDescriptor.h"
#include "game_lib/map/WorldSign.h"
#include "game_lib/map/WorldTransitionBlur.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/ui/new_dialogs/ClipTools.h"
#include "quelmar/QuelTextRendered.h"
#include "runtime/display/Clip.h"
#include "runtime/text/TextField.h"
#include "zqf/AppBase.h"
#include "zqf/TimeMan.h"
#include "zqf/easing/GenericEaser.h"

#include <cmath>

namespace game_lib {

namespace {

constexpr int BANNER_FRAME = 3;
constexpr double NEXT_BANNER_Y = 80;
constexpr double PREVIOUS_BANNER_ABOVE_FOOTER = 150;
constexpr double FLING_VOLUME = 0.5;
constexpr double CROSS_FADE_TIME = 0.25;
constexpr double SETTLE_TIME = 0.5;

void runWhile(ChangeWorldTimer& timer, bool pulled) {
    if (pulled)
        timer.startTimer();
    else if (timer.isRunning())
        timer.stopTimer();
}

} // namespace

void NewMapManager::buildTransitionSign() {
    const auto clip = clips::createStopped("link_slideIn", BANNER_FRAME);
    auto* field = clip->get<TextField>("inst_text1");
    _worldTransitionText = QuelTextRendered::fromTextField(field);
    // Hidden before the clip is rasterised, or the template's own text would be baked into the
    // banner beneath the live text.
    field->setVisible(false);
    const auto banner = clips::rasterise(clip);

    _worldTransitionSign = _scrollContainer->addChild(make<QuelElementContainer>());
    _worldTransitionSign->addImage(banner);
    _worldTransitionSign->addChild(_worldTransitionText);
    _worldTransitionSign->interactive = _worldTransitionSign->visible = false;
    _worldTransitionSign->setX((MAP_WIDTH * MAP_SCALE - banner->Width()) / 2);
}

void NewMapManager::discardMap() {
    _mapContainer->removeChildren();
    // The field is emptied before cleanup runs, so code reached from there finds no current map.
    if (_currentMap)
        std::exchange(_currentMap, nullptr)->cleanup();
}

void NewMapManager::addMapForWorld(int worldId, Completion<> onDone) {
    const auto world = MapWorlds::getWorldByID(worldId);
    // An unknown world, or the one already shown, completes at once and changes nothing. The id
    // counts only while there is a map, so the first call builds one even if the id matches.
    if (!world || (_currentMap && worldId == _currentWorldId))
        return onDone();
    // The earlier value is put back at the end. Called from changeWorld the flag therefore stays
    // set after the map is built; called on its own it drops again.
    const bool wasChanging = std::exchange(_mapChanging, true);
    _currentWorldId = worldId;
    discardMap();

    _currentMap = _mapContainer->addChild(make<Map>(world, _animationLayers));
    _currentMap->setY(-MAP_TOP_GUTTER_HEIGHT);
    _mapHeight = toInt(_currentMap->getHeight() - MAP_TOP_GUTTER_HEIGHT - MAP_BOTTOM_GUTTER_HEIGHT / MAP_SCALE);
    onEnterMap();
    setUpScrolling();
    _currentMap->buildHighResMap();

    _worldSign->update(*_currentMap);
    _worldSign->hide();
    // With 10 progression worlds, world 1 has no way back and world 10 no way on.
    _previousWorldTimer->enabled = worldId > 1;
    _nextWorldTimer->enabled = worldId < MapWorlds::getProgressionWorldCount();
    placePlayerOnNewMap();
    _currentMap->updateFriends();
    _worldSign->flyIn(!visible);
    _mapChanging = wasChanging;
    onDone();
}

void NewMapManager::placePlayerOnNewMap() {
    // -1 means that no level has been chosen for the player yet.
    if (_levelidPlayer == -1)
        _levelidPlayer = PlayerItems::getLowestIncompleteLevel();
    if (const auto level = playerLevel(); level && _currentMap->containsLevel(level->id)) {
        setPlayerAtLevel(level->id, true, true);
        unfurlPlayerPin();
    } else {
        // Past the bottom end, from where the map springs back to the start of the world.
        _mapContainer->setY(-_mapHeight);
    }
    onScrollUpdate();
}

void NewMapManager::watchOverScroll() {
    runWhile(*_nextWorldTimer, mapScrollY() > 0);
    // Both sides are floored, so the map must enter a further whole pixel. With a limit of
    // -1250.5, a scroll of -1250.9 does not count, but -1251.2 does.
    runWhile(*_previousWorldTimer, std::floor(mapScrollY()) < std::floor(windowHeight() - mapHeight()));
}

void NewMapManager::goToWorld(int worldId) {
    if (!mapChanging() && MapWorlds::getWorldByID(worldId))
        changeWorld(worldId);
}

bool NewMapManager::goToNextWorld(int delta) {
    const int worldId = _currentWorldId + delta;
    if (mapChanging() || !MapWorlds::getWorldByID(worldId)) {
        // A refused change still has to take down the banner, blur and sound of the pull that
        // asked for it.
        clearTransition();
        return false;
    }
    EventUtils::customEvent("select_world", delta, std::to_string(worldId), "UI", "open", "world_drag_map");
    changeWorld(worldId);
    return true;
}

void NewMapManager::changeWorld(int worldId) {
    // Set before addMapForWorld, which hands back the value it found.
    _mapChanging = true;
    // The release that an earlier, cancelled countdown left behind.
    TimeMan::cancelCall(method(this, &NewMapManager::endMapChange));
    Background::setVisibility(false);
    addMapForWorld(worldId);
    // If the world was already on show, addMapForWorld has kept its map, and that same map fades
    // in again.
    GenericEaser::ease(_currentMap, CROSS_FADE_TIME)->addProp("alpha", 0, 1);
    GenericEaser::fadeOut(_worldTransitionSign, CROSS_FADE_TIME);
    _worldTransitionBlur->fadeOut(closure(this, [this] { destroyBlurOverlay(); }));
}

void NewMapManager::createBlurOverlay(int delta, Completion<> onDone) {
    _worldTransitionBlur->fadeIn();
    _worldTransitionText->setText(delta > 0 ? L("NEXT_WORLD") : L("PREVIOUS_WORLD"));
    const double footerTop = AppBase::ScreenHeight - TitleScreen::getNotificationStrip()->footerHeight();
    // The next world lies past the top end, so its banner hangs near the top; the one for the
    // previous world sits above the footer.
    _worldTransitionSign->setY(delta > 0 ? NEXT_BANNER_Y : footerTop - PREVIOUS_BANNER_ABOVE_FOOTER);
    // Started once, because a second loop would overwrite the handle that is needed to stop the
    // first.
    if (!_flingLoop)
        _flingLoop = SoundEffects::play(SoundEffects::LevelScoreStar3, FLING_VOLUME, 0, 0, true);
    onDone();
}

void NewMapManager::showWorldTransitionSign() {
    _worldTransitionSign->visible = true;
    GenericEaser::ease(_worldTransitionSign, CROSS_FADE_TIME)->addProp("alpha", 0, 1);
}

void NewMapManager::updateWorldTransitionText() {
    // Each call adds one dot to the text that createBlurOverlay set.
    _worldTransitionText->setText(_worldTransitionText->text() + ".");
}

void NewMapManager::clearTransition() {
    _worldTransitionSign->visible = false;
    if (_flingLoop)
        SoundEffects::stop(std::exchange(_flingLoop, nullptr));
    _worldTransitionBlur->remove();
    _worldTransitionText->setText("");
}

void NewMapManager::destroyBlurOverlay(Completion<> onDone) {
    clearTransition();
    Background::setVisibility(true);
    // Booked only now, so the change counts as under way until the fade is over and the new map
    // has had half a second to settle.
    TimeMan::callAfter(method(this, &NewMapManager::endMapChange), SETTLE_TIME);
    onDone();
}

void NewMapManager::showWorldSign(bool silent) {
    _worldSign->flyIn(silent);
}

void NewMapManager::hideWorldSign() {
    _worldSign->hide();
}

} // namespace game_lib
