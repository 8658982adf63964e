#include "runtime/display/SimpleButton.h"

namespace runtime {

SimpleButton::SimpleButton(DisplayObject* up, DisplayObject* over, DisplayObject* down, DisplayObject* hit)
    : states{up, over ? over : up, down ? down : up}, hit(hit ? hit : up) {
    buttonMode = true;
    for (const auto& look : states) {
        if (!look)
            continue;
        look->removeFromParent();
        look->holder = this;
    }
}

SimpleButton::~SimpleButton() {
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
