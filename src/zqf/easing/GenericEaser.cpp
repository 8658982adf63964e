/*
 * Moves numeric properties of a target along a curve, driven by the frame clock. A tween on the
 * clock is represented there by a Run, which holds strong references, while the tween itself keeps
 * only weak ones to its target and its Run. Each step adds time and writes the properties, until
 * stop writes the final values and calls ended. The stepped kind overrides ended to aim at its
 * next values and restart. A listener must be removed under the same realPass it was added with.
 */
#include "zqf/easing/GenericEaser.h"

#include "zqf/TimeMan.h"
#include "zqf/Util.h"

#include <cmath>
#include <fmt/format.h>

namespace zqf {

// What the frame clock holds of a running tween. Since only the clock owns it, a tween that the clock has dropped
// pins nothing, and cannot keep its own holder alive.
class GenericEaser::Run : public Object {
public:
    explicit Run(GenericEaser& owner) : tween(&owner), target(owner.target), doneTarget(owner.onDone.target()) {}

    void step(UpdateEvent& event) { tween->step(event); }

private:
    Ref<GenericEaser> tween;
    Ref<Tweenable> target;
    Ref<Object> doneTarget;
};

GenericEaser::GenericEaser(Tweenable* target, double seconds, Easing curve, Callback<> done, bool remove, bool realPass)
    : Time(seconds), Remove(remove), target(target), curve(std::move(curve)), onDone(std::move(done)),
      realPass(realPass) {
    if (!target)
        throw Error("Passed null object into easer");
    // The tween is on the clock before it has properties; addProp and aimAt supply them
    // afterwards.
    listen();
}

Ref<GenericEaser> GenericEaser::addProp(std::string_view name, double start, double end) {
    // An unknown name throws here, before anything is written.
    setRange(name, start, end);
    findProperty(target, name).set(*target, start);
    return this;
}

Ref<GenericEaser> GenericEaser::addRotation(double from, double to) {
    // The end is kept as start plus a difference, not as `to` itself, because step interpolates
    // plainly between the two numbers.
    const double start = Util::normalizeAngle(from);
    return addProp("rotation", start, start + Util::angleBetween(to, start));
}

// Leaving the clock comes first and ended last, because ended may put the tween back on the clock
// for another step. If the target is gone, only ended is left to do.
void GenericEaser::stop() {
    stopListening();
    if (target) {
        // The curve is not consulted here, so each property lands exactly on its stored value.
        for (const Property& property : properties)
            property.access.set(*target, Reset ? property.start : property.end);
        if (Remove)
            target->removeFromParent();
    }
    ended();
}

// Ignores Remove. With callDone it goes through ended, so a stepped tween moves on to its next
// step.
void GenericEaser::terminate(bool callDone) {
    stopListening();
    if (callDone)
        ended();
}

void GenericEaser::restart() {
    elapsed = 0;
    listen();
}

// Starts over from the old end, not from the present position: a linear run from 0 to 10 that has
// reached 5 continues near 10 and goes down to 0.
void GenericEaser::reverse() {
    for (Property& property : properties)
        std::swap(property.start, property.end);
    restart();
}

void GenericEaser::pause() {
    if (isUnfinished())
        stopListening();
}

// The elapsed time was kept, so the move continues where it paused. A finished tween is left
// alone, as its next step would call the done function again.
void GenericEaser::resume() {
    if (isUnfinished())
        listen();
}

void GenericEaser::setTimemanRealtime(bool on) {
    const bool changesPass = elapsed <= Time || Repeat;
    // Removal must still see the old realPass, and listen the new one.
    if (changesPass)
        stopListening();
    realPass = on;
    if (changesPass)
        listen();
}

void GenericEaser::callDone() const {
    onDone();
}

void GenericEaser::setRange(std::string_view name, double start, double end) {
    const Property added{findProperty(target, name), start, end};
    // The setter identifies a property, so a new range replaces the earlier one instead of both
    // writing in each frame.
    std::erase_if(properties, [&](const Property& property) { return property.access.set == added.access.set; });
    properties.push_back(added);
}

void GenericEaser::aimAt(std::string_view name, double end) {
    if (target)
        setRange(name, valueOf(target, name), end);
}

TweenProperty GenericEaser::findProperty(Tweenable* target, std::string_view name) {
    if (!target)
        throw Error("Passed null object into easer");
    const TweenProperty property = target->tweenProperty(name);
    if (!property)
        throw Error(fmt::format("{} has no property {} to tween; add it to tweenProperty", target->className(), name));
    return property;
}

double GenericEaser::valueOf(Tweenable* target, std::string_view name) {
    const TweenProperty property = findProperty(target, name);
    return property.get(*target);
}

void GenericEaser::listen() {
    // The local reference keeps a new Run alive until the clock has it, since `run` is weak.
    const Ref<Run> current = run ? Ref<Run>(run) : make<Run>(*this);
    run = current;
    TimeMan::frameListen(method(current, &Run::step), realPass);
}

void GenericEaser::stopListening() {
    if (run)
        TimeMan::stopFrameListen(method(run, &Run::step), realPass);
}

void GenericEaser::step(const UpdateEvent& event) {
    Tweenable* moved = target;
    if (!moved || !moved->isOnStage())
        return stop();
    elapsed += ActualTime ? event.UpdateActualDelta : event.UpdateIdealDelta;
    if (elapsed >= Time) {
        // A length of zero ends even a repeating tween, which also keeps zero out of fmod and the
        // division below.
        if (!Repeat || Time <= 0)
            return stop();
        // Carries the excess into the next round: with Time 0.3, an elapsed 0.31 becomes 0.01.
        elapsed = std::fmod(elapsed, Time);
    }
    const double progress = curve.ease(elapsed / Time);
    for (const Property& property : properties)
        property.access.set(*moved, property.start + (property.end - property.start) * progress);
}

GenericEaserStepProp::GenericEaserStepProp(Tweenable* target, std::string_view name, std::vector<double> values,
                                           std::vector<double> stepSeconds, Easing curve, Callback<> onComplete,
                                           bool removeAfterLastStep, bool realPass)
    : GenericEaser(target, 0, std::move(curve), std::move(onComplete), false, realPass),
      RemoveAfterLastStep(removeAfterLastStep), stepTimes(std::move(stepSeconds)) {
    // No restart here, because startNextStep follows and would otherwise skip the first step. The
    // base was given a length of 0, which startNextStep replaces.
    addStepProp(name, std::move(values), false);
    startNextStep();
}

Ref<GenericEaserStepProp> GenericEaserStepProp::addStepProp(std::string_view name, std::vector<double> values,
                                                            bool restartNow) {
    if (name.empty() || values.empty())
        return this;
    tracks.push_back({std::string(name), std::move(values)});
    if (restartNow) {
        // Sends all tracks back to the first step, so that the new one runs level with the others.
        nextStep = 0;
        startNextStep();
    }
    return this;
}

Ref<GenericEaser> GenericEaserStepProp::addProp(std::string_view name, double first, double second) {
    std::vector<double> values;
    // Three steps give first, second, first. Unlike the base version, this writes no start value.
    for (size_t index = 0; index < stepTimes.size(); ++index)
        values.push_back(index % 2 == 0 ? first : second);
    return addStepProp(name, std::move(values));
}

void GenericEaserStepProp::startNextStep() {
    if (nextStep >= stepTimes.size()) {
        // Called without callDone, since that would go through ended and come straight back here.
        terminate();
        callDone();
        if (RemoveAfterLastStep && object())
            object()->removeFromParent();
        return;
    }
    Time = stepTimes[nextStep];
    // Each step runs from wherever the property is now to the listed value.
    for (const Track& track : tracks)
        if (nextStep < track.values.size())
            aimAt(track.name, track.values[nextStep]);
    restart();
    ++nextStep;
}

} // namespace zqf
