// Small textures to draw with, and checks for what comes out.
#pragma once

#include "quelmar/QuelTextureSource.h"
#include "rig/Scene.h"

#include <gmock/gmock.h>

namespace pictures {

using namespace quelmar;

// Colours are 0xAARRGGBB, so red sits at shift 16, green at 8 and blue at 0. The alpha byte is
// full in all five.
constexpr uint32_t BLACK = 0xFF000000;
constexpr uint32_t WHITE = 0xFFFFFFFF;
constexpr uint32_t RED = 0xFFFF0000;
constexpr uint32_t GREEN = 0xFF00FF00;
constexpr uint32_t BLUE = 0xFF0000FF;

inline Ref<QuelTextureAtlas> atlasOver(const Ref<Bitmap>& bitmap) {
    return make<QuelTextureAtlas>(make<BitmapTextureSource>(bitmap, 1));
}

// Each call builds a bitmap, a source and an atlas of its own, so two solid textures do not share
// an atlas.
inline Ref<QuelTexture> solid(int width, int height, uint32_t color) {
    return QuelTexture::fromAtlas(atlasOver(make<Bitmap>(width, height, true, color)));
}

// Red, green on top; blue, clear below.
inline Ref<Bitmap> quadrants(int side) {
    const auto bitmap = make<Bitmap>(side, side);
    // An odd side leaves its last row and column unfilled: with side 5, half is 2 and the squares
    // cover 0 to 3.
    const double half = std::floor(side / 2.0);
    bitmap->fillRect({0, 0, half, half}, RED);
    bitmap->fillRect({half, 0, half, half}, GREEN);
    bitmap->fillRect({0, half, half, half}, BLUE);
    return bitmap;
}

struct Sample {
    int x;
    int y;
    uint32_t color;
};

inline testing::AssertionResult shows(const Ref<Bitmap>& picture, std::initializer_list<Sample> samples) {
    constexpr int TOLERANCE = 3;
    for (const Sample& sample : samples) {
        const uint32_t found = picture->getPixel32(sample.x, sample.y);
        // Alpha is not compared, so a wrong alpha passes. For a channel of 0xFF, 0xFC still
        // matches and 0xFB fails.
        for (const int shift : {0, 8, 16})
            if (std::abs(int(found >> shift & 0xFF) - int(sample.color >> shift & 0xFF)) > TOLERANCE)
                return testing::AssertionFailure()
                       << fmt::format("({}, {}) is {:08X}, not {:08X}", sample.x, sample.y, found, sample.color);
    }
    return testing::AssertionSuccess();
}

// Something thrown that does not derive from std::exception passes through to the caller.
template <class Action>
std::string errorOf(Action action) {
    try {
        action();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "no error";
}

} // namespace pictures
