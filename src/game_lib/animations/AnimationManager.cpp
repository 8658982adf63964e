/*
 * Steps the playing animations from the frame clock, in groups that share a frame time. Each
 * update adds the measured time to every group, advances the groups that have gathered a full
 * frame, and then runs the completions that are waiting. The single instance starts listening to
 * the clock when it is first asked for.
 */
#include "game_lib/animations/AnimationManager.h"

#include "game_lib/animations/Animation.h"
#include "zqf/TimeMan.h"
#include "zqf/Util.h"
#include "zqf/console/Console.h"

#include <cmath>
#include <fmt/format.h>

namespace game_lib {

namespace {

// A copy, so that callbacks may change the list while it is walked.
std::vector<Ref<Animation>> lastFirst(const std::vector<Ref<Animation>>& list) {
    // The latest registered goes first. An animation taken off the list during the walk is still
    // visited, but advanceFrame returns at once when it is not playing.
    return {list.rbegin(), list.rend()};
}

// A callback that fails is reported, and the others go on: were the failure to leave the step, the frame clock would
// stop calling it, and no animation would move again.
template <class Step>
void guarded(const Ref<Animation>& animation, Step step) {
    try {
        step(*animation);
    } catch (const std::exception& error) {
        TimeMan::onCaughtError(describe(error));
        Console::error("Error in animation " + animation->toString() + ":", error);
    }
}

} // namespace

AnimationManager& AnimationManager::instance() {
    static const Ref<AnimationManager> manager = make<AnimationManager>();
    return *manager;
}

AnimationManager::AnimationManager() {
    TimeMan::frameListen(method(this, &AnimationManager::update), true);
}

void AnimationManager::registerAnimation(const Ref<Animation>& animation) {
    // A frame time seen for the first time gets a new group. A later arrival joins the time
    // already gathered, so its first step can come sooner than a full frame.
    animations[animation->getFrameRate()].animations.push_back(animation);
}

void AnimationManager::unRegisterAnimation(const Ref<Animation>& animation) {
    const auto complain = [&](std::string_view reason) {
        Console::info(fmt::format("Attempted to remove animation {} but {} at framerate {}", animation->toString(),
                                  reason, animation->getFrameRate()));
    };
    // Emptied groups stay in the map, so the first complaint means that nothing was ever
    // registered at this frame time.
    const auto bucket = animations.find(animation->getFrameRate());
    if (bucket == animations.end())
        complain("there are no animations");
    else if (Util::arrayRemove(bucket->second.animations, animation) < 0)
        complain("it was not registered");
}

void AnimationManager::removeFromCompletion(const Ref<Animation>& animation) {
    Util::arrayRemove(completingAnimations, animation);
}

void AnimationManager::clearAllAnimations() {
    for (auto& [frameTime, bucket] : animations)
        bucket.animations.clear();
    completingAnimations.clear();
}

void AnimationManager::update(const UpdateEvent& event) {
    // The time of a skipped update is not added, so the animations do not jump ahead on resuming.
    if (paused || TimeMan::isPaused())
        return;
    // A callback may register an animation at a new frame time during this loop; inserting into a
    // std::map leaves its iterators valid.
    for (auto& [frameTime, bucket] : animations) {
        bucket.elapsed += event.UpdateActualDelta;
        if (bucket.elapsed < frameTime)
            continue;
        // A late update moves one frame, not several: at a frame time of 0.04167, a gathered 0.1
        // advances once and keeps about 0.01666, dropping the other whole frame.
        bucket.elapsed = std::fmod(bucket.elapsed, frameTime);
        for (const auto& animation : lastFirst(bucket.animations))
            guarded(animation, [](Animation& each) { each.advanceFrame(); });
    }
    for (const auto& animation : lastFirst(completingAnimations))
        guarded(animation, [](Animation& each) { each.Complete(); });
    completingAnimations.clear();
}

} // namespace game_lib
