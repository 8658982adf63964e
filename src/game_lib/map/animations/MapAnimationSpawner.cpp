/*
 * Runs a chain of timed checks, each of which books the next and may spawn an animation under a
 * number not yet in play; the number is taken before the spawn and freed when the animation
 * completes.
 */
#include "game_lib/map/animations/MapAnimationSpawner.h"

#include "game_lib/map/animations/MapAnimation.h"
#include "zqf/TimeMan.h"

namespace game_lib {

namespace {

constexpr int DEBUG_WAIT = 2;
constexpr int DIE_SIDES = 20;

} // namespace

void MapAnimationSpawner::start() {
    if (!std::exchange(_running, true))
        scheduleCheck();
}

void MapAnimationSpawner::stop() {
    // The numbers in play are kept, because pause also ends up here and the animations already
    // spawned still hold theirs.
    _running = false;
    TimeMan::cancelCall(method(this, &MapAnimationSpawner::check));
}

void MapAnimationSpawner::cleanup() {
    stop();
    _numbersInPlay.clear();
}

bool MapAnimationSpawner::debugging() const {
    return debug || MapAnimation::GlobalDebug;
}

void MapAnimationSpawner::scheduleCheck() {
    TimeMan::callAfter(method(this, &MapAnimationSpawner::check),
                       debugging() ? DEBUG_WAIT : MapAnimation::RollDieMinMax(minWait, maxWait));
}

void MapAnimationSpawner::check() {
    if (!_running)
        return;
    scheduleCheck();
    if (debugging()) {
        for (int number = minNumber; number <= maxNumber; ++number)
            spawnIfFree(number);
    } else if (MapAnimation::RollDieMinMax(1, DIE_SIDES) <= spawnChance) {
        // With the default chance of 10, a roll of 7 gets here and a 15 does not. If the number
        // picked is already in play, this check spawns nothing.
        spawnIfFree(MapAnimation::RollDieMinMax(minNumber, maxNumber));
    }
}

void MapAnimationSpawner::spawnIfFree(int number) {
    if (_numbersInPlay.insert(number).second)
        spawn(number);
}

Ref<MapAnimation> MapAnimationSpawner::createMapAnimation(int number, MapAnimationGroup& group) {
    return _spawnClass(number, group);
}

void MapAnimationSpawner::spawn(int number) {
    const auto animation = createMapAnimation(number, *_group);
    _group->addMapAnimation(animation, layer);
    // Set before start, in case the animation completes at once. The weak reference keeps the
    // animation from owning itself through its own callback.
    animation->setOnComplete(closure(this, [this, number, spawned = Weak<MapAnimation>(animation)] {
        _group->removeMapAnimation(spawned);
        _numbersInPlay.erase(number);
    }));
    animation->start();
}

} // namespace game_lib
