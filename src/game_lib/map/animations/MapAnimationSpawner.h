// Now and then brings a numbered animation onto the map, and takes it off when it completes.
#pragma once

#include "game_lib/map/animations/MapAnimationGroup.h"

#include <functional>
#include <set>

namespace game_lib {

class MapAnimationSpawner : public Object {
public:
    using Factory = std::function<Ref<MapAnimation>(int number, MapAnimationGroup& group)>;

    MapAnimationSpawner(MapAnimationGroup* group, Factory factory, int highestNumber)
        : maxNumber(highestNumber), _group(group), _spawnClass(std::move(factory)) {}

    // The seconds between two checks.
    int minWait = 1;
    int maxWait = 5;
    // In 20, for each check.
    int spawnChance = 10;
    int minNumber = 1;
    int maxNumber;
    int layer = MapAnimationGroup::LAYER_MID;
    // Every check spawns all free numbers.
    bool debug = false;

    void start();
    void stop();
    void pause() { stop(); }
    void cleanup();

protected:
    virtual Ref<MapAnimation> createMapAnimation(int number, MapAnimationGroup& group);
    virtual void spawn(int number);

private:
    bool debugging() const;
    void scheduleCheck();
    void check();
    void spawnIfFree(int number);

    Weak<MapAnimationGroup> _group;
    Factory _spawnClass;
    bool _running = false;
    std::set<int> _numbersInPlay;
};

} // namespace game_lib
