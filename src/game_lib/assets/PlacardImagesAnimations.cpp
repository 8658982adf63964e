/*
 * Moves placards and the star by tweens and timers, which run on after each method has returned.
 * Small helpers grow, pop, float and fade an element, and the public methods chain them, either
 * through a tween's completion or through a delay counted from the call. The durations therefore
 * depend on one another, and changing one can make two steps overlap or leave a gap. The closures
 * hold references to their elements, which keeps these alive until the last step.
 */
#include "game_lib/assets/PlacardImages.h"
#include "game_lib/effects/BezierTranslate.h"
#include "zqf/AppBase.h"
#include "zqf/TimeMan.h"
#include "zqf/easing/GenericEaser.h"

namespace game_lib {

namespace {

// The y axis points down, so RAISED lies 20 and STAR_START 40 above CENTER.
constexpr Point CENTER{512, 384};
constexpr Point RAISED{512, 364};
constexpr Point STAR_START{512, 344};
constexpr double POP_TIME = 0.2;
constexpr double STAR_FLIGHT_TIME = 0.5;

template <class Action>
void after(double seconds, Action action) {
    TimeMan::callAfter(closure(std::move(action)), seconds);
}

Ref<GenericEaser> addScale(const Ref<GenericEaser>& tween, double from, double to) {
    return tween->addProp("scaleX", from, to)->addProp("scaleY", from, to);
}

// Returns the running tween, so that a caller such as `popTo` can add more properties to the same
// movement.
Ref<GenericEaser> growIn(QuelElement* element, double seconds, Callback<> done = {}) {
    return addScale(GenericEaser::ease(element, seconds, GenericEaser::LINEAR, done), 0, 1)->addProp("alpha", 0, 1);
}

// Starts from wherever the placard is now, so its position must be set before the call.
void popTo(QuelElement* placard, Point target, Callback<> done) {
    growIn(placard, POP_TIME, done)->addProp("x", placard->x(), target.x)->addProp("y", placard->y(), target.y);
}

void fadeOutAfter(const Ref<QuelElement>& placard, double delay, double seconds) {
    // The closing `true` has the placard taken out of its parent after the fade.
    after(delay, [placard, seconds] { GenericEaser::fadeOut(placard, seconds, {}, true); });
}

// The fade runs beside the rise, not after it. Its delay plus 0.3 seconds decides when the placard
// is gone, even if the rise would last longer.
void floatAway(const Ref<QuelElement>& placard, double distance, double seconds, double fadeDelay) {
    GenericEaser::ease(placard, seconds)->addProp("y", placard->y(), placard->y() - distance);
    fadeOutAfter(placard, fadeDelay, 0.3);
}

void landStar(const Ref<QuelElement>& star, const Completion<>& onDone) {
    const auto bounce = [star, onDone] {
        GenericEaser::scaleBounce(star, 1.5, 0.3, method(star, &QuelElement::removeFromParent));
        // `onDone` has its own timer, started with the bounce, and does not wait for the star's
        // removal.
        after(0.25, [onDone] { onDone(); });
    };
    GenericEaser::stepProp(star, "rotation", {25, -15, 10, 0}, {0.07, 0.05, 0.04, 0.04}, GenericEaser::LINEAR,
                           closure(bounce));
}

void flyStar(const Ref<QuelElement>& star, Point target, const Completion<>& onDone) {
    const auto shrink = [star](double scale, Callback<> done = {}) {
        GenericEaser::scaleTo(star, scale, scale, STAR_FLIGHT_TIME / 2, GenericEaser::POWERIN, done);
    };
    // Two shrinking steps of half the flight time each, to 5/6 and then to 0.33, end together with
    // the flight.
    shrink(5.0 / 6, closure([shrink] { shrink(0.33); }));
    // Halfway across and 50 above the target: from (512, 344) to (900, 100) it is (706, 50). It
    // serves as both control points, so the star arrives from above.
    const Point control{(star->x() + target.x) / 2, target.y - 50};
    make<BezierTranslate>(star, star->position(), control, control, target, STAR_FLIGHT_TIME, GenericEaser::LINEAR,
                          closure([star, onDone] { landStar(star, onDone); }));
}

} // namespace

void PlacardImages::runStarPlacardAnimation(const Ref<QuelElement>& placard, const Ref<QuelElement>& star,
                                            double targetX, double targetY, Completion<> onDone) {
    star->setPosition(STAR_START);
    // Hidden at first, since the star is on the layer for 0.3 seconds before it grows in.
    star->alpha = 0;
    star->interactive = false;
    effectsLayer()->addChild(star);
    if (placard) {
        placard->setPosition(CENTER);
        placard->interactive = false;
        showFlyUpFade(effectsLayer()->addChild(placard));
    }
    after(0.3, [star] { growIn(star, POP_TIME); });
    // 0.5 is the 0.3 second wait plus POP_TIME, so the flight starts as the star reaches full
    // size. Flight and wobble take 0.5 and 0.2 seconds, and `onDone` comes 0.25 later, about 1.45
    // seconds after the call.
    after(0.5, [star, target = Point{targetX, targetY}, onDone] { flyStar(star, target, onDone); });
}

void PlacardImages::flyInFloatUpFadeOut(const Ref<QuelElement>& placard, double offsetX) {
    // Rise and fade end together here, 0.2 + 0.3 = 0.5 seconds after the pop.
    popTo(placard, {CENTER.x + offsetX, CENTER.y}, closure([placard] { floatAway(placard, 80, 0.5, 0.2); }));
}

void PlacardImages::fadeInFlyOut(const Ref<QuelElement>& placard, double delay) {
    GenericEaser::ease(placard, 0.5)->addProp("alpha", 0, 1);
    // The delay counts from the call, not from the end of the fade in: by default the placard
    // stands for 0.3 seconds.
    after(delay, [placard] { addScale(GenericEaser::ease(placard, 0.6), 1, 0)->addProp("alpha", 1, 0); });
}

void PlacardImages::slideInOut(const Ref<QuelImage>& placard, double slideInTime, double delay) {
    constexpr double SCALE = 0.75;
    const double width = placard->texture()->Width();
    addScale(GenericEaser::ease(placard, slideInTime, GenericEaser::DEACCEL), 0, SCALE);
    GenericEaser::ease(placard, slideInTime, GenericEaser::ACCELDEACCEL)
        ->addProp("x", AppBase::VisibleOffset - width, CENTER.x);
    // The delay also includes the slide in, so it should exceed `slideInTime`; otherwise two
    // tweens drive x at once. By default the placard rests for half a second.
    after(delay, [placard, slideInTime, width] {
        GenericEaser::scaleTo(placard, 0, 0, slideInTime, GenericEaser::ACCEL);
        GenericEaser::ease(placard, 1, GenericEaser::ACCELDEACCEL, {}, true)
            ->addProp("x", placard->x(), AppBase::VisibleOffset + AppBase::VisibleWidth + width);
    });
}

void PlacardImages::showFlyUpFade(const Ref<QuelElement>& placard) {
    // The pop, a rest of 0.5 seconds, and a fade from 0.4 to 0.7 seconds into the rise: the
    // placard is gone after about 1.4 seconds.
    popTo(placard, RAISED, closure([placard] { after(0.5, [placard] { floatAway(placard, 180, 1, 0.4); }); }));
}

void PlacardImages::flyInFadeOut(const Ref<QuelElement>& placard, double delay) {
    growIn(placard, 0.6);
    fadeOutAfter(placard, delay, 0.2);
}

void PlacardImages::bounceInFadeOut(const Ref<QuelElement>& placard, double delay) {
    const std::vector<double> scales{1.8, 0.8, 1.1, 1};
    placard->setPosition(CENTER);
    // The steps name only the scales to reach, so the start is set here. They take 0.4 seconds in
    // all, well within the default delay.
    placard->setScale(0);
    GenericEaser::stepProp(placard, "scaleX", scales, {0.14, 0.1, 0.08, 0.08})->addStepProp("scaleY", scales);
    fadeOutAfter(placard, delay, 0.2);
}

} // namespace game_lib
