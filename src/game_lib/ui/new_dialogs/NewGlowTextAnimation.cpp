/*
 * Makes two rendered copies of one text field, laid over each other, and runs tweens on them. The
 * list of tweens also tells whether the animation has been started.
 */
#include "game_lib/ui/new_dialogs/NewGlowTextAnimation.h"

#include "runtime/text/TextField.h"

namespace game_lib {

NewGlowTextAnimation::NewGlowTextAnimation(const Ref<TextField>& field, std::string_view text,
                                           const NewGlowStyle& glowStyle, const NewGlowAnimStyle& textAnimStyle,
                                           const NewGlowAnimStyle& glowAnimStyle, bool autoStart)
    : textAnimStyle(textAnimStyle), glowAnimStyle(glowAnimStyle) {
    field->setText(text);
    plain = addCopy(field);
    glow = addCopy(field);
    glow->setFilters({glowStyle.innerGlow(glowStyle.strokeWidth)});
    glow->setAdditive();
    if (autoStart)
        startAnimation();
}

// Centring lets a copy scale about its middle, so it is moved by half its size to stay over the
// field: at x 100, a text 60 wide goes to 130.
Ref<QuelTextRendered> NewGlowTextAnimation::addCopy(const Ref<TextField>& field) {
    const auto copy = addChild(QuelTextRendered::fromTextField(field, false));
    copy->center();
    copy->setPosition(field->x() + copy->textWidth() / 2, field->y() + copy->textHeight() / 2);
    return copy;
}

void NewGlowTextAnimation::startAnimation() {
    if (!pulses.empty())
        return;
    if (glowAnimStyle.period > 0)
        pulses = {glowAnimStyle.pulseAlpha(glow, GenericEaser::WAVE), glowAnimStyle.pulseScale(glow)};
    if (textAnimStyle.period > 0)
        pulses.push_back(textAnimStyle.pulseScale(plain));
}

// The list is kept, and while it holds tweens startAnimation() returns early; cleanup() empties
// it.
void NewGlowTextAnimation::stopAnimation() {
    for (const Ref<GenericEaser>& pulse : pulses)
        pulse->stop();
}

void NewGlowTextAnimation::cleanup() {
    stopAnimation();
    pulses.clear();
}

} // namespace game_lib
