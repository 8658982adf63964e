// The state of one particle: where it is now and how it changes each second.
#pragma once

#include "runtime/core/Numbers.h"

namespace quelmar {

struct Particle {
    static constexpr double UNSET = runtime::NOT_A_NUMBER;

    double x = 0, y = 0;
    // Its width over the texture's.
    double scale = 1;
    double rotation = 0;
    // Its age; an emitter on the GPU keeps the particle's first start time here instead.
    double currentTime = 0;
    double totalTime = 1;
    double red = 1, green = 1, blue = 1, alpha = 1;
    double redDelta = UNSET, greenDelta = UNSET, blueDelta = UNSET, alphaDelta = UNSET;
    double startX = UNSET, startY = UNSET;
    double velocityX = UNSET, velocityY = UNSET;
    double radialAcceleration = UNSET, tangentialAcceleration = UNSET;
    double emitRadius = UNSET, emitRadiusDelta = UNSET;
    double emitRotation = UNSET, emitRotationDelta = UNSET;
    double rotationDelta = UNSET;
    double scaleDelta = UNSET;
};

} // namespace quelmar
