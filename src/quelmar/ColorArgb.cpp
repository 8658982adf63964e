/*
 * Packs real colour channels into eight-bit fields of one integer, with red above green above
 * blue.
 */
#include "quelmar/ColorArgb.h"

#include "runtime/core/Numbers.h"

namespace quelmar {

using runtime::toUint;

uint32_t ColorArgb::toRgb() const {
    return toUint(red * 255) << 16 | toUint(green * 255) << 8 | toUint(blue * 255);
}

uint32_t ColorArgb::toArgb() const {
    return toUint(alpha * 255) << 24 | toRgb();
}

} // namespace quelmar
