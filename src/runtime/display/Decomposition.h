// A matrix's linear part as scales and angles.
#pragma once

#include "runtime/core/Geometry.h"

#include <cmath>
#include <numbers>

namespace runtime {

constexpr double RADIANS_PER_DEGREE = std::numbers::pi / 180;

struct Decomposition {
    double scaleX = 1;
    double scaleY = 1;
    // Degrees by which the x axis is turned, and by which the y axis is turned further.
    double rotation = 0;
    double skew = 0;

    // A mirror image goes to whichever scale leaves the smaller rotation.
    static Decomposition of(const Matrix& matrix) {
        bool mirrored = matrix.determinant() < 0;
        double signX = mirrored && matrix.a < 0 ? -1 : 1;
        double signY = mirrored ? -signX : 1;
        Decomposition parts{signX * std::hypot(matrix.a, matrix.b), signY * std::hypot(matrix.c, matrix.d)};
        double turnX = std::atan2(signX * matrix.b, signX * matrix.a) / RADIANS_PER_DEGREE;
        double turnY = std::atan2(-signY * matrix.c, signY * matrix.d) / RADIANS_PER_DEGREE;
        parts.rotation = parts.scaleX != 0 ? turnX : turnY;
        parts.skew = parts.scaleY != 0 ? std::remainder(turnY - parts.rotation, 360) : 0;
        return parts;
    }

    Matrix at(double x, double y) const {
        double turnX = rotation * RADIANS_PER_DEGREE;
        double turnY = (rotation + skew) * RADIANS_PER_DEGREE;
        return {scaleX * std::cos(turnX),
                scaleX * std::sin(turnX),
                -scaleY * std::sin(turnY),
                scaleY * std::cos(turnY),
                x,
                y};
    }
};

// The matrix that does `first` and then `second`.
inline Matrix chained(Matrix first, const Matrix& second) {
    first.concat(second);
    return first;
}

} // namespace runtime
