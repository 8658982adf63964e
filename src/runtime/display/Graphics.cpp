/*
 * Records vector drawing calls as a list of paths and replays them through Cairo, both to paint
 * them and to test hits. Shape calls end in add, which appends a segment to the last path, or
 * first opens a new one when a style was set since. A path keeps a copy of the fill and line in
 * force when it was opened, so styles must be set before the shapes that use them. The pen
 * position carries over from path to path, and the bounds grow as segments arrive, so that draw
 * and hits only read what is stored.
 */
#include "runtime/display/Graphics.h"

#include "runtime/display/Canvas.h"
#include "runtime/display/DisplayObject.h"

#include <algorithm>
#include <cairo.h>

namespace runtime {
namespace {

// How far towards its corner the control points of a quarter ellipse lie.
constexpr double QUARTER_ARC_PULL = 0.5522847498;
// In the drawing's own units, so the line grows and shrinks with the matrix in force.
constexpr double HAIRLINE = 1;

void setColor(cairo_t* context, uint32_t color, double alpha) {
    cairo_set_source_rgba(context, (color >> 16 & 255) / 255.0, (color >> 8 & 255) / 255.0, (color & 255) / 255.0,
                          alpha);
}

} // namespace

void Graphics::clear() {
    paths.clear();
    fill.reset();
    line.reset();
    // Has to be set here: with no paths left, add must open one before it can append to the last.
    styleChanged = true;
    hasBounds = false;
    pen = {};
    bounds_ = {};
    owner.contentChanged();
}

void Graphics::beginFill(uint32_t color, double alpha) {
    fill = Paint{color, alpha, 0};
    styleChanged = true;
}

void Graphics::endFill() {
    fill.reset();
    styleChanged = true;
}

void Graphics::lineStyle(double thickness, uint32_t color, double alpha) {
    // Negative thicknesses become hairlines too; noLine is the way to have no line.
    line = Paint{color, alpha, thickness > 0 ? thickness : HAIRLINE};
    styleChanged = true;
}

void Graphics::noLine() {
    line.reset();
    styleChanged = true;
}

void Graphics::moveTo(double x, double y) {
    add(Segment::Move, {x, y});
}

void Graphics::lineTo(double x, double y) {
    add(Segment::Line, {x, y});
}

void Graphics::drawRect(double x, double y, double width, double height) {
    moveTo(x, y);
    lineTo(x + width, y);
    lineTo(x + width, y + height);
    lineTo(x, y + height);
    // Closing also brings the pen back to the first corner, as Cairo does with its own current
    // point.
    add(Segment::Close, {x, y});
}

void Graphics::drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                             double ellipseHeight) {
    // The ellipse cannot outgrow the rectangle: a width of 10 with an ellipse width of 30 gives rx
    // = 5, and the top edge shrinks to a point.
    const double rx = std::min(ellipseWidth, width) / 2;
    const double ry = std::min(ellipseHeight < 0 ? ellipseWidth : ellipseHeight, height) / 2;
    const double right = x + width;
    const double bottom = y + height;
    moveTo(x + rx, y);
    lineTo(right - rx, y);
    // Each corner curves from where the pen is to the first point, bending towards the second, so
    // the edge before it must end exactly where the curve begins.
    add(Segment::Corner, {right, y + ry}, {right, y});
    lineTo(right, bottom - ry);
    add(Segment::Corner, {right - rx, bottom}, {right, bottom});
    lineTo(x + rx, bottom);
    add(Segment::Corner, {x, bottom - ry}, {x, bottom});
    lineTo(x, y + ry);
    add(Segment::Corner, {x + rx, y}, {x, y});
    add(Segment::Close, {x + rx, y});
}

void Graphics::drawCircle(double x, double y, double radius) {
    // With the ellipse as large as the square, the straight edges have no length and four quarter
    // arcs remain.
    drawRoundRect(x - radius, y - radius, 2 * radius, 2 * radius, 2 * radius);
}

void Graphics::add(Segment::Kind kind, Point to, Point corner) {
    // The new path starts with a move to the pen, so a lineTo straight after a change of style
    // goes on from the last point.
    if (std::exchange(styleChanged, false))
        paths.push_back({fill, line, {{Segment::Move, pen, {}}}});
    paths.back().segments.push_back({kind, to, corner});
    // A move leaves no ink. Its position enters the bounds as the pen, once something is drawn
    // from there. The corner can stay out, because a quarter arc keeps within the box of its two
    // ends.
    if (kind != Segment::Move) {
        include(pen);
        include(to);
        owner.contentChanged();
    }
    pen = to;
}

void Graphics::include(const Point& point) {
    // The first point replaces the box instead of widening it, or an untouched starting box would
    // count as drawn.
    if (!std::exchange(hasBounds, true))
        bounds_ = {point.x, point.y, 0, 0};
    // Half of the line falls on each side of the path: a thickness of 4 at (10, 10) covers 8 to
    // 12. The current line is also that of the last path, since add opens a new path after a
    // change.
    const double reach = line ? line->thickness / 2 : 0;
    const double left = std::min(bounds_.x, point.x - reach);
    const double top = std::min(bounds_.y, point.y - reach);
    bounds_ = {left, top, std::max(bounds_.right(), point.x + reach) - left,
               std::max(bounds_.bottom(), point.y + reach) - top};
}

void Graphics::trace(cairo_t* context, const Path& path) {
    cairo_new_path(context);
    // Shapes of one style share a path, so one drawn inside another cuts a hole in it.
    cairo_set_fill_rule(context, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_set_line_cap(context, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(context, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(context, path.line ? path.line->thickness : 0);
    Point from;
    for (const auto& [kind, to, corner] : path.segments) {
        // Only corners use these. From (0, 0) to (10, 10) with the corner at (10, 0), they are
        // about (5.5, 0) and (10, 4.5).
        const Point first = from + (corner - from) * QUARTER_ARC_PULL;
        const Point second = to + (corner - to) * QUARTER_ARC_PULL;
        switch (kind) {
        case Segment::Move: cairo_move_to(context, to.x, to.y); break;
        case Segment::Line: cairo_line_to(context, to.x, to.y); break;
        case Segment::Corner: cairo_curve_to(context, first.x, first.y, second.x, second.y, to.x, to.y); break;
        case Segment::Close: cairo_close_path(context); break;
        }
        from = to;
    }
}

void Graphics::draw(cairo_t* context) const {
    for (const Path& path : paths) {
        trace(context, path);
        if (path.fill) {
            setColor(context, path.fill->color, path.fill->alpha);
            // Keeps the path for the line, which goes on top and covers the edge of the fill.
            cairo_fill_preserve(context);
        }
        if (path.line) {
            setColor(context, path.line->color, path.line->alpha);
            cairo_stroke(context);
        }
    }
    // A path with a fill but no line is still in the context here, and would join whatever is
    // drawn next.
    cairo_new_path(context);
}

bool Graphics::hits(const Point& point) const {
    if (!bounds_.contains(point))
        return false;
    // Cairo answers from the geometry alone, whatever the size of the surface, so one pixel is
    // enough.
    Canvas scratch(*make<Bitmap>(1, 1));
    cairo_t* context = scratch.context();
    return std::ranges::any_of(paths, [&](const Path& path) {
        trace(context, path);
        // Alpha plays no part: a fill with an alpha of 0 still takes hits.
        return (path.fill && cairo_in_fill(context, point.x, point.y)) ||
               (path.line && cairo_in_stroke(context, point.x, point.y));
    });
}

} // namespace runtime
