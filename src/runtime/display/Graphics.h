// Vector drawing made by code, kept as a list of paths.
#pragma once

#include "runtime/core/Geometry.h"

#include <cstdint>
#include <optional>
#include <vector>

using cairo_t = struct _cairo;

namespace runtime {

class DisplayObject;

class Graphics {
public:
    explicit Graphics(DisplayObject& owner) : owner(owner) {}
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    // Removes the drawing, and the fill and line styles.
    void clear();
    // Colours are 0xRRGGBB.
    void beginFill(uint32_t color, double alpha = 1);
    void endFill();
    // A thickness of 0 is a hairline.
    void lineStyle(double thickness, uint32_t color = 0, double alpha = 1);
    void noLine();

    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void drawRect(double x, double y, double width, double height);
    // The corners are quarters of an ellipse of that width and height (the width again, when not given).
    void drawRoundRect(double x, double y, double width, double height, double ellipseWidth, double ellipseHeight = -1);
    void drawCircle(double x, double y, double radius);

    // Includes the line width.
    Rectangle bounds() const { return bounds_; }
    void draw(cairo_t* context) const;
    bool hits(const Point& point) const;

private:
    struct Paint {
        uint32_t color;
        double alpha;
        double thickness;
    };
    struct Segment {
        enum Kind { Move, Line, Corner, Close } kind;
        Point to;
        Point corner;
    };
    struct Path {
        std::optional<Paint> fill;
        std::optional<Paint> line;
        std::vector<Segment> segments;
    };

    void add(Segment::Kind kind, Point to, Point corner = {});
    void include(const Point& point);
    static void trace(cairo_t* context, const Path& path);

    DisplayObject& owner;
    std::vector<Path> paths;
    std::optional<Paint> fill;
    std::optional<Paint> line;
    bool styleChanged = true;
    bool hasBounds = false;
    Point pen;
    Rectangle bounds_;
};

} // namespace runtime
