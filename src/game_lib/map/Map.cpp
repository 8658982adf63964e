/*
 * Stacks one world's picture from back to front: two art containers, the animation layers, an
 * optional reload area and the level pins. The constructor leaves the art containers empty;
 * buildHighResMap fills them from the world's atlas and disposeTextures empties them again, so the
 * art can come and go while the pins stay. update is the common refresh: it decides from the
 * player's progress which pins respond and whether the background is dim. It does nothing while
 * the map is hidden, which is why setVisible runs it after changing the flag.
 */
#include "game_lib/map/Map.h"

#include "game_lib/map/LevelDescriptor.h"
#include "game_lib/map/MapLevel.h"
#include "game_lib/map/MapWorlds.h"
#include "game_lib/map/PressTracker.h"
#include "game_lib/map/WorldDescriptor.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/root/GameRoot.h"
#include "quelmar/QuelImage.h"
#include "quelmar/QuelStage.h"
#include "quelmar/QuelTarget.h"
#include "quelmar/QuelTextureAtlas.h"
#include "quelmar/QuelUtils.h"
#include "runtime/display/InputEvents.h"

#include <algorithm>

namespace game_lib {

namespace {

constexpr double DIM_BRIGHTNESS = 0.5;

} // namespace

Map::Map(const Ref<WorldDescriptor>& world, const MapAnimationGroup::Layers& layers) : _world(world) {
    _backgroundContainer = addChild(make<QuelElementContainer>());
    _foregroundContainer = addChild(make<QuelElementContainer>());
    addChild(layers[MapAnimationGroup::LAYER_UNDERWATER]);
    addChild(layers[MapAnimationGroup::LAYER_BOTTOM]);
    if (world->refreshable)
        addRefreshArea();
    addChild(layers[MapAnimationGroup::LAYER_MID]);
    addPins();
    addChild(layers[MapAnimationGroup::LAYER_TOP]);
    update();
}

void Map::addRefreshArea() {
    const auto area = addChild(make<QuelTarget>(_world->mapWidth, _world->mapHeight));
    area->addEventListener(MouseEvent::MOUSE_DOWN,
                           closure(this, [this] { _refreshDownPos = PressTracker::pointer(); }));
    area->addEventListener(MouseEvent::MOUSE_UP, method(this, &Map::onRefreshUp));
}

// The stored press is cleared whatever the outcome, so a release without a press of its own does
// nothing. A press at (100, 100) released at (112, 109) has moved 15 and reloads the content; one
// released at (112, 116) has moved exactly 20 and counts as a drag.
void Map::onRefreshUp() {
    const auto pressed = std::exchange(_refreshDownPos, std::nullopt);
    if (pressed && Point::distance(*pressed, PressTracker::pointer()) < REFRESH_DISTANCE)
        GameRoot::Singleton->forceLoadContent();
}

void Map::addPins() {
    const auto midground = addChild(make<QuelElementContainer>());
    // Sorts a copy, because getWorldLockStatus relies on the front of the world's own list. Pins
    // further down the map are added later and so overlap those above them.
    auto levels = _world->levels;
    std::ranges::stable_sort(levels, {}, [](const Ref<LevelDescriptor>& level) { return level->y; });
    for (const Ref<LevelDescriptor>& level : levels)
        _levels.push_back(midground->addChild(make<MapLevel>(level)));
}

void Map::buildHighResMap() {
    if (_mapAtlas)
        return;
    // A world that answers no atlas leaves the field null, so a later call tries again. Once it is
    // set, the early return keeps the images from being added twice.
    _mapAtlas = _world->getWorldMenuBackgroundAtlas();
    if (!_mapAtlas)
        return;
    for (const Ref<QuelTexture>& piece : _mapAtlas->SubTextures()) {
        if (_mapAtlas->lookupTextureName(*piece).value_or("").find("thumb") != std::string::npos)
            continue;
        // With a map height of 1460, a piece 1460 high goes to the background and one 1459 high to
        // the foreground. If several pieces are tall enough, the last one is the one that dims.
        if (piece->Height() >= _world->mapHeight) {
            _mapBackground = _backgroundContainer->addImage(piece);
            _mapBackground->interactive = true;
        } else {
            _foregroundContainer->addImage(piece);
        }
    }
    _mapAtlas->bind(GameRoot::GameStage);
    // The lock status has not yet been applied to the new background image.
    update();
}

// The images leave their containers before the atlas they draw from is disposed. The null atlas
// lets buildHighResMap start over, and the null background makes dimMapBackground do nothing.
void Map::disposeTextures() {
    _backgroundContainer->removeChildren();
    _foregroundContainer->removeChildren();
    _mapBackground = nullptr;
    if (_mapAtlas)
        std::exchange(_mapAtlas, nullptr)->dispose();
}

void Map::update() {
    if (!visible)
        return;
    for (const Ref<MapLevel>& pin : _levels)
        pin->setEnabled(pin->shouldEnable());
    dimMapBackground(getWorldLockStatus() != WORLD_UNLOCKED);
}

void Map::setVisible(bool shown) {
    visible = shown;
    update();
}

void Map::dimMapBackground(bool dim) {
    const double brightness = dim ? DIM_BRIGHTNESS : 1;
    if (_mapBackground)
        QuelUtils::setObjectColor(_mapBackground, brightness, brightness, brightness);
}

int Map::getWorldLockStatus() const {
    if (_world->levels.empty())
        return WORLD_LOCKED;
    const Ref<LevelDescriptor>& first = _world->levels.front();
    if (!PlayerItems::isLevelLocked(first))
        return PlayerItems::isLevelUnlockedByProgress(first->id) ? WORLD_UNLOCKED : WORLD_LOCKED;
    const auto reached = MapWorlds::getLevelByID(PlayerItems::getHighestLevelCompleted());
    // Only the world right after the one with the highest completed level can answer a star count:
    // for world 5, that level must lie in world 4.
    if (!reached || reached->worldID != _world->id - 1)
        return WORLD_LOCKED;
    // A gate of 30 stars with 22 earned answers 8. Without the lower bound, 31 earned would give
    // -1, which is WORLD_LOCKED.
    return std::max(first->unlockStars() - PlayerItems::getTotalStars(), 0);
}

Ref<MapLevel> Map::getMapLevel(int levelId) const {
    const auto found = std::ranges::find(_levels, levelId, [](const Ref<MapLevel>& pin) { return pin->id(); });
    return found == _levels.end() ? nullptr : *found;
}

// Asks the world and not the pins, so the answer does not change after cleanup.
bool Map::containsLevel(int levelId) const {
    return bool(_world->getLevel(levelId));
}

double Map::getHeight() const {
    return _world->mapHeight;
}

void Map::lockAllLevels() {
    for (const Ref<MapLevel>& pin : _levels)
        pin->lockLevelUI();
}

void Map::unlockAllLevels() {
    for (const Ref<MapLevel>& pin : _levels)
        pin->unlockLevelUI();
}

void Map::updateFriends() {
    for (const Ref<MapLevel>& pin : _levels)
        pin->updateFriends();
}

void Map::cleanup() {
    disposeTextures();
    for (const Ref<MapLevel>& pin : std::exchange(_levels, {}))
        pin->cleanup();
    _refreshDownPos.reset();
    removeChildren();
}

} // namespace game_lib
