/*
 * A sine wave carries the element to and fro about the place where it stood when the shake began.
 * The static map holds the running shakes by element, and onDone() is the one way out of it: it
 * restores the place and removes the entry.
 */
#include "game_lib/effects/Shake.h"

#include "zqf/TimeMan.h"

#include <cmath>

namespace game_lib {

namespace {

constexpr double SWING_TIME = 0.025;

} // namespace

Ref<Shake> Shake::shake(QuelElement* element, double angle, int distance, double time) {
    // The old shake must put the element back first, or the new one would take a displaced point
    // for its resting place.
    if (const auto running = Shaking.find(element); running != Shaking.end())
        running->second->onDone();
    return Shaking[element] = make<Shake>(element, angle, distance, time);
}

void Shake::reset() {
    // onDone() erases its own entry, so the loop takes the first one afresh each time.
    while (!Shaking.empty())
        Shaking.begin()->second->onDone();
}

Shake::Shake(QuelElement* element, double angle, int distance, double time)
    : Obj(element), start(element->position()), amplitude(Point::polar(distance, angle)), Time(time),
      NumShakes(toInt(time / SWING_TIME)) {
    TimeMan::frameListen(method(this, &Shake::onFrameUpdate));
}

void Shake::onDone() {
    if (std::exchange(Done, true))
        return;
    TimeMan::stopFrameListen(method(this, &Shake::onFrameUpdate));
    Obj->setPosition(start);
    Shaking.erase(Obj);
}

void Shake::onFrameUpdate(const UpdateEvent& event) {
    CurrTime += event.UpdateIdealDelta;
    if (CurrTime >= Time)
        return onDone();
    // Each SWING_TIME is half a wave. With the defaults, 0.1 / 0.025 gives 4 of them: the element
    // is 4 units out at 0.0125 seconds and back in the middle at 0.025.
    Obj->setPosition(start + amplitude * std::sin(PI * NumShakes * CurrTime / Time));
}

} // namespace game_lib
