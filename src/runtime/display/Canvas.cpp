/*
 * Lets cairo draw into a bitmap's pixels or take them as a source, without copying. The surfaces
 * only borrow the memory, so a bitmap must keep its pixels while a context uses them. A canvas
 * announces its change once, when it is made, and not for later drawing.
 */
#include "runtime/display/Canvas.h"

#include <cairo.h>
#include <cmath>

namespace runtime {
namespace {

cairo_surface_t* surfaceOver(const Bitmap& bitmap, const uint32_t* pixels) {
    auto* bytes = reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(pixels));
    return cairo_image_surface_create_for_data(bytes, CAIRO_FORMAT_ARGB32, bitmap.width(), bitmap.height(),
                                               bitmap.width() * 4);
}

} // namespace

Canvas::Canvas(Bitmap& bitmap) : area_(bitmap.rect()) {
    cairo_surface_t* surface = surfaceOver(bitmap, bitmap.editPixels());
    context_ = cairo_create(surface);
    // The context holds its own reference to the surface.
    cairo_surface_destroy(surface);
}

Canvas::~Canvas() {
    cairo_destroy(context_);
}

bool Canvas::setMatrix(const Matrix& matrix) {
    // Cairo gives up on a context for good once it has been handed a matrix without an inverse.
    constexpr double SMALLEST_AREA = 1e-12;
    double area = std::abs(matrix.determinant());
    // Scaling by 1e-7 both ways gives 1e-14 and is refused. The previous matrix then stays set, so
    // a caller should skip its drawing on false.
    if (area < SMALLEST_AREA || !std::isfinite(area + matrix.tx + matrix.ty))
        return false;
    cairo_matrix_t converted{matrix.a, matrix.b, matrix.c, matrix.d, matrix.tx, matrix.ty};
    cairo_set_matrix(context_, &converted);
    return true;
}

void setSourceBitmap(cairo_t* context, const Bitmap& bitmap, bool smoothing) {
    cairo_surface_t* surface = surfaceOver(bitmap, bitmap.pixels());
    cairo_set_source_surface(context, surface, 0, 0);
    cairo_surface_destroy(surface);
    cairo_pattern_set_filter(cairo_get_source(context), smoothing ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
}

void fillWithBitmap(cairo_t* context, const Bitmap& bitmap, bool smoothing) {
    if (bitmap.disposed())
        return;
    setSourceBitmap(context, bitmap, smoothing);
    // Without padding, smoothing would mix clear pixels into the edges.
    cairo_pattern_set_extend(cairo_get_source(context), CAIRO_EXTEND_PAD);
    cairo_rectangle(context, 0, 0, bitmap.width(), bitmap.height());
    cairo_fill(context);
}

Rectangle pixelsTouched(const Rectangle& area) {
    // Keeps tiny errors from adding a pixel: an area from 2.9999999 to 10.0000001 gives 3 to 10,
    // not 2 to 11.
    constexpr double ROUNDING_ERROR = 1e-6;
    double left = std::floor(area.x + ROUNDING_ERROR);
    double top = std::floor(area.y + ROUNDING_ERROR);
    return {left, top, std::ceil(area.right() - ROUNDING_ERROR) - left,
            std::ceil(area.bottom() - ROUNDING_ERROR) - top};
}

} // namespace runtime
