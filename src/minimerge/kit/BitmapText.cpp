/*
 * Draws a text by copying one cell of the strip per character into a fresh bitmap, at twice the
 * shown size, which the constructor's scale then halves.
 */
#include "minimerge/kit/BitmapText.h"

#include "runtime/display/ClipLibrary.h"

namespace minimerge {

namespace {

// Pixels to the point, so that the glyphs stay sharp on a large screen.
constexpr int DENSITY = 2;

} // namespace

BitmapText::BitmapText(std::string_view strip, int titleWidth, int titleHeight, int offset, std::string queue)
    : BitmapObject(nullptr, true), souce(ClipLibrary::createBitmap(strip, DENSITY)), titleWidth(titleWidth),
      titleHeight(titleHeight), offset(offset), queue(std::move(queue)) {
    setScale(1.0 / DENSITY);
}

void BitmapText::setText(std::string text) {
    text_ = std::move(text);
    const int width = titleWidth * DENSITY;
    const int height = titleHeight * DENSITY;
    // An empty text still gets one blank cell, so that its bitmap has a width.
    const auto drawn = make<Bitmap>(std::max(static_cast<int>(text_.size()), 1) * width, height);
    Point place;
    for (const char character : text_) {
        if (const size_t cell = queue.find(character); cell != std::string::npos)
            drawn->copyPixels(*souce, {static_cast<double>(cell) * width, 0, double(width), double(height)}, place,
                              true);
        // A character missing from the queue leaves a gap but still advances. With width 32 and
        // offset -4 the step is 56 pixels, so neighbouring cells overlap by 8.
        place.x += width + offset * DENSITY;
    }
    setBitmap(drawn);
}

} // namespace minimerge
