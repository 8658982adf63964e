// Shows a bitmap on the display list, one unit to the pixel.
#pragma once

#include "runtime/display/Bitmap.h"
#include "runtime/display/DisplayObject.h"

namespace runtime {

class BitmapObject : public DisplayObject {
public:
    explicit BitmapObject(Bitmap* bitmap = nullptr, bool smoothing = false);
    ~BitmapObject() override;

    Bitmap* bitmap() const { return bitmap_.get(); }
    void setBitmap(Bitmap* bitmap);
    bool smoothing() const { return smoothing_; }
    void setSmoothing(bool smoothing);

    Rectangle contentBounds() const override;
    void drawContent(cairo_t* context) const override;

private:
    friend class Bitmap;

    Ref<Bitmap> bitmap_;
    bool smoothing_;
};

} // namespace runtime
