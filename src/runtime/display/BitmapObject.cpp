/*
 * Keeps a display object listed among the viewers of the bitmap it shows, so that edits reach it
 * through contentChanged().
 */
#include "runtime/display/BitmapObject.h"

#include "runtime/display/Canvas.h"

namespace runtime {

BitmapObject::BitmapObject(Bitmap* bitmap, bool smoothing) : smoothing_(smoothing) {
    setBitmap(bitmap);
}

BitmapObject::~BitmapObject() {
    if (bitmap_)
        std::erase(bitmap_->viewers, this);
}

void BitmapObject::setBitmap(Bitmap* bitmap) {
    // Leaves the old list while bitmap_ still keeps that bitmap alive; setting the same one again
    // leaves a single entry.
    if (bitmap_)
        std::erase(bitmap_->viewers, this);
    bitmap_ = bitmap;
    if (bitmap_)
        bitmap_->viewers.push_back(this);
    contentChanged();
}

void BitmapObject::setSmoothing(bool smoothing) {
    if (std::exchange(smoothing_, smoothing) != smoothing)
        contentChanged();
}

Rectangle BitmapObject::contentBounds() const {
    return bitmap_ ? bitmap_->rect() : Rectangle();
}

void BitmapObject::drawContent(cairo_t* context) const {
    if (bitmap_)
        fillWithBitmap(context, *bitmap_, smoothing_);
}

} // namespace runtime
