/*
 * Keeps up to three looks for a button and offers only the current one as its child; setStates
 * takes each look from its old parent and makes the button its holder.
 */
#include "runtime/display/SimpleButton.h"

namespace runtime {

SimpleButton::SimpleButton(DisplayObject* up, DisplayObject* over, DisplayObject* down, DisplayObject* hit) {
    buttonMode = true;
    setStates(up, over, down, hit);
}

SimpleButton::~SimpleButton() {
    releaseStates();
}

void SimpleButton::setStates(DisplayObject* up, DisplayObject* over, DisplayObject* down, DisplayObject* hitArea) {
    releaseStates();
    // A missing over or down look falls back to the up look, so one object may fill several slots.
    states = {up, over ? over : up, down ? down : up};
    hit = hitArea ? hitArea : up;
    for (const auto& look : states) {
        if (!look)
            continue;
        look->removeFromParent();
        look->holder = this;
    }
    subtreeChanged();
}

void SimpleButton::releaseStates() {
    for (const auto& look : states)
        if (look && look->holder == this)
            look->holder = nullptr;
}

std::span<const Ref<DisplayObject>> SimpleButton::shownChildren() const {
    return {&states[state], states[state] ? 1u : 0u};
}

void SimpleButton::show(State next) {
    if (std::exchange(state, next) != next)
        subtreeChanged();
}

} // namespace runtime
