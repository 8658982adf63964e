/*
 * Swaps the animation group when the map changes: loadMap stops the old group, hands the shared
 * layer containers to the new one and loads it, and onShow later starts it.
 */
#include "game_lib/map/animations/MapAnimationManager.h"

#include "zqf/console/Console.h"

namespace game_lib {

bool MapAnimationManager::isLoadedForWorld(const std::string& mapType, int worldId) const {
    return isLoaded() && _currentAnimations->getName() == mapType && _currentWorld == worldId;
}

void MapAnimationManager::loadMap(const std::string& mapType, int worldId) {
    if (isLoaded())
        Console::error("Don't load before unloading previous map!");
    if (isLoadedForWorld(mapType, worldId))
        return;
    unloadMap();
    _currentWorld = worldId;
    _currentAnimations = MapAnimationGroup::GetAnimationGroupForMapType(mapType);
    for (int index = 0; index < MapAnimationGroup::NUM_LAYERS; ++index)
        _currentAnimations->setLayer(index, layers[index]);
    _currentAnimations->load();
    _playing = false;
}

void MapAnimationManager::unloadMap() {
    try {
        // The member is cleared before stop runs, so even if that throws, the manager counts as
        // unloaded.
        if (_currentAnimations)
            std::exchange(_currentAnimations, nullptr)->stop();
    } catch (const std::exception& error) {
        Console::error("Error unloading current animations: ", error);
    }
}

void MapAnimationManager::onShow() {
    // Without a group the flag stays untouched, so an early show does not use up the start.
    if (_currentAnimations && !std::exchange(_playing, true))
        _currentAnimations->start();
}

} // namespace game_lib
