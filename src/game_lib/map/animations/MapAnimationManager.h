// Holds the animation group of the shown world.
#pragma once

#include "game_lib/map/animations/MapAnimationGroup.h"

namespace game_lib {

class MapAnimationManager : public Object {
public:
    explicit MapAnimationManager(MapAnimationGroup::Layers layers) : layers(std::move(layers)) {}

    bool isLoaded() const { return bool(_currentAnimations); }
    bool isLoadedForWorld(const std::string& mapType, int worldId) const;
    void loadMap(const std::string& mapType, int worldId);
    void unloadMap();
    // Starts the group, once.
    void onShow();

private:
    MapAnimationGroup::Layers layers;
    Ref<MapAnimationGroup> _currentAnimations;
    int _currentWorld = 0;
    bool _playing = false;
};

} // namespace game_lib
