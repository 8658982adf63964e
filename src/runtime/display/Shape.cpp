/*
 * Draws a shape's shared art first and its own graphics over it, and joins both for bounds and
 * hits; without art, graphics alone count.
 */
#include "runtime/display/Shape.h"

#include "runtime/display/Art.h"

namespace runtime {

Rectangle Shape::contentBounds() const {
    return art ? art->bounds().unionWith(graphics.bounds()) : graphics.bounds();
}

void Shape::drawContent(cairo_t* context) const {
    if (art)
        art->draw(context);
    graphics.draw(context);
}

bool Shape::hitsContent(const Point& local) const {
    return (art && art->hits(local)) || graphics.hits(local);
}

} // namespace runtime
