// Lays pictures of clips out in rows, each under its caption.
#pragma once

#include "runtime/display/Bitmap.h"
#include "runtime/display/Clip.h"

namespace clipview {

class Sheet {
public:
    // Each picture is drawn at `scale`, or smaller if a side would pass `largestSide` pixels.
    Sheet(double scale, double largestSide, bool showsGuides)
        : scale(scale), largestSide(largestSide), showsGuides(showsGuides) {}

    void add(runtime::Clip* clip, const std::string& caption);
    // The background is 0xAARRGGBB. A sheet of one picture has no caption.
    runtime::Ref<runtime::Bitmap> render(uint32_t background) const;

private:
    struct Cell {
        runtime::Ref<runtime::Bitmap> picture;
        runtime::Ref<runtime::Bitmap> caption;
    };

    double scale;
    double largestSide;
    bool showsGuides;
    std::vector<Cell> cells;
};

} // namespace clipview
