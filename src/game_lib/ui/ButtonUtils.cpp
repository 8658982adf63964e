/*
 * Gives a press its sound, its pulse and a short input lock before calling back, and can make a
 * target hop. Both motions go through one helper that turns a table of relative steps into values
 * based on where the property stands at the start. Input is switched according to the kinds of
 * display element that the target turns out to be. A plain image can also be wrapped as a full
 * button in its own place.
 */
#include "game_lib/ui/ButtonUtils.h"

#include "game_lib/audio/SoundEffects.h"
#include "game_lib/ui/ButtonBase.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "zqf/TimeMan.h"
#include "zqf/easing/GenericEaser.h"

namespace game_lib {

namespace {

constexpr double STEP_SECONDS = 0.1;
constexpr double PRESS_SECONDS = 0.2;

// The factors multiply the scale at rest: a scale of 2 goes through 2.2, 1.9, 2.05 and 1.95 back
// to 2. The final 1 brings the target back to its size.
const std::vector<double> PULSE_FACTORS{1.1, 0.95, 1.025, 0.975, 1};
// Rows are in the order of `JumpKind`. Heights are subtracted from y, so a double hop from 100
// goes 95, 90, 100, 90, 100, and the closing 0 lands it where it began.
const std::vector<std::vector<double>> HOP_HEIGHTS{{5, 10, 0, 10, 0}, {5, 10, 0}, {10, 0}};

// Moves a property through what `stepValue` makes of its present value and each of the steps.
template <class StepValue>
Ref<GenericEaser> stepFromRest(Tweenable& target, std::string_view property, std::vector<double> steps,
                               StepValue stepValue, bool normalEase, const Callback<>& onDone = {}) {
    const double rest = target.tweenProperty(property).get(target);
    for (double& step : steps)
        step = stepValue(rest, step);
    const std::vector<double> seconds(steps.size(), STEP_SECONDS);
    const auto tween = GenericEaser::stepProp(&target, property, steps, seconds, {}, onDone);
    tween->ActualTime = true;
    tween->setTimemanRealtime(!normalEase);
    return tween;
}

} // namespace

void ButtonUtils::pulseButton(Tweenable* target, Completion<> onDone, bool normalEase, bool disableOnClick) {
    // Without a target there is no sound or delay, and the completion is finished at once.
    if (!target)
        return onDone.finish();
    SoundEffects::play("button");
    enableButton(target, false);
    for (const char* property : {"scaleX", "scaleY"})
        stepFromRest(*target, property, PULSE_FACTORS, std::multiplies(), normalEase);

    const auto release = closure(target, [target, onDone, disableOnClick] {
        // Input comes back before the callback runs, so a callback that disables the target has
        // the last word.
        if (!disableOnClick)
            enableButton(target, true);
        onDone();
    });
    TimeMan::callAfter(release, PRESS_SECONDS, 1, !normalEase);
}

std::vector<Ref<GenericEaser>> ButtonUtils::jumpButton(Tweenable* target, int kind, const Callback<>& onDone,
                                                       bool normalEase) {
    if (!target) {
        onDone();
        return {};
    }
    // The check also keeps `kind` a valid index into the table; a new kind needs a row there and a
    // new bound here.
    if (kind < DOUBLE_HOP || kind > QUICK_HOP)
        return {};
    return {stepFromRest(*target, "y", HOP_HEIGHTS[kind], std::minus(), normalEase, onDone)};
}

void ButtonUtils::enableButton(Tweenable* target, bool on) {
    // The tests are separate because one target can be of several of these kinds, and each has its
    // own switch.
    if (auto* element = dynamic_cast<QuelElement*>(target))
        element->interactive = on;
    if (auto* object = dynamic_cast<InteractiveObject*>(target))
        object->mouseEnabled = on;
    if (auto* container = dynamic_cast<DisplayObjectContainer*>(target))
        container->mouseChildren = on;
}

Ref<ButtonBase> ButtonUtils::quelImageToButton(const Ref<QuelImage>& image, Listener onClick) {
    // Container and place are read first, because the button's constructor takes the image as its
    // child and moves it.
    const Ref<QuelElementContainer> container = image->parent();
    const int x = toInt(image->x());
    const int y = toInt(image->y());
    const auto button = make<ButtonBase>(image, std::move(onClick));
    // Adding the offset keeps the picture where it was: a 100 wide image at x 40 gives a button at
    // x 90.
    button->setPosition(x + button->offsetX(), y + button->offsetY());
    if (container)
        container->addChild(button);
    return button;
}

} // namespace game_lib
