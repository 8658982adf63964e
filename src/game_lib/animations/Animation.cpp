/*
 * Runs a timeline whose poses are held by its elements. Play and Pause put the animation on and
 * off the manager's list, and the manager calls advanceFrame, which moves the counter, poses the
 * elements and then runs the callbacks due on that frame. A run that reaches its end leaves the
 * list at once, but its completion handler waits for the manager's completion pass.
 */
#include "game_lib/animations/Animation.h"

#include "game_lib/animations/AnimationManager.h"
#include "zqf/console/Console.h"

#include <algorithm>

namespace game_lib {

void Animation::Play(Completion<> onStarted) {
    if (_playing)
        return;
    _playing = true;
    AnimationManager::instance().registerAnimation(this);
    onStarted();
}

void Animation::Pause() {
    // The exchange makes a repeated Pause do nothing, so the manager is not asked to remove the
    // same animation twice.
    if (std::exchange(_playing, false))
        AnimationManager::instance().unRegisterAnimation(this);
}

void Animation::Stop() {
    Pause();
    Complete();
}

void Animation::Complete() {
    _onComplete.finish();
    // One handler serves one completion: a later run needs a new SetOnComplete.
    _onComplete = {};
}

void Animation::Cleanup() {
    Pause();
    removeChildren();
    _animationElements.clear();
    _frameCallbacks.clear();
    // The handler is dropped here without being finished, unlike in Stop.
    _onComplete = {};
    // An animation that has just ended may still be waiting in the completion list, which also
    // holds a reference to it.
    AnimationManager::instance().removeFromCompletion(this);
}

void Animation::Reset() {
    // While playing, this shows frame 1 at once. While paused, advanceFrame returns early, so just
    // the counter changes and the pose on screen stays.
    _currentFrame = 0;
    advanceFrame();
}

void Animation::Finalize() {
    _finalized = true;
    for (const auto& element : _animationElements) {
        if (!element->isInitialized())
            Console::error(toString() + "could not find element with instance name " + element->getInstanceName() +
                           ".");
        // Posed directly, because advanceFrame does nothing unless playing. The counter does not
        // move and no frame callback runs.
        element->goToFrame(1);
    }
}

void Animation::SetFramesPerSecond(int fps) {
    const double frameTime = 1.0 / fps;
    if (frameTime == _frameRate)
        return;
    // The manager files animations by frame time, so the removal must come while _frameRate still
    // has the old value, and the registration after it has the new one.
    if (_playing)
        AnimationManager::instance().unRegisterAnimation(this);
    _frameRate = frameTime;
    if (_playing)
        AnimationManager::instance().registerAnimation(this);
}

void Animation::CallFunctionAtFrame(const Callback<>& callback, int frame) {
    _frameCallbacks[frame].push_back(callback);
}

bool Animation::RemoveCallbackAtFrame(const Callback<>& callback, int frame) {
    auto& callbacks = _frameCallbacks[frame];
    // When a callback was added twice for a frame, one call removes just the first entry.
    const auto found = std::find(callbacks.begin(), callbacks.end(), callback);
    if (found == callbacks.end())
        return false;
    callbacks.erase(found);
    return true;
}

Ref<QuelImage> Animation::getImageForElement(std::string_view instanceName) const {
    for (const auto& element : _animationElements)
        if (element->isInitialized() && element->getInstanceName() == instanceName)
            return element->getElement().as<QuelImage>();
    return nullptr;
}

void Animation::advanceFrame() {
    if (!_playing)
        return;
    if (++_currentFrame >= _numFrames) {
        if (!_loop) {
            Pause();
            return AnimationManager::instance().completeOnNextFrame(this);
        }
        // With 5 frames, stepping on from 4 gives 5, and 5 % 5 + 1 = 1. The max keeps the modulo
        // from dividing by zero when no frame count is set.
        _currentFrame = _currentFrame % std::max(_numFrames, 1) + 1;
    }
    for (const auto& element : _animationElements)
        element->goToFrame(_currentFrame);
    // A copy, since a callback may clean the animation up.
    if (const auto due = _frameCallbacks.find(_currentFrame); due != _frameCallbacks.end())
        for (const Callback<>& callback : std::vector(due->second))
            callback();
}

std::string Animation::toString() const {
    return "[" + className() + " " + name + "]";
}

void Animation::addElementImages() {
    for (const auto& element : _animationElements)
        if (element->isInitialized())
            addChild(element->getElement());
}

} // namespace game_lib
