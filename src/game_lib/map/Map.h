// The picture of one world: its art, a pin for each level, and the animation layers between them.
#pragma once

#include "game_lib/Prelude.h"
#include "game_lib/map/animations/MapAnimationGroup.h"
#include "quelmar/QuelElementContainer.h"

namespace game_lib {

class MapLevel;
class WorldDescriptor;

class Map : public QuelElementContainer {
public:
    // Lock statuses. A positive one is the number of stars still needed.
    static constexpr int WORLD_LOCKED = -1;
    static constexpr int WORLD_UNLOCKED = 0;
    static constexpr double REFRESH_DISTANCE = 20;

    // For debugging: every pin is open.
    static inline bool UnlockAll = false;

    // Takes over the layers that scroll. The art waits for `buildHighResMap`.
    Map(const Ref<WorldDescriptor>& world, const MapAnimationGroup::Layers& layers);

    const Ref<WorldDescriptor>& world() const { return _world; }
    // From the top of the map down.
    const std::vector<Ref<MapLevel>>& getLevels() const { return _levels; }
    Ref<MapLevel> getMapLevel(int levelId) const;
    bool containsLevel(int levelId) const;
    double getHeight() const;
    int getWorldLockStatus() const;

    void buildHighResMap();
    void disposeTextures();
    void update();
    void setVisible(bool shown);
    // Until the next update.
    void dimMapBackground(bool dim);
    void lockAllLevels();
    void unlockAllLevels();
    void updateFriends();
    void cleanup();

private:
    void addRefreshArea();
    void addPins();
    void onRefreshUp();

    Ref<WorldDescriptor> _world;
    std::vector<Ref<MapLevel>> _levels;
    Ref<QuelElementContainer> _backgroundContainer;
    Ref<QuelElementContainer> _foregroundContainer;
    Ref<QuelTextureAtlas> _mapAtlas;
    Ref<QuelImage> _mapBackground;
    std::optional<Point> _refreshDownPos;
};

} // namespace game_lib
