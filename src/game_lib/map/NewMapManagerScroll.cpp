/*
 * Moves the map under its window and keeps the avatar, the pins and the notification strip in step
 * with it. The scroll position is the y of _mapContainer: 0 shows the top of the map and
 * windowHeight() - mapHeight() its bottom. Levels and pins are in map units, which MAP_SCALE turns
 * into those of the container. The centerMap methods end in holdAndCenterOnY, which keeps
 * _centring set until the scroll is done, while TouchScroll reports movement to onScrollUpdate.
 */
#include "game_lib/map/NewMapManager.h"

#include "game_lib/assets/TitleScreen.h"
#include "game_lib/hud/NotificationStrip.h"
#include "game_lib/map/LevelDescriptor.h"
#include "game_lib/map/Map.h"
#include "game_lib/map/MapLevel.h"
#include "game_lib/map/MapWorlds.h"
#include "game_lib/map/PlayerAvatar.h"
#include "game_lib/map/WorldSign.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/ui/TouchScroll.h"
#include "zqf/AppBase.h"

#include <algorithm>

namespace game_lib {

namespace {

constexpr double CENTRING_TIME = 1;
constexpr Rectangle FLAGLESS_PIN_BOUNDS{0, 30, 0, 110};
// How far the stars of the player's pin reach below its level's position, in map units.
constexpr double PIN_DEPTH = 60;

} // namespace

void NewMapManager::setUpScrolling() {
    const int y = toInt(mapScrollY());
    // A centring that was under way goes with the old scrolling, and never reports its end.
    _centring = false;
    // The position was read beforehand and is put back after the set-up, which starts from 0.
    // onScrollUpdate is then called by hand to cull the pins for the restored position.
    _mapContainer->setY(0);
    TouchScroll::setTouchScroll(_mapContainer, toInt(windowHeight()), toInt(mapHeight()),
                                {.touchSource = _scrollContainer,
                                 .onUpdate = method(this, &NewMapManager::onScrollUpdate),
                                 .onScrollComplete = &updateLocate});
    _mapContainer->setY(y);
    onScrollUpdate();
}

void NewMapManager::onScrollUpdate() {
    const bool settled = _isShowing && !mapChanging();
    if (settled)
        watchOverScroll();
    cullPins();
    updateLocate();
    // The sign gets the position in percent: at y -600, with a map 2000 high and a window of 800,
    // it is 600 / 1200 * 100 = 50. The rubber band can take it below 0 or above 100.
    if (settled && !_summaryShowing)
        _worldSign->onScrollUpdate(-mapScrollY() / (mapHeight() - windowHeight()) * 100);
}

void NewMapManager::cullPins() {
    if (!_currentMap)
        return;
    const double viewTop = -mapScrollY() / MAP_SCALE;
    for (const Ref<MapLevel>& pin : _currentMap->getLevels()) {
        const Rectangle bounds = pin->getFlagBounds().value_or(FLAGLESS_PIN_BOUNDS);
        const double top = _currentMap->y() + pin->y() + bounds.y;
        // A pin without a flag at y 500, on a map at 0, reaches from 530 to 640, so it is hidden
        // as soon as viewTop is 640.
        pin->visible = toInt(top + bounds.height) > viewTop && toInt(top) < viewTop + VIEWPORT_HEIGHT;
    }
}

void NewMapManager::updateLocate() {
    TitleScreen::getNotificationStrip()->updateLocate();
}

void NewMapManager::setMapScrollY(double y) {
    TouchScroll::setContentPosition(_mapContainer, y);
    updateLocate();
}

void NewMapManager::scrollMapTo(int y, double seconds, Completion<> onDone) {
    TouchScroll::AutoScrollContentTo(_mapContainer, y, seconds, true, std::move(onDone));
}

Ref<LevelDescriptor> NewMapManager::playerLevel() const {
    return MapWorlds::getHighestReleasedLevelBefore(_levelidPlayer);
}

Ref<MapLevel> NewMapManager::playerPin() const {
    return _currentMap ? _currentMap->getMapLevel(_levelidPlayer) : nullptr;
}

void NewMapManager::setPlayerAtLevel(int levelId, bool scroll, bool force, bool animate) {
    const auto level = MapWorlds::getHighestReleasedLevelBefore(std::max(levelId, MapWorlds::MinLevelID));
    if (level && _currentMap) {
        if (_playerAvatar->parent() != _mapContainer)
            _mapContainer->addChild(_playerAvatar);
        // The avatar is a child of the container and not of the map, so the map's own position has
        // to be added.
        _playerAvatar->setPosition(_currentMap->position() + Point{double(level->x), double(level->y)} +
                                   MapLevel::getPlayerAvatarPosition().value_or(Point{}) +
                                   Point{_playerAvatar->offsetX(), _playerAvatar->offsetY()});
        if (scroll)
            centerOnY(level->y, animate);
        // An unchanged level leaves the pins alone unless forced, and a level the map lacks
        // changes neither them nor _levelidPlayer.
        if ((force || level->id != _levelidPlayer) && _currentMap->containsLevel(level->id)) {
            _levelidPlayer = level->id;
            for (const Ref<MapLevel>& pin : _currentMap->getLevels())
                pin->setPlayerAtLevel(pin->id() == level->id);
        }
    }
    updateLocate();
}

// Half the view counted in map units lies ever lower on a wider screen, at 16:9 under the world sign and at 21:9 under
// the footer; there the level stops where its pin's stars still clear the sign as it rises above the footer.
void NewMapManager::centerOnY(double levelY, bool animate, Completion<> onDone) {
    const double footerTop = AppBase::ScreenHeight - TitleScreen::getNotificationStrip()->footerHeight();
    const double signTop = footerTop - WorldSign::RISE * MAP_SCALE;
    const double levelAt = std::min(VIEWPORT_HEIGHT / 2 * MAP_SCALE, signTop / scaleY() - PIN_DEPTH * MAP_SCALE);
    const double centred = (-_currentMap->y() - levelY) * MAP_SCALE + levelAt;
    // Keeps the window within the map. With MAP_SCALE 2, a map 2000 high at 0, a window of 800 and
    // levelAt 600, a level at 500 gives -400; one at 100 gives 400 and is cut to 0, and one at 950
    // gives -1300 and is cut to -1200.
    const double target = std::max(std::min(centred, 0.0), windowHeight() - mapHeight());
    if (animate)
        return scrollMapTo(toInt(target), CENTRING_TIME, std::move(onDone));
    setMapScrollY(target);
    onDone();
}

void NewMapManager::holdAndCenterOnY(double levelY, bool animate, Completion<> onDone) {
    TouchScroll::StopAutoScroll(_mapContainer);
    _centring = true;
    centerOnY(levelY, animate, closure(this, [this, onDone] {
                  _centring = false;
                  onDone();
              }));
}

void NewMapManager::centerMapToPlayer(bool animate, Completion<> onDone) {
    const auto level = playerLevel();
    if (!_currentMap || !level)
        return onDone();
    // Has to come before the centring, as goToWorld is refused while _centring is set.
    if (level->worldID != _currentWorldId)
        goToWorld(level->worldID);
    holdAndCenterOnY(level->y, animate, std::move(onDone));
}

void NewMapManager::centerMapToHighestLevel(bool animate, Completion<> onDone) {
    _levelidPlayer = PlayerItems::getLowestIncompleteLevel();
    // Were the avatar left on another pin, a tap on this one would not move it.
    if (const auto level = playerLevel(); level && level->worldID == _currentWorldId)
        setPlayerAtLevel(level->id, false, true);
    centerMapToPlayer(animate, std::move(onDone));
}

void NewMapManager::centerMapOnLevel(int levelId, Completion<> onDone, bool movePlayer) {
    const auto level = MapWorlds::getLevelByID(levelId);
    if (!_currentMap || !level)
        return;
    if (level->worldID != _currentWorldId)
        goToWorld(level->worldID);
    // Placed without a scroll, since the centring below does that.
    if (movePlayer)
        setPlayerAtLevel(levelId, false);
    holdAndCenterOnY(level->y, true, std::move(onDone));
}

bool NewMapManager::isPlayerVisible() const {
    const auto level = playerLevel();
    if (!_currentMap || !level || level->worldID != _currentWorldId)
        return false;
    const double viewTop = -mapScrollY() / MAP_SCALE;
    const int avatarY = toInt(_currentMap->y() + _playerAvatar->y());
    const double footerHeight = TitleScreen::getNotificationStrip()->footerHeight();
    // The footer takes from the lower limit and the avatar's height adds to it: at MAP_SCALE 1,
    // with a footer of 80 and an avatar of 50, it is 730 - 80 + 50 = 700.
    return avatarY > viewTop &&
           avatarY - viewTop < (VIEWPORT_HEIGHT - footerHeight + _playerAvatar->getHeight()) / MAP_SCALE;
}

} // namespace game_lib
