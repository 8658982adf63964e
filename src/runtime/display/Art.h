// A piece of plain SVG, shared by every instance of its clip. It is parsed and measured when first needed.
#pragma once

#include "runtime/core/Geometry.h"

#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using cairo_t = struct _cairo;
using RsvgHandle = struct _RsvgHandle;

namespace runtime {

class Art : public std::enable_shared_from_this<Art> {
public:
    // The group of the document that holds the drawing.
    static constexpr const char* GROUP_ID = "clip-art";

    // `source` says where the drawing comes from, for error messages.
    Art(std::string document, std::string source);
    // A placeholder, which has a size and draws nothing.
    explicit Art(const Rectangle& box) : bounds_(box) {}

    Rectangle bounds() const;
    void draw(cairo_t* context) const;
    bool hits(const Point& point) const;

private:
    RsvgHandle* parsed(const Matrix& transform) const;
    void keepParsed() const;
    bool uses(const char* feature) const { return document.find(feature) != document.npos; }
    void drawFromUprightPicture(cairo_t* context, const Matrix& transform) const;
    Rectangle geometricBounds() const;
    Rectangle paintedBounds(Rectangle within) const;
    Rectangle tracedBounds(Rectangle within) const;
    double coverageScale() const;

    std::string document;
    std::string source;
    mutable std::shared_ptr<RsvgHandle> handle;
    // Its place among the drawings kept parsed, while it is one of them.
    mutable std::optional<std::list<std::weak_ptr<const Art>>::iterator> keptAt;
    mutable Matrix handleTransform;
    mutable std::optional<Rectangle> bounds_;
    // A coarse map of where there is ink, row by row.
    mutable std::vector<std::vector<bool>> coverage;
};

} // namespace runtime
