/*
 * Turns glow and pulse settings into filters and repeating tweens, and defines the stock pulses.
 */
#include "game_lib/ui/new_dialogs/NewGlowStyle.h"

#include "quelmar/QuelUtils.h"

namespace game_lib {

namespace {

constexpr double LOW_DENSITY = 1.5;

} // namespace

// Halving drops the fraction: at a density of 1.5 or less, 20 becomes 10 and 5 becomes 2.
NewGlowStyle::NewGlowStyle(uint32_t color, int width, int strength, int quality)
    : strokeColor(color), strokeWidth(QuelUtils::ScreenPixelDensity <= LOW_DENSITY ? width / 2 : width),
      strokeStrength(strength), glowQuality(quality) {}

const NewGlowAnimStyle NewGlowAnimStyle::NoAnimation{};
const NewGlowAnimStyle NewGlowAnimStyle::SlowGlowThrob{1.5, 0, 0.5, 1, 1.1};
const NewGlowAnimStyle NewGlowAnimStyle::SlowGlowPulse{1.5, 0.25, 0.5, 1, 1};
// Its alpha stays at 1, so hasGlowAnim() is false and NewGlowAnimation builds no overlay for it.
const NewGlowAnimStyle NewGlowAnimStyle::SlowImagePulse{1.5, 1, 1, 1, 1.1};

// The blur comes from the caller and not from strokeWidth, so one style can give both a narrow and
// a wide glow.
GlowFilter NewGlowStyle::innerGlow(double blur) const {
    return {.color = strokeColor,
            .blurX = blur,
            .blurY = blur,
            .strength = static_cast<double>(strokeStrength),
            .quality = glowQuality,
            .inner = true};
}

Ref<GenericEaser> NewGlowAnimStyle::pulseAlpha(Tweenable* target, const Easing& curve) const {
    const auto tween = GenericEaser::ease(target, period, curve)->addProp("alpha", minAlpha, maxAlpha);
    tween->Repeat = true;
    return tween;
}

Ref<GenericEaser> NewGlowAnimStyle::pulseScale(Tweenable* target) const {
    const auto tween = GenericEaser::ease(target, period, GenericEaser::WAVE);
    tween->addProp("scaleX", minScale, maxScale)->addProp("scaleY", minScale, maxScale)->Repeat = true;
    return tween;
}

} // namespace game_lib
