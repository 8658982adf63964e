// A colour as four reals, nominally from 0 to 1.
#pragma once

#include <cstdint>

namespace quelmar {

struct ColorArgb {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 0;

    static constexpr ColorArgb fromRgb(uint32_t rgb, double alpha = 1) {
        return {(rgb >> 16 & 0xFF) / 255.0, (rgb >> 8 & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
    }

    uint32_t toRgb() const;
    uint32_t toArgb() const;

    bool operator==(const ColorArgb&) const = default;
};

} // namespace quelmar
