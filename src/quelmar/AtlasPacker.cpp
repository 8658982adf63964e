/*
 * Collects the named display objects of a clip, packs them into an atlas and paints them there on
 * demand. The constructor gathers the objects and sorts them by area, and pack then tries to place
 * them all, halving the density after each failure. Each attempt refills the placements, which
 * buildAtlasBitmap later reads together with the current width and height. Placements, atlas size
 * and texture regions must therefore change together. Packing also rescales the filters of the
 * clip's own objects, and that change stays.
 */
#include "quelmar/AtlasPacker.h"

#include "quelmar/QuelTextureAtlas.h"
#include "quelmar/QuelTextureSource.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/DisplayObjectContainer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace quelmar {

namespace {

constexpr int ATTEMPTS = 3;
// A leftover strip of this many pixels or fewer is not worth keeping.
constexpr double USELESS_STRIP = 2;

// An object that is no container gives an empty span, which ends the recursive walks.
std::span<const Ref<DisplayObject>> childrenOf(const DisplayObject& object) {
    if (const auto* container = dynamic_cast<const DisplayObjectContainer*>(&object))
        return container->children();
    return {};
}

int textureSide(int pixels) {
    return QuelTextureAtlas::PowerOfTwoRequired ? QuelUtils::getNextPowerOfTwo(pixels) : pixels;
}

// Each outer filter inflates the object's own box, and the result is merged into the bounds, so
// two glows give the larger reach and not the sum. A shadow with blurX 8 and distance 4 inflates
// by 8 / 2 + 4 = 8 across. Its distance counts on both axes, whatever its angle. Inner effects add
// nothing.
void adjustBoundsForFilters(Rectangle& bounds, const DisplayObject& filtered, const DisplayObject& space) {
    const auto include = [&](double dx, double dy) {
        Rectangle grown = filtered.getBounds(&space);
        grown.inflate(dx, dy);
        bounds = bounds.unionWith(grown);
    };
    for (const Filter& filter : filtered.filters()) {
        if (const auto* shadow = std::get_if<DropShadowFilter>(&filter); shadow && !shadow->inner)
            include(shadow->blurX / 2 + shadow->distance, shadow->blurY / 2 + shadow->distance);
        else if (const auto* glow = std::get_if<GlowFilter>(&filter); glow && !glow->inner)
            include(glow->blurX / 2, glow->blurY / 2);
    }
}

// Filters count on the object itself and on its visible direct children, whose boxes are measured
// in the object's space.
Rectangle packingBounds(const DisplayObject& object) {
    Rectangle bounds = object.getBounds();
    adjustBoundsForFilters(bounds, object, object);
    for (const Ref<DisplayObject>& child : childrenOf(object))
        if (child->visible())
            adjustBoundsForFilters(bounds, *child, object);
    return bounds;
}

} // namespace

FreeRectangles::FreeRectangles(int width, int height, int gap)
    : emptyRects{{0, 0, double(width), double(height)}}, padding(gap) {}

// The size asked for is tested without the gap, so a piece may end exactly at the edge of a free
// rectangle. A later rectangle replaces the choice when it is narrower or lower, so the order of
// the list affects the result.
std::optional<Point> FreeRectangles::take(double width, double height) {
    auto choice = emptyRects.end();
    for (auto rect = emptyRects.begin(); rect != emptyRects.end(); ++rect)
        if (rect->width >= width && rect->height >= height &&
            (choice == emptyRects.end() || rect->width < choice->width || rect->height < choice->height))
            choice = rect;
    if (choice == emptyRects.end())
        return std::nullopt;
    const Rectangle free = *choice;
    emptyRects.erase(choice);

    // Cut the way that leaves the largest piece.
    const double takenWidth = width + padding;
    const double takenHeight = height + padding;
    // The gap can push the taken size past the free rectangle. That rest is then negative and is
    // dropped, and the min calls below keep the other strip inside the rectangle.
    const double restWidth = free.width - takenWidth;
    const double restHeight = free.height - takenHeight;
    // Horizontal gives the lower strip the full width, otherwise the right strip gets the full
    // height. For 30 x 60 taken from 100 x 100 without a gap, the largest piece is 70 x 60 = 4200
    // one way and 70 x 100 = 7000 the other, so the right strip keeps its full height.
    const bool horizontal = std::max(restWidth * takenHeight, free.width * restHeight) >=
                            std::max(restWidth * free.height, takenWidth * restHeight);
    if (restWidth > USELESS_STRIP)
        emptyRects.push_back(
            {free.x + takenWidth, free.y, restWidth, horizontal ? std::min(takenHeight, free.height) : free.height});
    if (restHeight > USELESS_STRIP)
        emptyRects.push_back(
            {free.x, free.y + takenHeight, horizontal ? free.width : std::min(takenWidth, free.width), restHeight});
    return free.topLeft();
}

AtlasPacker::AtlasPacker(const Ref<DisplayObjectContainer>& container, QuelUtils::Names names, double widthLimit,
                         int gap)
    : sprite(container), instanceNames(std::move(names)), maxWidth(widthLimit), padding(gap) {
    addDisplayObjectToList(sprite);
    // Large objects go first, while the free space is least cut up, and small ones can use the
    // remains. Equal areas keep their order in the tree.
    std::ranges::stable_sort(displayElements, std::greater{}, [](const Ref<DisplayObject>& object) {
        const Rectangle bounds = object->getBounds();
        return bounds.width * bounds.height;
    });
}

bool AtlasPacker::isNamed(const DisplayObject& object) const {
    return std::ranges::find(instanceNames, object.name()) != instanceNames.end();
}

// Walks depth first, so the first object met with a name represents it and later namesakes are
// left out. The children of a named object are searched too.
void AtlasPacker::addDisplayObjectToList(const Ref<DisplayObject>& object) {
    const auto sameName = [&](const Ref<DisplayObject>& listed) { return listed->name() == object->name(); };
    if (isNamed(*object) && std::ranges::none_of(displayElements, sameName))
        displayElements.push_back(object);
    for (const Ref<DisplayObject>& child : childrenOf(*object))
        addDisplayObjectToList(child);
}

Ref<QuelTextureAtlas> AtlasPacker::pack(double textureWidth, double textureHeight, double pixelDensity) {
    // The atlas size is fixed here from the first density. The retries halve only the objects,
    // which is what gives them more room.
    width = textureSide(std::min(QuelTextureAtlas::MaxTextureWidth, toInt(std::ceil(textureWidth * pixelDensity))));
    height = textureSide(std::min(QuelTextureAtlas::MaxTextureHeight, toInt(std::ceil(textureHeight * pixelDensity))));
    const auto draw = [self = Ref(this)] { return self->buildAtlasBitmap(); };

    Ref<QuelTextureAtlas> atlas;
    for (int attempt = 0; attempt < ATTEMPTS; ++attempt, pixelDensity /= 2) {
        atlas = make<QuelTextureAtlas>(make<CustomTextureSource>(draw, width, height, true, pixelDensity));
        if (placeAll(*atlas, pixelDensity)) {
            shrinkToUsedSize(*atlas);
            break;
        }
        trace("Reducing the pixel density by half to fit all textures");
    }
    return atlas;
}

bool AtlasPacker::placeAll(QuelTextureAtlas& atlas, double density) {
    FreeRectangles space(width, height, padding);
    // A failed attempt leaves a partial list behind, which must not be drawn along with the new
    // one.
    placements.clear();
    usedWidth = usedHeight = 0;
    for (const Ref<DisplayObject>& object : displayElements)
        if (object->visible() && !addTextureToAtlas(atlas, space, *object, density))
            return false;
    return true;
}

bool AtlasPacker::addTextureToAtlas(QuelTextureAtlas& atlas, FreeRectangles& space, DisplayObject& object,
                                    double density) {
    const Rectangle bounds = packingBounds(object);
    // An object over the width limit is packed at density 1, for itself alone. A density already
    // at or below 1 stays.
    if (bounds.width * object.scaleX() > maxWidth && density > 1)
        density = 1;
    Matrix matrix = scaleInSprite(object, density);
    const Rectangle area = matrix.transformBounds(bounds);
    // A texture of size 0 would stand for the whole atlas.
    const int w = std::max(1, toInt(std::ceil(area.width)));
    const int h = std::max(1, toInt(std::ceil(area.height)));
    if (matrix.d != 1)
        scaleFiltersRecurse(&object, std::abs(matrix.d));

    const std::optional<Point> corner = space.take(w, h);
    if (!corner) {
        trace(fmt::format("no room for texture {} need: {} x {}", object.name(), w, h));
        return false;
    }
    atlas.addTexture(object.name(), corner->x, corner->y, w, h, area.x, area.y);
    usedWidth = std::max(usedWidth, toInt(corner->x) + w);
    usedHeight = std::max(usedHeight, toInt(corner->y) + h);
    // Moves the area's top left onto the corner. With area.x at -12 and the corner at 40, the
    // shift is 52.
    matrix.translate(corner->x - area.x, corner->y - area.y);
    placements.push_back({&object, matrix});
    return true;
}

// Only scales are combined, so rotation and position have no part in it. An object at 0.5 inside a
// sprite at 2, with density 2, gets 0.5 * 2 * 2 = 2.
Matrix AtlasPacker::scaleInSprite(const DisplayObject& object, double density) const {
    Matrix matrix{.a = object.scaleX() * density, .d = object.scaleY() * density};
    for (const DisplayObjectContainer* ancestor = object.parent(); ancestor; ancestor = ancestor->parent()) {
        matrix.scale(ancestor->scaleX(), ancestor->scaleY());
        if (sprite == ancestor)
            break;
    }
    return matrix;
}

void AtlasPacker::scaleFiltersRecurse(const Ref<DisplayObject>& object, double factor) {
    if (!object->visible())
        return;
    // The set lets each object be scaled once. Without it a retry, or a named object inside
    // another, would multiply the same filters again.
    if (!object->filters().empty() && scaledFilters.insert(object).second)
        object->setFilters(QuelUtils::scaleFilters(object->filters(), factor));
    for (const Ref<DisplayObject>& child : childrenOf(*object))
        scaleFiltersRecurse(child, factor);
}

void AtlasPacker::shrinkToUsedSize(QuelTextureAtlas& atlas) {
    trace(fmt::format("Original Atlas Size: {} {} used Size: {} {}", width, height, usedWidth, usedHeight));
    // These fields also size the bitmap drawn later, so they must match the resized source.
    width = textureSide(usedWidth);
    height = textureSide(usedHeight);
    atlas.TextureSource->resize(width, height);
    atlas.updateSource();
}

// A named child is packed under its own name, so it must not show in its ancestor's picture as
// well. Only children that were visible are recorded, which keeps the caller from revealing
// others. A hidden child takes its subtree with it, so the walk stops there.
void AtlasPacker::hideChildren(const DisplayObject& object, std::vector<DisplayObject*>& hidden) const {
    for (const Ref<DisplayObject>& child : childrenOf(object)) {
        if (child->visible() && isNamed(*child)) {
            child->setVisible(false);
            hidden.push_back(child);
        } else {
            hideChildren(*child, hidden);
        }
    }
}

Ref<Bitmap> AtlasPacker::buildAtlasBitmap() const {
    // With nothing placed the used size is 0, and the bitmap still gets a side of at least 1.
    const auto bitmap = make<Bitmap>(std::max(width, 1), std::max(height, 1));
    for (const auto& [object, matrix] : placements) {
        std::vector<DisplayObject*> hidden;
        hideChildren(*object, hidden);
        bitmap->draw(*object, matrix);
        // Shown again before the next placement, which may draw this very child.
        for (DisplayObject* child : hidden)
            child->setVisible(true);
    }
    return bitmap;
}

} // namespace quelmar
