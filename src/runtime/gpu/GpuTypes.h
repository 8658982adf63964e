// The small value types of the GPU interface.
#pragma once

#include <array>
#include <string_view>

namespace runtime {

enum class BlendFactor {
    zero,
    one,
    sourceColor,
    oneMinusSourceColor,
    sourceAlpha,
    oneMinusSourceAlpha,
    destinationAlpha,
    oneMinusDestinationAlpha,
    destinationColor,
    oneMinusDestinationColor,
};

// `bgra` is premultiplied; the compressed formats are DXT1 and DXT5 blocks with straight alpha.
enum class TextureFormat { bgra, compressed, compressedAlpha };

enum class TextureFilter { nearest, linear };

// In ascending order of capability; `none` is what a broken context reports.
enum class GpuProfile { none, baseline, baselineExtended };

constexpr std::string_view profileName(GpuProfile profile) {
    constexpr std::array<std::string_view, 3> NAMES{"", "baseline", "baselineExtended"};
    return NAMES[static_cast<size_t>(profile)];
}

// The content of one constant register.
using Vec4 = std::array<float, 4>;

constexpr Vec4 vec4(double x, double y, double z, double w) {
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), static_cast<float>(w)};
}

constexpr int GPU_SAMPLERS = 2;
constexpr int GPU_STREAMS = 8;
constexpr int GPU_VERTEX_CONSTANTS = 11;
constexpr int GPU_FRAGMENT_CONSTANTS = 5;

} // namespace runtime
