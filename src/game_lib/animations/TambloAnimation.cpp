/*
 * Converts the poses of a motion into changes from frame to frame and replays them on containers.
 * A `TambloAnimationDef` computes the changes once; `TambloAnimation` pairs it with containers,
 * and the timer set by `start` calls `step`, which applies the same frame index to every track
 * until `endPass` repeats or ends the run. Since position, rotation and skew are added up, a
 * further pass goes on from where the last one left the container.
 */
#include "game_lib/animations/TambloAnimation.h"

#include "quelmar/QuelElementContainer.h"
#include "runtime/display/Clip.h"
#include "zqf/TimeMan.h"

#include <fmt/format.h>

namespace game_lib {

namespace {

// Going from x 10 to x 14 gives a PositionX of 4, while a scale of 1.5 stays 1.5. Rotation is
// converted to degrees and skew to radians, the units `applyFrame` passes on.
TambloAnimationFrame frameBetween(const MotionPose& before, const MotionPose& pose) {
    return {
        .Rotation = toDegrees(pose.rotation - before.rotation),
        .ScaleX = pose.scaleX,
        .ScaleY = pose.scaleY,
        .PositionX = pose.x - before.x,
        .PositionY = pose.y - before.y,
        .SkewX = toRadians(pose.skewX - before.skewX),
        .SkewY = toRadians(pose.skewY - before.skewY),
        .Alpha = pose.alpha.value_or(TambloAnimationFrame::KEEP_ALPHA),
    };
}

void applyFrame(const TambloAnimationFrame& frame, QuelElement& element) {
    element.setScale(frame.ScaleX, frame.ScaleY);
    element.setRotation(element.rotation() + frame.Rotation);
    element.setPosition(element.x() + frame.PositionX, element.y() + frame.PositionY);
    element.setSkewX(element.skewX() + frame.SkewX);
    element.setSkewY(element.skewY() + frame.SkewY);
    if (frame.Alpha != TambloAnimationFrame::KEEP_ALPHA)
        element.alpha = frame.Alpha;
}

} // namespace

TambloAnimationDef::TambloAnimationDef(const Ref<Clip>& clip, std::string_view motionName) {
    const Motion* motion = clip->motion(motionName);
    if (!motion)
        throw Error(fmt::format("Couldn't find animation {} on movieclip {}", motionName, clip->libraryName()));
    // The first pose is compared with itself, so its changes are 0 and just its scale and alpha
    // take effect.
    for (size_t i = 0; i < motion->size(); ++i)
        _frames.push_back(frameBetween((*motion)[i == 0 ? 0 : i - 1], (*motion)[i]));
}

const TambloAnimationFrame* TambloAnimationDef::getFrameInfo(int index) const {
    return index >= 0 && index < frames() ? &_frames[index] : nullptr;
}

void TambloAnimation::addAnimation(const Ref<QuelElementContainer>& container, const Ref<TambloAnimationDef>& def) {
    if (!container)
        throw Error("QuelElementContainer is null.");
    if (!def)
        throw Error("TambloAnimationDef is null.");
    tracks.push_back({container, def});
    // A pass lasts as long as the longest motion. With 10 and 24 frames it has 24 steps, and the
    // shorter track stands still from index 10 on.
    _numFrames = std::max(_numFrames, def->frames());
}

void TambloAnimation::start() {
    TimeMan::callAfter(method(this, &TambloAnimation::step), FRAME_TIME, TimeMan::FOREVER);
}

void TambloAnimation::cleanup() {
    tracks.clear();
    onLoop = {};
    onComplete = {};
}

void TambloAnimation::step() {
    for (const auto& [container, def] : tracks) {
        const TambloAnimationFrame* frame = def->getFrameInfo(_frameIndex);
        if (!frame)
            trace(fmt::format("a motion has no frame {}", _frameIndex));
        else if (container)
            applyFrame(*frame, *container);
    }
    if (++_frameIndex >= _numFrames)
        endPass();
}

// With `loops` at 2, the first pass leaves 1 and starts over, and the second leaves 0 and ends. A
// negative number is not counted down, so it goes on repeating.
void TambloAnimation::endPass() {
    if (loops > 0)
        --loops;
    if (loops != 0) {
        // If this callback calls `stopLooping`, the pass about to start is the last.
        onLoop();
        _frameIndex = 0;
        return;
    }
    if (onComplete)
        TimeMan::callAfterNextFrame(std::exchange(onComplete, {}));
    TimeMan::cancelCall(method(this, &TambloAnimation::step));
}

} // namespace game_lib
