// Plain art: a piece of a clip's drawing, or one made by code. It takes no input itself.
#pragma once

#include "runtime/display/DisplayObject.h"
#include "runtime/display/Graphics.h"

#include <memory>

namespace runtime {

class Art;

class Shape : public DisplayObject {
public:
    Shape() = default;
    explicit Shape(std::shared_ptr<const Art> art) : art(std::move(art)) {}

    Graphics graphics{*this};

    Rectangle contentBounds() const override;
    void drawContent(cairo_t* context) const override;
    bool hitsContent(const Point& local) const override;

private:
    std::shared_ptr<const Art> art;
};

} // namespace runtime
