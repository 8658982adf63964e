/*
 * Supplies the ready-made curves and builds the common tweens. The curve objects last for the
 * whole run, and each Easing constant merely points at one. Some factories fix both ends through
 * addProp, which writes the start at once; others use aimAt, which starts from the current value
 * and writes nothing until the next frame. The stepped ones hand lists of values and times to
 * GenericEaserStepProp. A null target throws in all of them.
 */
#include "zqf/easing/GenericEaser.h"

namespace zqf {

namespace {

constexpr Linear LINEAR_CURVE(0, 0);
// Gains speed over the first half of the time, then keeps it to the end.
constexpr Linear ACCEL_CURVE(0.5, 0);
constexpr Linear DEACCEL_CURVE(0, 0.5);
constexpr Linear ACCELDEACCEL_CURVE(0.5, 0.5);
// The argument is the share of time given to the ease-in part: 1 is all ease-in, 0 all ease-out,
// and 0.5 half of each. The exponent stays at its default of 2.
constexpr Power POWERIN_CURVE(1);
constexpr Power POWEROUT_CURVE(0);
constexpr Power POWERINOUT_CURVE(0.5);
constexpr Sine SINE_CURVE(0.5);
constexpr Back BACKIN_CURVE(1);
constexpr Back BACKOUT_CURVE(0);
constexpr Elastic ELASTIC_CURVE{};
constexpr Bounce BOUNCE_CURVE{};
constexpr Wave WAVE_CURVE{};
constexpr CubeWave CUBEWAVE_CURVE{};

// 0.4 seconds become four steps of 0.1.
std::vector<double> fourEqualSteps(double seconds) {
    return std::vector<double>(4, seconds / 4);
}

// With rest 1 and scale 1.1 the swell is 0.1, giving 1.1, 1.025, 1.05 and 1. The last value is the
// rest size, so the target ends as it began.
std::vector<double> bounceValues(double rest, double scale) {
    const double swell = rest * scale - rest;
    return {rest * scale, rest + swell / 4, rest + swell / 2, rest};
}

} // namespace

// These are set up at compile time, so initializers of statics elsewhere can already use them,
// whatever order they run in.
constinit const Easing GenericEaser::LINEAR(&LINEAR_CURVE);
constinit const Easing GenericEaser::ACCEL(&ACCEL_CURVE);
constinit const Easing GenericEaser::DEACCEL(&DEACCEL_CURVE);
constinit const Easing GenericEaser::ACCELDEACCEL(&ACCELDEACCEL_CURVE);
constinit const Easing GenericEaser::POWERIN(&POWERIN_CURVE);
constinit const Easing GenericEaser::POWEROUT(&POWEROUT_CURVE);
constinit const Easing GenericEaser::POWERINOUT(&POWERINOUT_CURVE);
constinit const Easing GenericEaser::SINE(&SINE_CURVE);
// The plain name shares its curve with BACKOUT.
constinit const Easing GenericEaser::BACK(&BACKOUT_CURVE);
constinit const Easing GenericEaser::BACKIN(&BACKIN_CURVE);
constinit const Easing GenericEaser::BACKOUT(&BACKOUT_CURVE);
constinit const Easing GenericEaser::ELASTIC(&ELASTIC_CURVE);
constinit const Easing GenericEaser::BOUNCE(&BOUNCE_CURVE);
constinit const Easing GenericEaser::WAVE(&WAVE_CURVE);
constinit const Easing GenericEaser::CUBEWAVE(&CUBEWAVE_CURVE);

Ref<GenericEaser> GenericEaser::ease(Tweenable* target, double seconds, Easing curve, Callback<> done, bool remove) {
    return make<GenericEaser>(target, seconds, std::move(curve), std::move(done), remove);
}

Ref<GenericEaser> GenericEaser::translateTo(Tweenable* target, double x, double y, double seconds, Easing curve,
                                            Callback<> done, bool remove) {
    // The current position becomes the start, so the first write of x and y does not move the
    // target.
    return translate(target, valueOf(target, "x"), valueOf(target, "y"), x, y, seconds, std::move(curve),
                     std::move(done), remove);
}

Ref<GenericEaser> GenericEaser::translate(Tweenable* target, double fromX, double fromY, double toX, double toY,
                                          double seconds, Easing curve, Callback<> done, bool remove) {
    const auto tween = ease(target, seconds, std::move(curve), std::move(done), remove);
    // The target jumps to the from position at once, before the first frame.
    return tween->addProp("x", fromX, toX)->addProp("y", fromY, toY);
}

Ref<GenericEaser> GenericEaser::fadeIn(Tweenable* target, double seconds, double alpha, Callback<> done) {
    // Alpha drops to 0 immediately, whatever it was before.
    return ease(target, seconds, LINEAR, std::move(done))->addProp("alpha", 0, alpha);
}

Ref<GenericEaser> GenericEaser::fadeOut(Tweenable* target, double seconds, Callback<> done, bool remove) {
    const auto tween = ease(target, seconds, LINEAR, std::move(done), remove);
    // Starts from the present alpha, so a half-faded target does not flash up to full first.
    tween->aimAt("alpha", 0);
    return tween;
}

Ref<GenericEaser> GenericEaser::scaleTo(Tweenable* target, double scaleX, double scaleY, double seconds, Easing curve,
                                        Callback<> done, bool remove) {
    const auto tween = ease(target, seconds, std::move(curve), std::move(done), remove);
    tween->aimAt("scaleX", scaleX);
    tween->aimAt("scaleY", scaleY);
    return tween;
}

Ref<GenericEaser> GenericEaser::rotateTo(Tweenable* target, double degrees, double seconds, Easing curve,
                                         Callback<> done, bool remove) {
    const auto tween = ease(target, seconds, std::move(curve), std::move(done), remove);
    // The angle is taken as a plain number, unlike in addRotation: from 350 to 10 it turns back
    // through 340 degrees.
    tween->aimAt("rotation", degrees);
    return tween;
}

Ref<GenericEaserStepProp> GenericEaser::stepProp(Tweenable* target, std::string_view name, std::vector<double> values,
                                                 std::vector<double> stepSeconds, Easing curve, Callback<> done) {
    return make<GenericEaserStepProp>(target, name, std::move(values), std::move(stepSeconds), std::move(curve),
                                      std::move(done));
}

Ref<GenericEaserStepProp> GenericEaser::scaleBounce(Tweenable* target, double scale, double seconds, Callback<> done) {
    const auto across = bounceValues(valueOf(target, "scaleX"), scale);
    const auto down = bounceValues(valueOf(target, "scaleY"), scale);
    // Adding scaleX restarts the steps, so both axes begin together on the first one. No frame has
    // passed in between, so nothing has moved yet.
    return stepProp(target, "scaleY", down, fourEqualSteps(seconds), LINEAR, std::move(done))
        ->addStepProp("scaleX", across);
}

Ref<GenericEaserStepProp> GenericEaser::wiggle(Tweenable* target, double degrees, double seconds, Callback<> done) {
    const double rest = valueOf(target, "rotation");
    // From a rest of 0 with 12 degrees, the aims are 12, -6, 3 and 0: a swing that dies away and
    // ends where it began.
    return stepProp(target, "rotation", {rest + degrees, rest - degrees / 2, rest + degrees / 4, rest},
                    fourEqualSteps(seconds), ACCELDEACCEL, std::move(done));
}

} // namespace zqf
