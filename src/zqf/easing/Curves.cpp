/*
 * Computes easing curves, which map elapsed time to progress. Some methods take a fraction t from
 * 0 to 1, while others take time, begin, change and duration and scale the result themselves.
 * EaseInOutBase joins an easeIn and an easeOut half into one curve, and the wave curves return to
 * their start instead of ending at 1.
 */
#include "zqf/easing/Curves.h"

#include "runtime/core/Numbers.h"

#include <cmath>

namespace zqf {

using runtime::PI;

double Linear::ease(double t) const {
    const double in = easeInFraction;
    const double out = easeOutFraction;
    // Chosen so that the distance covered is 1: speed rises over in, stays level, and falls over
    // out. With both at 0.5 the top speed is 2 and t = 0.5 gives 0.5. The two fractions together
    // must not exceed 1.
    const double topSpeed = 1 / (1 - in / 2 - out / 2);
    if (in > 0 && t < in)
        return topSpeed * t * t / (2 * in);
    if (out > 0 && t > 1 - out) {
        const double braking = t - (1 - out);
        return topSpeed * (1 - in / 2 - out + braking * (2 - braking / out) / 2);
    }
    return topSpeed * (t - in / 2);
}

double Elastic::easeOut(double time, double begin, double change, double duration, double amplitude, double period) {
    if (time == 0)
        return begin;
    const double fraction = time / duration;
    if (fraction == 1)
        return begin + change;
    if (period == 0)
        period = 0.3 * duration;
    double shift = period / 4;
    // Raising a small amplitude to change keeps the asin argument within -1 and 1. A quarter
    // period is the shift for equal values, and it makes the curve start at begin.
    if (amplitude == 0 || amplitude < std::abs(change))
        amplitude = change;
    else
        shift = period / (2 * PI) * std::asin(change / amplitude);
    return amplitude * std::exp2(-10 * fraction) * std::sin((time - shift) * 2 * PI / period) + change + begin;
}

double Bounce::easeOut(double time, double begin, double change, double duration) {
    const double t = time / duration;
    // Neighbouring arcs meet at full change: at t = 4/11 the first gives 7.5625 * 16/121 = 1, and
    // the second gives 0.25 + 0.75 = 1.
    const auto arc = [&](double middle, double apex) {
        return begin + change * (7.5625 * (t - middle) * (t - middle) + apex);
    };
    if (t < 4.0 / 11)
        return arc(0, 0);
    if (t < 8.0 / 11)
        return arc(6.0 / 11, 0.75);
    if (t < 10.0 / 11)
        return arc(9.0 / 11, 0.9375);
    return arc(21.0 / 22, 0.984375);
}

double Wave::ease(double t) const {
    return std::sin(t * PI);
}

double CubeWave::ease(double t) const {
    // Cubing t delays the peak to about t = 0.79.
    return std::sin(t * t * t * PI);
}

double EaseInOutBase::ease(double t) const {
    const double split = easeInFraction;
    // A split of 0 uses easeOut alone, and 1 or more uses easeIn alone, so neither division below
    // is by zero.
    if (split > 0 && (t <= split || split >= 1))
        return split * easeIn(t / split);
    return split + (1 - split) * easeOut((t - split) / (1 - split));
}

double Back::_easeIn(double time, double begin, double change, double duration) const {
    const double x = time / duration;
    // Negative while x is below overshoot / (overshoot + 1), which is the pull back before the
    // start: an overshoot of 1 gives -0.03125 of change at x = 0.25.
    return begin + change * x * x * ((overshoot + 1) * x - overshoot);
}

double Back::_easeOut(double time, double begin, double change, double duration) const {
    const double y = time / duration - 1;
    return begin + change * (y * y * ((overshoot + 1) * y + overshoot) + 1);
}

double Sine::easeIn(double x) const {
    return 1 - std::cos(x * PI / 2);
}

double Sine::easeOut(double x) const {
    return std::sin(x * PI / 2);
}

double Power::easeIn(double x) const {
    return std::pow(x, exponent);
}

double Power::easeOut(double x) const {
    // Mirrors easeIn: with an exponent of 2, x = 0.5 gives 0.75 here and 0.25 there.
    return 1 - std::pow(1 - x, exponent);
}

} // namespace zqf
