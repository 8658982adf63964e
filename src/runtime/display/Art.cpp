/*
 * Draws SVG documents through librsvg into cairo contexts, and measures and hit-tests them. The
 * parsed handle, the bounds and the coverage grid are made on first use and kept, though a handle
 * may be let go and parsed again later. The shared handle carries a transform in its stylesheet,
 * so its users ask parsed() for it with the transform they need. Measuring and hit-testing may
 * paint into a scratch bitmap, which leads back into draw() and bounds().
 */
#include "runtime/display/Art.h"

#include "runtime/core/Error.h"
#include "runtime/display/Canvas.h"
#include "runtime/display/Pixels.h"

#include <cmath>
#include <fmt/format.h>
#include <librsvg/rsvg.h>
#include <list>
#include <memory>

namespace runtime {
namespace {

// A parsed drawing is many times the size of its text, so only the latest are kept.
constexpr size_t PARSED_DRAWINGS_KEPT = 128;
constexpr double COVERAGE_SIDE = 256;
constexpr double SVG_FILTER_ROOM = 40;
constexpr double LARGEST_SCRATCH_SIDE = 2048;
constexpr double TURN_OVERSAMPLING = 1.5;

// The area's corner lands on pixel 0, as area.x * scale - area.x * scale = 0. Sizes round up, so
// an area 10.5 wide at scale 1 gets 11 pixels.
Ref<Bitmap> painted(const Art& art, const Rectangle& area, double scale) {
    auto bitmap = make<Bitmap>(int(std::ceil(area.width * scale)), int(std::ceil(area.height * scale)));
    Canvas canvas(*bitmap);
    canvas.setMatrix({scale, 0, 0, scale, -area.x * scale, -area.y * scale});
    art.draw(canvas.context());
    return bitmap;
}

} // namespace

Art::Art(std::string document, std::string source) : document(std::move(document)), source(std::move(source)) {}

// The art keeps ownership of the handle, which carries the given transform only until the next
// call with another one.
RsvgHandle* Art::parsed(const Matrix& transform) const {
    if (!handle) {
        GError* failure = nullptr;
        auto* created =
            rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(document.data()), document.size(), &failure);
        if (!created) {
            std::string message = fmt::format("{}: error: {}", source, failure->message);
            g_error_free(failure);
            throw Error(message);
        }
        handle.reset(created, g_object_unref);
        // A new handle has no stylesheet yet, so the remembered transform must go back to the
        // default; otherwise a repeat of the old transform would be skipped below.
        handleTransform = {};
    }
    keepParsed();
    // librsvg sizes its temporary pictures wrongly under a rotated or mirrored context, so the transform goes inside.
    if (std::exchange(handleTransform, transform) != transform) {
        // Reached only when the transform differs from the last one, so drawing again in the same
        // place needs no new stylesheet.
        const auto& [a, b, c, d, tx, ty] = transform;
        std::string sheet = fmt::format("#{}{{transform:matrix({},{},{},{},{},{})}}", GROUP_ID, a, b, c, d, tx, ty);
        rsvg_handle_set_stylesheet(handle.get(), reinterpret_cast<const guint8*>(sheet.data()), sheet.size(), nullptr);
    }
    return handle.get();
}

// The drawings used least lately let go of their parsed form first: a dialog that opens again finds its own.
void Art::keepParsed() const {
    // Runs from the least to the most lately used. The entries are weak, so the list keeps no art
    // alive; one that is gone leaves an expired entry, dropped when it reaches the front.
    static std::list<std::weak_ptr<const Art>> kept;
    if (keptAt)
        kept.splice(kept.end(), kept, *keptAt);
    else
        keptAt = kept.insert(kept.end(), weak_from_this());
    if (kept.size() <= PARSED_DRAWINGS_KEPT)
        return;
    if (const auto oldest = kept.front().lock()) {
        // Both are cleared together: the list entry is about to go, and an iterator still kept to
        // it would dangle at the next use.
        oldest->handle.reset();
        oldest->keptAt.reset();
    }
    kept.pop_front();
}

Rectangle Art::bounds() const {
    if (bounds_)
        return *bounds_;
    Rectangle area = geometricBounds();
    if (area.isEmpty())
        return *(bounds_ = area);
    // Geometry knows nothing of what is cut away or of what a filter spreads, and overstates turned shapes.
    if (uses("<filter") || uses("<clipPath") || uses("<mask")) {
        Rectangle roomy = area;
        // Clips and masks only cut away, so filters alone need extra room around the shapes.
        if (uses("<filter"))
            roomy.inflate(SVG_FILTER_ROOM, SVG_FILTER_ROOM);
        area = paintedBounds(roomy).intersection(roomy);
    } else if (uses("rotate(") || uses("skew")) {
        area = tracedBounds(area).intersection(area);
    }
    return *(bounds_ = area);
}

Rectangle Art::geometricBounds() const {
    const RsvgRectangle viewport{0, 0, 1, 1};
    RsvgRectangle ink{};
    RsvgRectangle logical{};
    // Asks with the default transform, because the last draw may have left another in the
    // stylesheet, which would move the result.
    rsvg_handle_get_geometry_for_layer(parsed({}), fmt::format("#{}", GROUP_ID).c_str(), &viewport, &ink, &logical,
                                       nullptr);
    return {ink.x, ink.y, ink.width, ink.height};
}

Rectangle Art::paintedBounds(Rectangle within) const {
    // Sets provisional bounds first: painting runs draw(), which asks bounds(), and without a
    // value there the two would call each other without end. bounds() then stores the measured
    // result over it.
    bounds_ = within = pixelsTouched(within);
    // An area 4096 wide gives a scale of 0.5, and the matrix below doubles the ink back to the
    // art's own units.
    const double scale = std::min(1.0, LARGEST_SCRATCH_SIDE / std::max(within.width, within.height));
    Ref<Bitmap> picture = painted(*this, within, scale);
    Rectangle ink = Matrix{1 / scale, 0, 0, 1 / scale, within.x, within.y}.transformBounds(picture->inkBounds());
    picture->dispose();
    return ink;
}

// Turned shapes measured from their outlines as cairo records them, as tight as painting them but without a pixel.
Rectangle Art::tracedBounds(Rectangle within) const {
    within = pixelsTouched(within);
    GError* failure = nullptr;
    // A handle of its own keeps this special stylesheet off the shared one.
    std::unique_ptr<RsvgHandle, decltype(&g_object_unref)> outlines(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(document.data()), document.size(), &failure),
        g_object_unref);
    if (!outlines) {
        g_error_free(failure);
        return within;
    }
    // A group drawn with an opacity is blended in from a picture as large as the surface, which would all count as ink.
    const std::string sheet = fmt::format("*{{opacity:1}}[opacity=\"0\"]{{display:none}}"
                                          "#{}{{transform:matrix(1,0,0,1,{},{})}}",
                                          GROUP_ID, -within.x, -within.y);
    rsvg_handle_set_stylesheet(outlines.get(), reinterpret_cast<const guint8*>(sheet.data()), sheet.size(), nullptr);
    const cairo_rectangle_t extent{within.x, within.y, within.width, within.height};
    cairo_surface_t* recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extent);
    cairo_t* context = cairo_create(recording);
    // Undoes the shift made in the stylesheet, so the extents come out in the art's own
    // coordinates.
    cairo_translate(context, within.x, within.y);
    const RsvgRectangle viewport{0, 0, within.width, within.height};
    const bool drawn = rsvg_handle_render_document(outlines.get(), context, &viewport, nullptr);
    cairo_destroy(context);
    double x = 0, y = 0, width = 0, height = 0;
    cairo_recording_surface_ink_extents(recording, &x, &y, &width, &height);
    cairo_surface_destroy(recording);
    return drawn ? Rectangle{x, y, width, height} : within;
}

void Art::draw(cairo_t* context) const {
    if (document.empty())
        return;
    cairo_matrix_t current;
    cairo_get_matrix(context, &current);
    Matrix transform{current.xx, current.yx, current.xy, current.yy, current.x0, current.y0};
    // librsvg stretches a shape's gradient when it draws the shape aslant.
    if ((transform.b != 0 || transform.c != 0) && uses("Gradient"))
        return drawFromUprightPicture(context, transform);

    cairo_save(context);
    cairo_identity_matrix(context);
    // From here on everything is in device pixels, as the context's matrix is now the identity.
    // Cutting the area to the clip keeps the viewport no larger than what can show.
    double left, top, right, bottom;
    cairo_clip_extents(context, &left, &top, &right, &bottom);
    const Rectangle area =
        pixelsTouched(transform.transformBounds(bounds())).intersection({left, top, right - left, bottom - top});
    if (!area.isEmpty()) {
        cairo_translate(context, area.x, area.y);
        // The offset moves from the transform to the context, so the viewport starts at 0 while
        // the art stays in place.
        transform.translate(-area.x, -area.y);
        const RsvgRectangle viewport{0, 0, area.width, area.height};
        if (!rsvg_handle_render_document(parsed(transform), context, &viewport, nullptr))
            reportMissing("art", source);
    }
    cairo_restore(context);
}

void Art::drawFromUprightPicture(cairo_t* context, const Matrix& transform) const {
    Rectangle area = pixelsTouched(bounds());
    // The margin gives the bilinear filter clear pixels to blend the edges into.
    area.inflate(1, 1);
    // The more enlarged axis decides. An art turned and doubled gives 2, so the scale is 3, and an
    // area of 100 by 50 with its margin makes a picture of 300 by 150.
    const double shown = std::max(std::hypot(transform.a, transform.b), std::hypot(transform.c, transform.d));
    const double scale = std::min(shown * TURN_OVERSAMPLING, LARGEST_SCRATCH_SIDE / std::max(area.width, area.height));
    // painted() uses an upright matrix, so the nested draw() takes its direct way and does not
    // come back here.
    Ref<Bitmap> picture = painted(*this, area, scale);
    cairo_save(context);
    cairo_translate(context, area.x, area.y);
    cairo_scale(context, 1 / scale, 1 / scale);
    setSourceBitmap(context, *picture, true);
    // The filter belongs to the current source, so it can only be set once the picture is that
    // source.
    cairo_pattern_set_filter(cairo_get_source(context), CAIRO_FILTER_BILINEAR);
    cairo_paint(context);
    cairo_restore(context);
    picture->dispose();
}

double Art::coverageScale() const {
    // Caps the longer side at 256 cells and never enlarges: bounds of 512 by 100 give 0.5, a grid
    // of 256 by 50.
    return std::min(1.0, COVERAGE_SIDE / std::max(bounds().width, bounds().height));
}

bool Art::hits(const Point& point) const {
    if (!bounds().contains(point))
        return false;
    // Without a document there is no ink to test, so the bounds alone decide.
    if (document.empty())
        return true;
    if (coverage.empty()) {
        Ref<Bitmap> picture = painted(*this, bounds(), coverageScale());
        const uint32_t* next = picture->pixels();
        // One bit for each pixel. The inner loop variable is a proxy for its bit, so assigning to
        // it writes into the row, and the pixels are read row by row in the same order.
        coverage.assign(picture->height(), std::vector<bool>(picture->width()));
        for (auto& row : coverage)
            for (auto inked : row)
                inked = pixel::alpha(*next++) > 0;
    }
    const Point cell = (point - bounds().topLeft()) * coverageScale();
    // The limits catch a point at the far edge, whose cell could otherwise fall one past the last
    // row or column. At a scale of 0.5, a point 100 units below the top looks in row 50.
    const auto& row = coverage[std::min(size_t(cell.y), coverage.size() - 1)];
    return row[std::min(size_t(cell.x), row.size() - 1)];
}

} // namespace runtime
