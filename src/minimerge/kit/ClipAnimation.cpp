/*
 * Drives a clip frame by frame from TimerManager instead of letting it play itself. Selecting a
 * sequence copies it, resets the loop count and starts the timer; tick then moves through show,
 * which updates the clip and runs frame scripts. When the passes are used up, endSequence selects
 * the next sequence or announces completion.
 */
#include "minimerge/kit/ClipAnimation.h"

#include "minimerge/kit/FrameDispatchers.h"
#include "runtime/core/Timer.h"

namespace minimerge {

ClipAnimation::ClipAnimation(Clip* mc, int frameRate) : frameRate_(std::max(frameRate, 1)) {
    setClip(mc);
}

void ClipAnimation::setClip(Clip* mc) {
    if (!mc)
        return;
    clip = mc;
    addChild(clip);
    const auto& labels = clip->labels();
    // A sequence ends just before the next label: labels at 1 and 10 in a clip of 20 frames give 1
    // to 9 and 10 to 20.
    for (size_t i = 0; i < labels.size(); ++i)
        addSequence({labels[i].name, labels[i].frame, i + 1 < labels.size() ? labels[i + 1].frame - 1 : totalFrames()});
    addSequence({"all", 1, totalFrames()});
    setCurrentSequence("all");
}

void ClipAnimation::setCurrentSequence(const std::string& name) {
    if (!sequences.contains(name))
        throw Error(fmt::format("no sequence {}: call addSequence first", name));
    sequence = sequences[name];
    loopCount = 0;
    loops = sequence.loops;
    playFromFrame(playMode() == PlayMode::FORWARD ? sequence.startFrame : sequence.endFrame);
}

void ClipAnimation::play() {
    playing = true;
    TimerManager::instance().add(method(this, &ClipAnimation::tick), 1000 / frameRate_);
}

void ClipAnimation::stop() {
    playing = false;
    loopCount = 0;
    TimerManager::instance().remove(method(this, &ClipAnimation::tick));
}

void ClipAnimation::playFromFrame(const Frame& frame) {
    goTo(frame);
    play();
}

void ClipAnimation::stopOnFrame(const Frame& frame) {
    goTo(frame);
    stop();
}

void ClipAnimation::addEachFrameScript(const Callback<>& script) {
    for (int frame = 1; frame <= totalFrames(); ++frame)
        setFrameScript(frame, script);
}

void ClipAnimation::setFrameRate(int rate) {
    if (rate <= 0)
        return;
    frameRate_ = rate;
    if (playing) {
        // Adding a callback that is already enrolled changes nothing, so the old one must go
        // before play can set the new interval. Calling stop here would also reset the loop count.
        TimerManager::instance().remove(method(this, &ClipAnimation::tick));
        play();
    }
}

int ClipAnimation::numberOf(const Frame& frame) const {
    if (frame.label.empty())
        return frame.number;
    // A label that reads as a number, such as "12", is taken as that frame before the clip's
    // labels are searched.
    if (!std::isnan(toNumber(frame.label)))
        return toInt(toNumber(frame.label));
    for (const FrameLabel& label : clip->labels())
        if (label.name == frame.label)
            return label.frame;
    throw Error(fmt::format("clip {} has no label {}", clip->libraryName(), frame.label));
}

void ClipAnimation::goTo(const Frame& frame) {
    const int number = numberOf(frame);
    show(clip->hasLabel(frame.label) ? number : std::max(sequence.startFrame, std::min(number, sequence.endFrame)));
}

void ClipAnimation::show(int frame) {
    // Set before the event, so that UPDATE listeners read the new number while the clip still
    // shows the old frame.
    frame_ = frame;
    dispatchEvent(UPDATE);
    clip->gotoAndStop(frame);
    if (frameScripts.contains(frame))
        frameScripts[frame]();
}

void ClipAnimation::tick() {
    const bool forward = playMode() == PlayMode::FORWARD;
    if (forward ? frame_ < sequence.endFrame : frame_ > sequence.startFrame)
        return show(frame_ + (forward ? 1 : -1));
    // The first finished pass makes the count 1, so a loops value of 0 or less is not matched and
    // the sequence starts over.
    if (++loopCount != loops)
        return show(forward ? sequence.startFrame : sequence.endFrame);
    // Must come before endSequence, which may start the next sequence at once; stopping afterwards
    // would remove its timer.
    stop();
    endSequence();
}

void ClipAnimation::endSequence() {
    if (!sequence.nextSequence) {
        dispatchEvent(Event::COMPLETE);
        return;
    }
    const Callback<> goOn = closure(this, [this, next = *sequence.nextSequence] { setCurrentSequence(next); });
    if (sequence.nextSequenceDelay > 0)
        Timer::once(sequence.nextSequenceDelay, goOn);
    else
        goOn();
}

} // namespace minimerge
