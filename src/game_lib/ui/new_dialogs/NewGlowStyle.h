// The rim of a glowing picture or text, and the way in which it pulses.
#pragma once

#include "game_lib/Prelude.h"
#include "runtime/display/Filter.h"
#include "zqf/easing/GenericEaser.h"

namespace game_lib {

struct NewGlowStyle {
    // The width is halved on a screen of low density, so make styles after start-up.
    NewGlowStyle(uint32_t color, int width, int strength, int quality = 1);

    static NewGlowStyle NoGlow() { return {0x999966, 40, 0}; }
    static NewGlowStyle YellowStroke() { return NewGlowStyleWithColor(0xFFCC00); }
    static NewGlowStyle NewGlowStyleWithColor(uint32_t color) { return {color, 20, 100}; }

    GlowFilter innerGlow(double blur) const;
    bool operator==(const NewGlowStyle&) const = default;

    uint32_t strokeColor;
    // In pixels of the picture.
    int strokeWidth;
    int strokeStrength;
    int glowQuality;
};

struct NewGlowAnimStyle {
    static const NewGlowAnimStyle NoAnimation;
    static const NewGlowAnimStyle SlowGlowThrob;
    static const NewGlowAnimStyle SlowGlowPulse;
    static const NewGlowAnimStyle SlowImagePulse;

    bool hasGlowAnim() const { return minAlpha != maxAlpha; }
    bool hasScaleAnim() const { return minScale != maxScale; }
    // Tweens that repeat until they are stopped.
    Ref<GenericEaser> pulseAlpha(Tweenable* target, const Easing& curve) const;
    Ref<GenericEaser> pulseScale(Tweenable* target) const;

    // Seconds; 0 for no pulse.
    double period = 0;
    double minAlpha = 1;
    double maxAlpha = 1;
    double minScale = 1;
    double maxScale = 1;
};

} // namespace game_lib
