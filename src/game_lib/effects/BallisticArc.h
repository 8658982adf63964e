// The path of something thrown: a parabola that reaches its end after a fixed time.
#pragma once

#include "game_lib/Prelude.h"

#include <algorithm>

namespace game_lib {

class BallisticArc {
public:
    static constexpr double ARC_TIME = 0.6;
    static constexpr double GRAVITY = 2290;
    static constexpr double SPIN_RATE = 2160; // degrees a second

    BallisticArc(Point start, Point dest)
        : start(start), dest(dest), Velocity((dest.y - start.y - GRAVITY * ARC_TIME * ARC_TIME) / ARC_TIME) {}

    void advance(double seconds) { CurrTime = std::min(CurrTime + seconds, ARC_TIME); }
    double progress() const { return CurrTime / ARC_TIME; }
    bool hasArrived() const { return CurrTime >= ARC_TIME; }
    double blend(double from, double to) const { return from + (to - from) * progress(); }
    Point position() const {
        return {blend(start.x, dest.x), start.y + Velocity * CurrTime + GRAVITY * CurrTime * CurrTime};
    }

private:
    Point start;
    Point dest;
    double Velocity;
    double CurrTime = 0;
};

} // namespace game_lib
