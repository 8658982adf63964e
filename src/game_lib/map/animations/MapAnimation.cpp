/*
 * Keeps a list of animations that are started, paused and cleaned up together with their owner,
 * and offers a test animation built on it. Being in the list and being a child are separate, so an
 * animation can be tracked without being shown here. The test clip alternates between `startTest`
 * and `pauseTest`, each scheduling the other.
 */
#include "game_lib/map/animations/MapAnimation.h"

#include "game_lib/levelAnimations/TestAnimation.h"
#include "runtime/host/Random.h"
#include "zqf/TimeMan.h"
#include "zqf/Util.h"

#include <cmath>

namespace game_lib {

namespace {

double testPhaseLength() {
    return Util::randRange(1, 3);
}

} // namespace

int MapAnimation::RollDieMinMax(int min, int max) {
    // Adding 1 makes `max` reachable: for 2 to 4, a draw of 0.99 gives floor(2.97) + 2 = 4.
    return toInt(std::floor(Random::next() * (max - min + 1))) + min;
}

void MapAnimation::addAnimation(const Ref<Animation>& animation, bool asChild) {
    if (asChild)
        addChild(animation);
    animations.push_back(animation);
}

void MapAnimation::removeAnimation(const Ref<Animation>& animation) {
    animation->removeFromParent();
    std::erase(animations, animation);
}

void MapAnimation::clear() {
    // The list is emptied before the loop, so a `Cleanup` that changes it can't disturb the
    // iteration.
    for (const Ref<Animation>& animation : std::exchange(animations, {}))
        animation->Cleanup();
}

// Through a copy, since the callback may set another, which goes with it.
void MapAnimation::complete() {
    const Callback<> callback = onComplete;
    callback();
    onComplete = {};
}

void MapAnimation::cleanup() {
    playing = false;
    removeChildren();
    clear();
}

TestMapAnimation::TestMapAnimation(std::string_view label) : clip(make<TestAnimation>(label)) {
    addAnimation(clip);
}

void TestMapAnimation::start() {
    MapAnimation::start();
    schedulePlay();
}

void TestMapAnimation::pause() {
    MapAnimation::pause();
    pauseTest();
}

void TestMapAnimation::stop() {
    MapAnimation::stop();
    clip->Stop();
    // Either call may be pending, depending on the phase, so both are cancelled.
    TimeMan::cancelCall(method(this, &TestMapAnimation::startTest));
    TimeMan::cancelCall(method(this, &TestMapAnimation::pauseTest));
}

void TestMapAnimation::startTest() {
    clip->Play();
    schedulePause();
}

void TestMapAnimation::pauseTest() {
    clip->Pause();
    schedulePlay();
}

void TestMapAnimation::schedulePlay() {
    TimeMan::callAfter(method(this, &TestMapAnimation::startTest), testPhaseLength());
}

void TestMapAnimation::schedulePause() {
    TimeMan::callAfter(method(this, &TestMapAnimation::pauseTest), testPhaseLength());
}

} // namespace game_lib
