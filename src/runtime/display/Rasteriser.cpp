// Draws display objects into bitmaps.
#include "runtime/display/Canvas.h"
#include "runtime/display/Decomposition.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/display/Painting.h"

#include <algorithm>
#include <cairo.h>

namespace runtime {
namespace {

constexpr int PERSPECTIVE_STRIPS = 32;

bool isDrawn(const DisplayObject& object) {
    const ColorTransform& color = object.colorTransform();
    // An object in Alpha mode counts even when fully transparent, since it then erases its group;
    // skipping it would leave the group whole. Masks are left out because they are drawn only as
    // stencils.
    bool shows = color.alphaMultiplier > 0 || color.alphaOffset > 0 || object.blendMode() == BlendMode::Alpha;
    return object.visible() && !object.isMask() && shows;
}

bool cutsItsGroup(const Ref<DisplayObject>& object) {
    // These modes change what is already on the canvas. The parent needs a layer of its own, or
    // they would cut into the background as well.
    return object->blendMode() == BlendMode::Alpha || object->blendMode() == BlendMode::Erase;
}

cairo_operator_t operatorFor(BlendMode mode) {
    switch (mode) {
    case BlendMode::Alpha: return CAIRO_OPERATOR_DEST_IN;
    case BlendMode::Erase: return CAIRO_OPERATOR_DEST_OUT;
    case BlendMode::Add: return CAIRO_OPERATOR_ADD;
    case BlendMode::Multiply: return CAIRO_OPERATOR_MULTIPLY;
    case BlendMode::Screen: return CAIRO_OPERATOR_SCREEN;
    default: return CAIRO_OPERATOR_OVER;
    }
}

Matrix relativeTo(const Rectangle& area, Matrix matrix) {
    // Moves the corner of the area to the bitmap's origin: with the area at (30, 20), what fell on
    // pixel (32, 25) falls on (2, 5).
    matrix.translate(-area.x, -area.y);
    return matrix;
}

// A picture in the making, for an area of some canvas. Its pixels are freed at once, not between frames.
struct Layer {
    explicit Layer(const Rectangle& area) : area(area), bitmap(make<Bitmap>(int(area.width), int(area.height))) {}
    ~Layer() { bitmap->dispose(); }

    void blendInto(Canvas& canvas, BlendMode mode, double alpha = 1) const {
        cairo_t* context = canvas.context();
        cairo_save(context);
        canvas.setMatrix({1, 0, 0, 1, area.x, area.y});
        setSourceBitmap(context, *bitmap, false);
        cairo_set_operator(context, operatorFor(mode));
        cairo_paint_with_alpha(context, alpha);
        cairo_restore(context);
    }

    Rectangle area;
    Ref<Bitmap> bitmap;
};

// Each matrix leads from the object's own space to pixels.
class Rasteriser {
public:
    // Filters do not follow the matrices; this factor alone sets the size of their blurs and
    // distances.
    explicit Rasteriser(double filterScale) : filterScale(filterScale) {}

    // The pixels that the object can touch, with its filters.
    Rectangle extent(const DisplayObject& object, const Matrix& matrix) const {
        // Works from the inside out: own content, then the children with their room, then the room
        // for this object's filters. A child reaching 4 pixels inside a parent reaching 6 can thus
        // leave ink 10 pixels away. Masks are not considered, so the area can be larger than what
        // shows.
        Rectangle area = pixelsTouched(matrix.transformBounds(object.contentBounds()));
        for (const auto& child : object.shownChildren()) {
            if (!isDrawn(*child))
                continue;
            Matrix childMatrix = chained(child->matrix(), matrix);
            area = area.unionWith(child->rotationY() == 0 ? extent(*child, childMatrix)
                                                          : turnedExtent(*child, childMatrix));
        }
        return withFilterRoom(area, object);
    }

    void draw(Canvas& canvas, const DisplayObject& object, const Matrix& matrix, ColorTransform color = {},
              BlendMode mode = BlendMode::Normal) const {
        // Whatever acts on the finished picture needs a layer. Two overlapping children at half
        // alpha, for instance, must be joined before they fade, or one would show through the
        // other. Anything else goes straight to the canvas.
        bool isGroup = mode != BlendMode::Normal || !color.isIdentity() || object.mask() || !object.filters().empty() ||
                       std::ranges::any_of(object.shownChildren(), cutsItsGroup);
        if (!isGroup)
            return drawParts(canvas, object, matrix);

        // The canvas area is widened before it clips, because ink just outside the canvas can
        // still be blurred into it.
        Rectangle area = extent(object, matrix).intersection(withFilterRoom(canvas.area(), object));
        // An empty area still gets a blank layer of one pixel, so that the blend runs: an Alpha
        // object with nothing to show has to clear its group.
        Layer layer(area.isEmpty() ? Rectangle{0, 0, 1, 1} : area);
        if (!area.isEmpty())
            drawAlone(*layer.bitmap, object, relativeTo(area, matrix));
        // Cairo can fade while it blends; any other change of colour takes a pass of its own.
        double alpha =
            color.alphaOffset == 0 && color.alphaMultiplier < 1 ? std::exchange(color.alphaMultiplier, 1) : 1;
        // Must come after the alpha was taken out of the colour, or the fade would be applied
        // twice.
        layer.bitmap->colorTransform(color);
        layer.blendInto(canvas, mode, alpha);
    }

    // Into a blank bitmap, with the object's filters and mask.
    void drawAlone(Bitmap& bitmap, const DisplayObject& object, const Matrix& matrix) const {
        // The order matters: filters work on the joined parts, and the mask then cuts the result,
        // glow and shadow included. The object's own colour and blend mode are left to the caller.
        drawParts(bitmap, object, matrix);
        for (const Filter& filter : object.filters())
            bitmap.applyFilter(scaledFilter(filter, filterScale));
        if (!object.mask())
            return;
        Layer stencil(bitmap.rect());
        // The stencil has the size and origin of the bitmap, so the same matrix serves both. Only
        // the mask's parts are drawn, without the filters, colour or mask of the mask itself.
        drawParts(*stencil.bitmap, *object.mask(), chained(object.maskMatrix(), matrix));
        Canvas canvas(bitmap);
        // Keeps the picture in proportion to the stencil's alpha, so a half transparent mask fades
        // what it covers.
        stencil.blendInto(canvas, BlendMode::Alpha);
    }

    static void drawContent(Canvas& canvas, const DisplayObject& object, const Matrix& matrix) {
        if (!matrix.transformBounds(object.contentBounds()).intersects(canvas.area()) || !canvas.setMatrix(matrix))
            return;
        cairo_save(canvas.context());
        object.drawContent(canvas.context());
        cairo_restore(canvas.context());
        // Cairo's restore does not bring back the path, so a path left by the content has to be
        // dropped separately.
        cairo_new_path(canvas.context());
    }

private:
    Rectangle withFilterRoom(Rectangle area, const DisplayObject& object) const {
        // Nothing to filter needs no room; inflating an empty area would turn it into a real one.
        if (area.isEmpty())
            return {};
        int reach = filterReach(object.filters(), filterScale);
        area.inflate(reach, reach);
        return area;
    }

    void drawParts(Bitmap& bitmap, const DisplayObject& object, const Matrix& matrix) const {
        Canvas canvas(bitmap);
        drawParts(canvas, object, matrix);
    }

    void drawParts(Canvas& canvas, const DisplayObject& object, const Matrix& matrix) const {
        drawContent(canvas, object, matrix);
        for (const auto& child : object.shownChildren()) {
            if (!isDrawn(*child))
                continue;
            Matrix childMatrix = chained(child->matrix(), matrix);
            if (child->rotationY() == 0)
                draw(canvas, *child, childMatrix, child->colorTransform(), child->blendMode());
            else
                drawTurned(canvas, *child, childMatrix);
        }
    }

    Rectangle turnedExtent(const DisplayObject& object, const Matrix& matrix) const {
        // Measured flat, in the object's own space, because the projection has to come before the
        // matrix.
        Rectangle flat = extent(object, {});
        Rectangle area;
        for (double x : {flat.left(), flat.right()})
            for (double y : {flat.top(), flat.bottom()}) {
                Point corner = matrix.transformPoint(object.project({x, y}));
                // The box of two pixels around each corner gives the area a margin of one pixel,
                // and a size even when the object is seen edge-on.
                area = area.unionWith({corner.x - 1, corner.y - 1, 2, 2});
            }
        return pixelsTouched(area);
    }

    // Cairo has no perspective, so the flat picture is drawn in upright strips, each at the size its depth gives.
    void drawTurned(Canvas& canvas, const DisplayObject& object, const Matrix& matrix) const {
        // One scale for both directions, from the change in area: a matrix that scales by 2 and 3
        // gives about 2.45. Mirroring does not matter here, as the matrix itself is applied to
        // each strip.
        double scale = std::sqrt(std::abs(matrix.determinant()));
        auto [bitmap, flat] = object.rasterise(scale, scale, filterScale);
        if (!bitmap)
            return;
        // The raster already has the filters and the mask, but not the object's own colour.
        bitmap->colorTransform(object.colorTransform());
        cairo_t* context = canvas.context();
        cairo_save(context);
        // Smoothed edges would let the background through as thin seams between the strips.
        cairo_set_antialias(context, CAIRO_ANTIALIAS_NONE);
        const double step = flat.width / PERSPECTIVE_STRIPS;
        for (int strip = 0; strip < PERSPECTIVE_STRIPS; ++strip) {
            double left = flat.x + strip * step;
            double shownLeft = object.project({left, 0}).x;
            // The strip's shown width for each unit of flat width. Height comes from the depth at
            // the middle of the strip: a depth of 2 halves it.
            double across = (object.project({left + step, 0}).x - shownLeft) / step;
            double down = 1 / object.projectionDepth(left + step / 2);
            // Leads from bitmap pixels to the projected strip. With a step of 10 and a scale of 2,
            // strip 3 starts at pixel 60; if across is 0.5, that gives 60 * 0.25 = 15, the offset
            // takes off 3 * 10 * 0.5 = 15, and the strip lands on shownLeft.
            Matrix fromPixels{across / scale, 0, 0, down / scale, shownLeft - strip * step * across, flat.y * down};
            if (!canvas.setMatrix(chained(fromPixels, matrix)))
                continue;
            // Set anew for each strip, after the matrix, because Cairo ties a source to the matrix
            // in force when it is set.
            setSourceBitmap(context, *bitmap, true);
            cairo_rectangle(context, strip * step * scale, 0, step * scale, bitmap->height());
            cairo_fill(context);
        }
        // Comes before the dispose, so that the context has gone back to its earlier source when
        // the pixels are freed.
        cairo_restore(context);
        bitmap->dispose();
    }

    double filterScale;
};

// A blank raster for the pixels of `area`, which `scale` leads to.
Raster blankRaster(const Rectangle& area, const Matrix& scale) {
    // Also keeps a scale of 0 from being inverted below. Callers must be ready for a raster
    // without a bitmap.
    if (area.isEmpty() || scale.determinant() == 0)
        return {};
    // The second part is the area in the object's own units: 20 by 10 pixels at a scale of 2 make
    // 10 by 5.
    return {make<Bitmap>(int(area.width), int(area.height)), scale.inverted().transformBounds(area)};
}

} // namespace

void Bitmap::draw(const DisplayObject& source, const Matrix& matrix, double filterScale) {
    if (disposed() || Painting::skipped)
        return;
    Canvas canvas(*this);
    // Starts with no colour change and normal blending, so the source's own colour, blend mode and
    // visibility are ignored, while those of its descendants count.
    Rasteriser(filterScale).draw(canvas, source, matrix);
}

void Bitmap::draw(const Bitmap& source, const Matrix& matrix, bool smoothing) {
    // Reads from a copy, so that pixels already written are not read again. The copy is another
    // object, so this happens only once.
    if (&source == this && !disposed())
        return draw(*clone(), matrix, smoothing);
    Canvas canvas(*this);
    if (canvas.setMatrix(matrix))
        fillWithBitmap(canvas.context(), source, smoothing);
}

Raster DisplayObject::rasterise(double scaleX, double scaleY, double filterScale) const {
    // Signs are dropped: a scale of -2 gives the same unmirrored picture as 2.
    const Matrix scale{std::abs(scaleX), 0, 0, std::abs(scaleY)};
    const Rasteriser rasteriser(filterScale);
    const Rectangle area = rasteriser.extent(*this, scale);
    Raster raster = blankRaster(area, scale);
    if (raster.bitmap && !Painting::skipped)
        rasteriser.drawAlone(*raster.bitmap, *this, relativeTo(area, scale));
    return raster;
}

Raster DisplayObject::rasteriseContent(double scaleX, double scaleY) const {
    const Matrix scale{std::abs(scaleX), 0, 0, std::abs(scaleY)};
    // Covers the object's own content only, so neither children nor filters add to the area.
    const Rectangle area = pixelsTouched(scale.transformBounds(contentBounds()));
    Raster raster = blankRaster(area, scale);
    if (raster.bitmap) {
        Canvas canvas(*raster.bitmap);
        Rasteriser::drawContent(canvas, *this, relativeTo(area, scale));
    }
    return raster;
}

} // namespace runtime
