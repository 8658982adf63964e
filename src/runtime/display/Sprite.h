// A container with a drawing of its own below its children.
#pragma once

#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Graphics.h"

namespace runtime {

class Sprite : public DisplayObjectContainer {
public:
    Graphics graphics{*this};

    Rectangle contentBounds() const override { return graphics.bounds(); }
    void drawContent(cairo_t* context) const override { graphics.draw(context); }
    bool hitsContent(const Point& local) const override { return graphics.hits(local); }
};

} // namespace runtime
