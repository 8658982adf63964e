// Moves an element along a quadratic or cubic curve, in game time. It starts at once and needs no owner.
#pragma once

#include "game_lib/Prelude.h"
#include "zqf/easing/Curves.h"

namespace zqf {
class UpdateEvent;
}

namespace game_lib {

// Unlike a tween, it goes on when its element has left the stage.
class BezierTranslate : public Object {
public:
    // Without `d` the curve is quadratic and ends at `c`. A directional move mirrors the element while it goes right.
    BezierTranslate(Tweenable* element, Point a, Point b, Point c, std::optional<Point> d = {}, double duration = 1,
                    Easing easer = {}, Completion<> onDone = {}, bool directional = false);

    // May be replaced on the way.
    Ref<Tweenable> _dispObj;

    // Leaves the element where it is, and does not call back.
    void stop();
    void resume();

private:
    void tick(const UpdateEvent& event);
    void moveTo(Point point);
    void setProperty(std::string_view name, double value);

    std::vector<Point> _points;
    double _curTime = 0;
    double _duration;
    Easing _easer;
    Completion<> _onDone;
    bool _directional;
};

} // namespace game_lib
