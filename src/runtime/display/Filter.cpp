#include "runtime/display/Filter.h"

#include "runtime/display/Bitmap.h"
#include "runtime/display/Pixels.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>

namespace runtime {
namespace {

constexpr double MAX_BLUR = 255;
constexpr double MAX_DISTANCE = 1024;
constexpr int MAX_QUALITY = 15;
// Planes keep eight more bits than pixels, since a high strength magnifies the faintest values.
constexpr int FULL = 255 * 256;

double limited(double value, double low, double high) {
    return std::isnan(value) ? 0 : std::clamp(value, low, high);
}

// A box of fractional width: whole samples out to `radius`, and one more on each side at `edge` weight.
struct Box {
    explicit Box(double blur) {
        double width = std::max(1.0, limited(blur, 0, MAX_BLUR));
        radius = int((width - 1) / 2);
        inside = float(1 / width);
        edge = float(((width - 1) / 2 - radius) / width);
    }

    int reach() const { return radius + (edge > 0); }
    uint16_t average(int sum, int edges) const {
        return uint16_t(int(float(sum) * inside + float(edges) * edge + 0.5f));
    }

    int radius;
    float inside;
    float edge;
};

struct Offset {
    Offset(double distance, double degrees) {
        double radians = limited(degrees, -1e6, 1e6) * std::numbers::pi / 180;
        distance = limited(distance, -MAX_DISTANCE, MAX_DISTANCE);
        x = int(std::lround(distance * std::cos(radians)));
        y = int(std::lround(distance * std::sin(radians)));
    }

    int x;
    int y;
};

// A rectangle of whole pixels.
struct Area {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    int right() const { return x + width; }
    int bottom() const { return y + height; }
    bool isEmpty() const { return width <= 0 || height <= 0; }

    Area inflated(int across, int down) const { return {x - across, y - down, width + 2 * across, height + 2 * down}; }
    Area shifted(int across, int down) const { return {x + across, y + down, width, height}; }
    Area unionWith(const Area& other) const {
        const int left = std::min(x, other.x);
        const int top = std::min(y, other.y);
        return {left, top, std::max(right(), other.right()) - left, std::max(bottom(), other.bottom()) - top};
    }
    Area within(const Bitmap& bitmap) const {
        const int left = std::max(x, 0);
        const int top = std::max(y, 0);
        return {left, top, std::max(0, std::min(right(), bitmap.width()) - left),
                std::max(0, std::min(bottom(), bitmap.height()) - top)};
    }
};

// The pixels that are not 0. Every filter leaves the pixels that are 0 and lie beyond its blur and distance from
// these as they are, so only the rest need work.
Area inked(const Bitmap& bitmap) {
    const int width = bitmap.width();
    Area ink{width, bitmap.height(), 0, 0};
    int right = 0;
    for (int y = 0; y < bitmap.height(); ++y) {
        const uint32_t* row = bitmap.pixels() + size_t(y) * width;
        int first = 0;
        while (first < width && row[first] == 0)
            ++first;
        if (first == width)
            continue;
        int end = width;
        while (row[end - 1] == 0)
            --end;
        ink.x = std::min(ink.x, first);
        right = std::max(right, end);
        ink.y = std::min(ink.y, y);
        ink.height = y + 1 - ink.y;
    }
    ink.width = right - ink.x;
    return ink.isEmpty() ? Area{} : ink;
}

// One channel of an area of a bitmap; everything outside the area is 0.
class Plane {
public:
    Plane(const Bitmap& bitmap, int shift, const Area& area)
        : left(area.x), top(area.y), width(area.width), height(area.height), values(size_t(width) * height) {
        uint16_t* to = values.data();
        for (int y = 0; y < height; ++y) {
            const uint32_t* from = bitmap.pixels() + size_t(top + y) * bitmap.width() + left;
            for (int x = 0; x < width; ++x)
                *to++ = uint16_t(((from[x] >> shift) & 255) << 8);
        }
    }

    // How far a blur of that quality carries ink.
    static int reach(double blur, int quality) { return Box(blur).reach() * std::clamp(quality, 0, MAX_QUALITY); }

    void blur(double blurX, double blurY, int quality) {
        for (int pass = 0; pass < std::min(quality, MAX_QUALITY); ++pass) {
            blurAcross(Box(blurX));
            blurDown(Box(blurY));
        }
    }

    Area area() const { return {left, top, width, height}; }

    int at(int x, int y) const {
        x -= left;
        y -= top;
        return x >= 0 && y >= 0 && x < width && y < height ? values[size_t(y) * width + x] : 0;
    }

private:
    void blurAcross(const Box box) {
        if (box.reach() == 0)
            return;
        const int r = box.radius;
        std::vector<uint16_t> padded(width + 2 * r + 2);
        uint16_t* line = padded.data() + r + 1;
        for (int y = 0; y < height; ++y) {
            uint16_t* row = values.data() + size_t(y) * width;
            std::copy_n(row, width, line);
            int sum = 0;
            for (int x = 0; x < r; ++x)
                sum += line[x];
            for (int x = 0; x < width; ++x) {
                sum += line[x + r] - line[x - r - 1];
                row[x] = box.average(sum, line[x - r - 1] + line[x + r + 1]);
            }
        }
    }

    // Keeps a running sum for every column, so that memory is read in order.
    void blurDown(const Box box) {
        if (box.reach() == 0)
            return;
        const std::vector<uint16_t> source = values;
        const std::vector<uint16_t> blank(width);
        auto rowAt = [&](int y) { return y >= 0 && y < height ? source.data() + size_t(y) * width : blank.data(); };
        std::vector<int> columns(width);
        int* sums = columns.data();
        for (int y = -box.radius; y < height; ++y) {
            const uint16_t* entering = rowAt(y + box.radius);
            const uint16_t* above = rowAt(y - box.radius - 1);
            const uint16_t* below = rowAt(y + box.radius + 1);
            uint16_t* row = values.data() + size_t(std::max(y, 0)) * width;
            for (int x = 0, count = width; x < count; ++x) {
                sums[x] += entering[x] - above[x];
                row[x] = box.average(sums[x], above[x] + below[x]);
            }
        }
    }

    int left;
    int top;
    int width;
    int height;
    std::vector<uint16_t> values;
};

// Turns a plane's value into the opacity, 0 to 255, of a filter's colour.
struct Gain {
    Gain(double strength, double alpha)
        : strength(float(limited(strength, 0, 255) / FULL)), peak(float(limited(alpha, 0, 1) * 255)) {}

    uint32_t operator()(int value) const {
        return uint32_t(int(std::min(1.0f, float(value) * strength) * peak + 0.5f));
    }

    float strength;
    float peak;
};

// Only the area is shaded: the pixels beyond it are 0 and every filter leaves them so.
template <class Shader>
void shade(Bitmap& bitmap, const Area& area, Shader shader) {
    uint32_t* pixels = bitmap.editPixels();
    for (int y = area.y; y < area.bottom(); ++y) {
        uint32_t* pixel = pixels + size_t(y) * bitmap.width() + area.x;
        for (int x = area.x; x < area.right(); ++x, ++pixel)
            *pixel = shader(*pixel, x, y);
    }
}

// The plane of a filter's blur, over the area that its ink reaches, and the area that its shading may change: the
// plane's own, and that area moved by the offsets at which a shadow is cast. A bevel and an inner shadow colour only
// the object's own pixels.
template <class Kind>
struct Blurred {
    Blurred(const Bitmap& bitmap, const Kind& filter, std::initializer_list<Offset> offsets = {}, int shift = 24)
        : Blurred(bitmap, filter, inked(bitmap), offsets, shift) {}
    Blurred(const Bitmap& bitmap, const Kind& filter, const Area& ink, std::initializer_list<Offset> offsets,
            int shift = 24)
        : plane(bitmap, shift, reached(bitmap, filter, ink)), shaded(plane.area()) {
        for (const Offset& offset : offsets)
            shaded = shaded.unionWith(plane.area().shifted(offset.x, offset.y));
        shaded = ink.isEmpty() ? Area{} : shaded.within(bitmap);
        plane.blur(filter.blurX, filter.blurY, filter.quality);
    }

    static Area reached(const Bitmap& bitmap, const Kind& filter, const Area& ink) {
        if (ink.isEmpty())
            return {};
        return ink.inflated(Plane::reach(filter.blurX, filter.quality), Plane::reach(filter.blurY, filter.quality))
            .within(bitmap);
    }

    Plane plane;
    Area shaded;
};

// Colours what the pixel covers, and keeps its alpha.
uint32_t atop(uint32_t color, uint32_t opacity, uint32_t source) {
    uint32_t mixed =
        pixel::over(pixel::scaled(color | pixel::OPAQUE, opacity), pixel::straight(source) | pixel::OPAQUE);
    return pixel::scaled(mixed, pixel::alpha(source));
}

void apply(Bitmap& bitmap, const BlurFilter& filter) {
    const Area ink = inked(bitmap);
    for (int shift : {0, 8, 16, 24}) {
        const Blurred blurred(bitmap, filter, ink, {}, shift);
        shade(bitmap, blurred.shaded, [&](uint32_t source, int x, int y) {
            return (source & ~(255u << shift)) | uint32_t(std::min(255, (blurred.plane.at(x, y) + 128) >> 8)) << shift;
        });
    }
}

void apply(Bitmap& bitmap, const DropShadowFilter filter) {
    const Offset offset(filter.distance, filter.angle);
    const Blurred blurred(bitmap, filter, {offset});
    const Gain gain(filter.strength, filter.alpha);
    const uint32_t color = filter.color | pixel::OPAQUE;
    const bool alone = filter.knockout || filter.hideObject;
    shade(bitmap, blurred.shaded, [&](uint32_t source, int x, int y) {
        int cover = blurred.plane.at(x - offset.x, y - offset.y);
        if (filter.inner) {
            uint32_t opacity = gain(std::max(0, FULL - cover));
            return alone ? pixel::scaled(pixel::scaled(color, opacity), pixel::alpha(source))
                         : atop(color, opacity, source);
        }
        // Where there is no shadow, or an opaque pixel covers it, the sums below give the object's own pixel, or
        // nothing when the object is not shown.
        if (cover == 0 || (!alone && pixel::alpha(source) == 255))
            return alone ? 0 : source;
        uint32_t shadow = pixel::scaled(color, gain(cover));
        if (filter.knockout)
            return pixel::scaled(shadow, 255 - pixel::alpha(source));
        return filter.hideObject ? shadow : pixel::over(source, shadow);
    });
}

void apply(Bitmap& bitmap, const GlowFilter& glow) {
    apply(bitmap, DropShadowFilter{0, 0, glow.color, glow.alpha, glow.blurX, glow.blurY, glow.strength, glow.quality,
                                   glow.inner, glow.knockout, false});
}

void apply(Bitmap& bitmap, const BevelFilter& filter) {
    const Offset offset(filter.distance, filter.angle);
    const Blurred blurred(bitmap, filter);
    const Gain light(filter.strength, filter.highlightAlpha);
    const Gain dark(filter.strength, filter.shadowAlpha);
    shade(bitmap, blurred.shaded, [&](uint32_t source, int x, int y) {
        int slope = blurred.plane.at(x + offset.x, y + offset.y) - blurred.plane.at(x - offset.x, y - offset.y);
        return slope > 0 ? atop(filter.highlightColor, light(slope), source)
                         : atop(filter.shadowColor, dark(-slope), source);
    });
}

} // namespace

Filter scaledFilter(Filter filter, double factor) {
    std::visit(
        [&](auto& kind) {
            kind.blurX *= factor;
            kind.blurY *= factor;
            if constexpr (requires { kind.distance; })
                kind.distance *= factor;
        },
        filter);
    return filter;
}

int filterReach(const FilterList& filters, double scale) {
    int reach = 0;
    for (const Filter& filter : filters)
        std::visit(
            [&](const auto& kind) {
                reach += Plane::reach(std::max(kind.blurX, kind.blurY), kind.quality);
                if constexpr (requires { kind.distance; }) {
                    Offset offset(kind.distance, kind.angle);
                    reach += std::max(std::abs(offset.x), std::abs(offset.y));
                }
            },
            scaledFilter(filter, scale));
    return reach;
}

void applyFilter(Bitmap& bitmap, const Filter& filter) {
    std::visit([&](const auto& kind) { apply(bitmap, kind); }, filter);
}

} // namespace runtime
