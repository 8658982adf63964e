/*
 * Moves an element along its curve on each frame, by adding up game time and easing the share that
 * has passed. Stopping only ends the listening, so resuming goes on from the same time.
 */
#include "game_lib/effects/BezierTranslate.h"

#include "zqf/TimeMan.h"
#include "zqf/Util.h"

namespace game_lib {

BezierTranslate::BezierTranslate(Tweenable* element, Point a, Point b, Point c, std::optional<Point> d, double duration,
                                 Easing easer, Completion<> onDone, bool directional)
    : _dispObj(element), _points{a, b, c}, _duration(duration), _easer(std::move(easer)), _onDone(std::move(onDone)),
      _directional(directional) {
    if (d)
        _points.push_back(*d);
    // The element jumps to the start at once instead of waiting for the first frame.
    moveTo(a);
    resume();
}

void BezierTranslate::stop() {
    TimeMan::stopFrameListen(method(this, &BezierTranslate::tick));
}

void BezierTranslate::resume() {
    TimeMan::frameListen(method(this, &BezierTranslate::tick));
}

void BezierTranslate::tick(const UpdateEvent& event) {
    _curTime += event.UpdateIdealDelta;
    if (_curTime >= _duration) {
        // The last point is set exactly, whatever the easing or a long frame would give. Listening
        // ends before the callback runs.
        moveTo(_points.back());
        stop();
        return _onDone.finish();
    }
    const double u = _easer.ease(_curTime / _duration);
    const Point point = _points.size() == 4 ? Util::bezier4(_points[0], _points[1], _points[2], _points[3], u)
                                            : Util::bezier3(_points[0], _points[1], _points[2], u);
    // The direction comes from comparing with the old x, so this must precede the move.
    if (_directional)
        setProperty("scaleX", point.x > _dispObj->tweenProperty("x").get(*_dispObj) ? -1 : 1);
    moveTo(point);
}

void BezierTranslate::moveTo(Point point) {
    setProperty("x", point.x);
    setProperty("y", point.y);
}

void BezierTranslate::setProperty(std::string_view name, double value) {
    _dispObj->tweenProperty(name).set(*_dispObj, value);
}

} // namespace game_lib
