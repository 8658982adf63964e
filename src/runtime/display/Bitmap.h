// A picture in memory: rows of premultiplied 0xAARRGGBB pixels, top row first, without padding.
#pragma once

#include "runtime/core/Geometry.h"
#include "runtime/core/Object.h"
#include "runtime/display/Filter.h"

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <new>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace runtime {

// Memory that reads as zero from the start, whose new elements are left as they are: a transparent bitmap then
// costs no pass over its pixels before it is drawn on, since large blocks come from the system already cleared.
template <class T>
struct ZeroedAllocator {
    using value_type = T;
    ZeroedAllocator() = default;
    template <class U>
    ZeroedAllocator(const ZeroedAllocator<U>&) {}
    T* allocate(size_t count);
    void deallocate(T* block, size_t) { std::free(block); }
    template <class U>
    void construct(U*) {}
    template <class U, class... Args>
    void construct(U* at, Args&&... args) {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
    bool operator==(const ZeroedAllocator&) const = default;
};

template <class T>
T* ZeroedAllocator<T>::allocate(size_t count) {
    if (void* block = std::calloc(count, sizeof(T)))
        return static_cast<T*>(block);
    throw std::bad_alloc();
}

class BitmapObject;
class DisplayObject;

class Bitmap : public Object {
public:
    static constexpr int MAX_SIDE = 16384;
    static constexpr int64_t MAX_PIXELS = 8192 * 8192;

    // Colours passed in and out are straight (not premultiplied) 0xAARRGGBB. Throws for a size of 0 or past the limits.
    Bitmap(int width, int height, bool transparent = true, uint32_t fill = 0);

    // PNG or JPEG, told by content. Both throw for anything else, or for damaged data.
    static Ref<Bitmap> decode(std::span<const uint8_t> bytes);
    // The same in two steps: the bitmap is made at once from the header, and `fill` decodes the pixels into it. Fill
    // touches nothing but that bitmap's pixels, so it may run on another thread while nothing else uses the bitmap.
    struct Decoding {
        Ref<Bitmap> bitmap;
        std::function<void()> fill;
    };
    static Decoding beginDecode(std::vector<uint8_t> bytes);
    // The same, for a picture that is only wanted smaller: when the size divides a PNG's own by one whole number,
    // the bitmap has that size, and each of its pixels is the mean of those it covers. The picture at full size lives
    // only while `fill` runs. Any other size or kind is decoded at full size.
    static Decoding beginDecode(std::vector<uint8_t> bytes, int width, int height);
    static Ref<Bitmap> load(const std::string& path);
    std::vector<uint8_t> encodePng() const;
    std::vector<uint8_t> encodeJpeg(int quality = 90) const;
    // JPEG if the path ends in ".jpg", else PNG. Throws when the file cannot be written.
    void save(const std::string& path) const;

    int width() const { return width_; }
    int height() const { return height_; }
    Rectangle rect() const { return {0, 0, double(width_), double(height_)}; }
    bool transparent() const { return transparent_; }

    const uint32_t* pixels() const { return pixels_.data(); }
    // Counts as a change.
    uint32_t* editPixels();
    // Differs after every change of the pixels.
    uint64_t revision() const { return revision_; }

    // Outside the bitmap, reads give 0 and writes do nothing.
    uint32_t getPixel32(int x, int y) const;
    void setPixel32(int x, int y, uint32_t color);

    void fillRect(const Rectangle& area, uint32_t color);
    void clear() { fillRect(rect(), 0); }
    // Clipped to both bitmaps. With mergeAlpha the source is blended over what is there.
    void copyPixels(const Bitmap& source, const Rectangle& area, const Point& to, bool mergeAlpha = false);
    // The smallest rectangle that holds every pixel with alpha above 0; empty when there is none.
    Rectangle inkBounds() const;
    void applyFilter(const Filter& filter) { runtime::applyFilter(*this, filter); }
    void colorTransform(const ColorTransform& transform);

    // Draws the object's own space through the matrix, with its filters and mask. Its own placement, colour
    // transform and visibility are ignored; those of its descendants apply. filterScale multiplies every filter.
    void draw(const DisplayObject& source, const Matrix& matrix = {}, double filterScale = 1);
    void draw(const Bitmap& source, const Matrix& matrix = {}, bool smoothing = true);

    Ref<Bitmap> clone() const;
    // Frees the pixels and leaves a bitmap of 0 x 0, on which every operation is harmless.
    void dispose();
    bool disposed() const { return pixels_.empty(); }

private:
    friend class BitmapObject;

    uint32_t stored(uint32_t color) const;
    void changed();

    int width_;
    int height_;
    bool transparent_;
    std::vector<uint32_t, ZeroedAllocator<uint32_t>> pixels_;
    uint64_t revision_ = 0;
    std::vector<BitmapObject*> viewers;
};

} // namespace runtime
