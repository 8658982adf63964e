// Arithmetic on 0xAARRGGBB pixels.
#pragma once

#include <algorithm>
#include <cstdint>

namespace runtime::pixel {

constexpr uint32_t OPAQUE = 0xFF000000;

constexpr uint32_t alpha(uint32_t pixel) {
    return pixel >> 24;
}

// Every channel times factor / 255, rounded; two channels to a multiplication.
constexpr uint32_t scaled(uint32_t pixel, uint32_t factor) {
    constexpr uint32_t PAIR = 0x00FF00FF;
    constexpr uint32_t HALF = 0x00800080;
    // The factor must be at most 255: 255 * 255 + 128 still fits in 16 bits, so the two channels
    // never carry into each other.
    uint32_t low = (pixel & PAIR) * factor + HALF;
    uint32_t high = ((pixel >> 8) & PAIR) * factor + HALF;
    low = ((low + ((low >> 8) & PAIR)) >> 8) & PAIR;
    high = (high + ((high >> 8) & PAIR)) & ~PAIR;
    return low | high;
}

constexpr uint32_t over(uint32_t top, uint32_t bottom) {
    // Both pixels must be premultiplied, or the sums could run over into the next channel.
    return top + scaled(bottom, 255 - alpha(top));
}

constexpr uint32_t premultiplied(uint32_t straight) {
    // Alpha is made 255 first, so that scaling gives it back unchanged: 0x80FF0000 becomes
    // 0x80800000.
    return scaled(straight | OPAQUE, alpha(straight));
}

constexpr uint32_t straight(uint32_t pixel) {
    uint32_t a = alpha(pixel);
    if (a == 0 || a == 255)
        return a ? pixel : 0;
    // The clamp catches channels larger than their alpha.
    auto channel = [&](int shift) { return std::min(255u, (((pixel >> shift) & 255) * 255 + a / 2) / a) << shift; };
    return a << 24 | channel(16) | channel(8) | channel(0);
}

} // namespace runtime::pixel
