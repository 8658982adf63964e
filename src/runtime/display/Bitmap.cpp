/*
 * Keeps premultiplied pixels in step with the straight colours that callers use, and tells viewers
 * about edits. Colours pass through stored() on the way in and pixel::straight on the way out.
 * Writers get their pointer from editPixels(), which raises the revision and notifies the viewers
 * before the new pixels are written. Areas are cut to whole pixels and clipped before they become
 * indexes.
 */
#include "runtime/display/Bitmap.h"

#include "runtime/core/Error.h"
#include "runtime/display/BitmapObject.h"
#include "runtime/display/Pixels.h"

#include <cmath>
#include <fmt/format.h>

namespace runtime {
namespace {

// Rounds toward zero, each number by itself: x 1.6 with width 2.6 becomes 1 with width 2. A NaN or
// infinity in any of the four spoils the sum and gives an empty area, so later casts to int stay
// in range.
Rectangle truncated(const Rectangle& area) {
    Rectangle whole{std::trunc(area.x), std::trunc(area.y), std::trunc(area.width), std::trunc(area.height)};
    return std::isfinite(whole.right() + whole.bottom()) ? whole : Rectangle();
}

// Entries are already shifted into their channel's place, so four lookups can be joined with "or".
// Adding 0.5 rounds to nearest: 255 at multiplier 0.5 gives 127.5, stored as 128.
std::array<uint32_t, 256> channelTable(double multiplier, double offset, int shift) {
    std::array<uint32_t, 256> table;
    for (int value = 0; value < 256; ++value)
        table[value] = uint32_t(std::fmin(255, std::fmax(0, value * multiplier + offset + 0.5))) << shift;
    return table;
}

} // namespace

Bitmap::Bitmap(int width, int height, bool transparent, uint32_t fill)
    : width_(width), height_(height), transparent_(transparent) {
    // The product is taken in 64 bits. 16384 x 16384 passes the side limits but fails here, with
    // 268435456 pixels against 67108864.
    if (width <= 0 || height <= 0 || width > MAX_SIDE || height > MAX_SIDE || int64_t(width) * height > MAX_PIXELS)
        throw Error(fmt::format("invalid bitmap size {} x {}", width, height));
    // Only ever grown here, from empty, so the elements that resize leaves alone are the allocator's zeros.
    if (const uint32_t value = stored(fill); value == 0)
        pixels_.resize(size_t(width) * height);
    else
        pixels_.assign(size_t(width) * height, value);
}

uint32_t Bitmap::stored(uint32_t color) const {
    // An opaque bitmap keeps alpha at 255, where straight and premultiplied colours are the same.
    return transparent_ ? pixel::premultiplied(color) : color | pixel::OPAQUE;
}

void Bitmap::changed() {
    ++revision_;
    for (BitmapObject* viewer : viewers)
        viewer->contentChanged();
}

uint32_t* Bitmap::editPixels() {
    changed();
    return pixels_.data();
}

uint32_t Bitmap::getPixel32(int x, int y) const {
    return rect().contains(x, y) ? pixel::straight(pixels_[size_t(y) * width_ + x]) : 0;
}

void Bitmap::setPixel32(int x, int y, uint32_t color) {
    if (rect().contains(x, y))
        editPixels()[size_t(y) * width_ + x] = stored(color);
}

void Bitmap::fillRect(const Rectangle& area, uint32_t color) {
    const Rectangle inside = truncated(area).intersection(rect());
    uint32_t* first = editPixels();
    for (int y = int(inside.y); y < inside.bottom(); ++y)
        std::fill_n(first + size_t(y) * width_ + int(inside.x), int(inside.width), stored(color));
}

void Bitmap::copyPixels(const Bitmap& source, const Rectangle& area, const Point& to, bool mergeAlpha) {
    // Overlapping rows would otherwise be read after they were overwritten. A disposed bitmap is
    // left out because the constructor refuses the clone's size of 0.
    if (&source == this && !disposed())
        return copyPixels(*clone(), area, to, mergeAlpha);
    // Leads from a source pixel to its target, and is fixed before clipping so that clipping
    // cannot move the picture: an area from x -2 copied to 0 has shift 2, and source column 0
    // lands on column 2.
    const Point shift = truncated({to.x, to.y, 0, 0}).topLeft() - truncated(area).topLeft();
    Rectangle target = truncated(area).intersection(source.rect());
    target.offset(shift.x, shift.y);
    target = target.intersection(rect());

    uint32_t* first = editPixels();
    const int count = int(target.width);
    for (int y = int(target.y); y < target.bottom(); ++y) {
        const uint32_t* from = source.pixels() + size_t(y - shift.y) * source.width_ + size_t(target.x - shift.x);
        uint32_t* into = first + size_t(y) * width_ + size_t(target.x);
        // An opaque target is blended even without mergeAlpha, since a plain copy would bring in
        // alpha below 255.
        if (source.transparent_ && (mergeAlpha || !transparent_))
            std::transform(from, from + count, into, into, pixel::over);
        else
            std::copy_n(from, count, into);
    }
}

Rectangle Bitmap::inkBounds() const {
    Rectangle bounds;
    for (int y = 0; y < height_; ++y) {
        const uint32_t* row = pixels() + size_t(y) * width_;
        int left = 0;
        int right = width_;
        while (left < right && pixel::alpha(row[left]) == 0)
            ++left;
        while (left < right && pixel::alpha(row[right - 1]) == 0)
            --right;
        if (left < right)
            bounds = bounds.unionWith({double(left), double(y), double(right - left), 1});
    }
    return bounds;
}

void Bitmap::colorTransform(const ColorTransform& transform) {
    if (transform.isIdentity())
        return;
    const auto alpha = channelTable(transform.alphaMultiplier, transform.alphaOffset, 24);
    const auto red = channelTable(transform.redMultiplier, transform.redOffset, 16);
    const auto green = channelTable(transform.greenMultiplier, transform.greenOffset, 8);
    const auto blue = channelTable(transform.blueMultiplier, transform.blueOffset, 0);
    for (uint32_t& value : std::span(editPixels(), pixels_.size())) {
        // A clear pixel has no colour to bring back, and stays clear even with a positive alpha
        // offset.
        if (value == 0)
            continue;
        uint32_t color = pixel::straight(value);
        value = stored(alpha[color >> 24] | red[(color >> 16) & 255] | green[(color >> 8) & 255] | blue[color & 255]);
    }
}

Ref<Bitmap> Bitmap::clone() const {
    auto copy = make<Bitmap>(width_, height_, transparent_);
    copy->pixels_ = pixels_;
    return copy;
}

void Bitmap::dispose() {
    // Assigning a new vector gives the memory back, which clear() would not. The viewers are told
    // last, when the size is already 0 x 0.
    pixels_ = decltype(pixels_)();
    width_ = height_ = 0;
    changed();
}

} // namespace runtime
