// Effects applied to the pixels of a display object. Blurs and distances are in output pixels.
#pragma once

#include <cstdint>
#include <variant>
#include <vector>

namespace runtime {

class Bitmap;

struct BlurFilter {
    double blurX = 4;
    double blurY = 4;
    int quality = 1;

    bool operator==(const BlurFilter&) const = default;
};

struct GlowFilter {
    uint32_t color = 0xFF0000;
    double alpha = 1;
    double blurX = 6;
    double blurY = 6;
    double strength = 2;
    int quality = 1;
    bool inner = false;
    bool knockout = false;

    bool operator==(const GlowFilter&) const = default;
};

struct DropShadowFilter {
    double distance = 4;
    double angle = 45; // degrees
    uint32_t color = 0;
    double alpha = 1;
    double blurX = 4;
    double blurY = 4;
    double strength = 1;
    int quality = 1;
    bool inner = false;
    bool knockout = false;
    bool hideObject = false;

    bool operator==(const DropShadowFilter&) const = default;
};

struct BevelFilter {
    double distance = 4;
    double angle = 45; // degrees
    uint32_t highlightColor = 0xFFFFFF;
    double highlightAlpha = 1;
    uint32_t shadowColor = 0;
    double shadowAlpha = 1;
    double blurX = 4;
    double blurY = 4;
    double strength = 1;
    int quality = 1;

    bool operator==(const BevelFilter&) const = default;
};

// A value: copy it to clone it, and test its kind with std::get_if<GlowFilter>(&filter).
using Filter = std::variant<BlurFilter, GlowFilter, DropShadowFilter, BevelFilter>;
using FilterList = std::vector<Filter>;

// A copy with its blur and distance multiplied.
Filter scaledFilter(Filter filter, double factor);

// How many pixels away, on any side, the filters can put or read ink.
int filterReach(const FilterList& filters, double scale = 1);

// Filters the whole bitmap in place; what spreads past its edges is lost.
void applyFilter(Bitmap& bitmap, const Filter& filter);

} // namespace runtime
