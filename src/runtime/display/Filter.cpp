#include "runtime/display/Filter.h"

#include "runtime/display/Bitmap.h"
#include "runtime/display/Pixels.h"

#include <cmath>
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

// One channel of a bitmap; everything outside it is 0.
class Plane {
public:
    Plane(const Bitmap& bitmap, int shift)
        : width(bitmap.width()), height(bitmap.height()), values(size_t(width) * height) {
        const uint32_t* from = bitmap.pixels();
        uint16_t* to = values.data();
        for (size_t i = 0, count = values.size(); i < count; ++i)
            to[i] = uint16_t(((from[i] >> shift) & 255) << 8);
    }

    void blur(double blurX, double blurY, int quality) {
        for (int pass = 0; pass < std::min(quality, MAX_QUALITY); ++pass) {
            blurAcross(Box(blurX));
            blurDown(Box(blurY));
        }
    }

    int at(int x, int y) const {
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

template <class Shader>
void shade(Bitmap& bitmap, Shader shader) {
    uint32_t* pixel = bitmap.editPixels();
    for (int y = 0, height = bitmap.height(), width = bitmap.width(); y < height; ++y)
        for (int x = 0; x < width; ++x, ++pixel)
            *pixel = shader(*pixel, x, y);
}

template <class Kind>
Plane blurred(const Bitmap& bitmap, const Kind& filter, int shift = 24) {
    Plane plane(bitmap, shift);
    plane.blur(filter.blurX, filter.blurY, filter.quality);
    return plane;
}

// Colours what the pixel covers, and keeps its alpha.
uint32_t atop(uint32_t color, uint32_t opacity, uint32_t source) {
    uint32_t mixed =
        pixel::over(pixel::scaled(color | pixel::OPAQUE, opacity), pixel::straight(source) | pixel::OPAQUE);
    return pixel::scaled(mixed, pixel::alpha(source));
}

void apply(Bitmap& bitmap, const BlurFilter& filter) {
    for (int shift : {0, 8, 16, 24}) {
        Plane plane = blurred(bitmap, filter, shift);
        shade(bitmap, [&](uint32_t source, int x, int y) {
            return (source & ~(255u << shift)) | uint32_t(std::min(255, (plane.at(x, y) + 128) >> 8)) << shift;
        });
    }
}

void apply(Bitmap& bitmap, const DropShadowFilter filter) {
    const Plane plane = blurred(bitmap, filter);
    const Offset offset(filter.distance, filter.angle);
    const Gain gain(filter.strength, filter.alpha);
    const uint32_t color = filter.color | pixel::OPAQUE;
    shade(bitmap, [&](uint32_t source, int x, int y) {
        int cover = plane.at(x - offset.x, y - offset.y);
        if (filter.inner) {
            uint32_t opacity = gain(std::max(0, FULL - cover));
            bool alone = filter.knockout || filter.hideObject;
            return alone ? pixel::scaled(pixel::scaled(color, opacity), pixel::alpha(source))
                         : atop(color, opacity, source);
        }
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
    const Plane plane = blurred(bitmap, filter);
    const Offset offset(filter.distance, filter.angle);
    const Gain light(filter.strength, filter.highlightAlpha);
    const Gain dark(filter.strength, filter.shadowAlpha);
    shade(bitmap, [&](uint32_t source, int x, int y) {
        int slope = plane.at(x + offset.x, y + offset.y) - plane.at(x - offset.x, y - offset.y);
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
                reach += Box(std::max(kind.blurX, kind.blurY)).reach() * std::clamp(kind.quality, 0, MAX_QUALITY);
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
