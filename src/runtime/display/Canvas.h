// A Cairo context over the pixels of a bitmap.
#pragma once

#include "runtime/display/Bitmap.h"

using cairo_t = struct _cairo;

namespace runtime {

class Canvas {
public:
    explicit Canvas(Bitmap& bitmap);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* context() const { return context_; }
    Rectangle area() const { return area_; }
    // False, and no change, for a matrix under which nothing could be seen.
    bool setMatrix(const Matrix& matrix);

private:
    cairo_t* context_;
    Rectangle area_;
};

// Makes the bitmap, with its corner at the origin, the context's source.
void setSourceBitmap(cairo_t* context, const Bitmap& bitmap, bool smoothing);
// Draws the bitmap with its corner at the origin, and with edges that stay sharp when it is enlarged.
void fillWithBitmap(cairo_t* context, const Bitmap& bitmap, bool smoothing);

// The whole pixels that the rectangle touches.
Rectangle pixelsTouched(const Rectangle& area);

} // namespace runtime
