/*
 * Builds element trees from clips and changes or measures such trees. spriteToQuelElement packs
 * the named instances into an atlas and then lets TreeBuilder walk the same clip, pairing objects
 * with textures by name; objects with named descendants become containers and other packed ones
 * become images. The remaining functions work on finished trees: colours and masks are handed down
 * through containers, sizes are gathered on the way back up, and isInDisplayTree climbs the parent
 * links instead.
 */
#include "quelmar/QuelUtils.h"

#include "quelmar/QuelElementContainer.h"
#include "quelmar/QuelImage.h"
#include "quelmar/QuelMovie.h"
#include "quelmar/QuelTextureAtlas.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/text/TextField.h"

#include <algorithm>

namespace quelmar {

namespace {

// Mirrors a packed clip as elements.
struct TreeBuilder {
    // Looks at descendants of any depth but not at the object's own name. Something that is no
    // container has none.
    bool containsNamedChild(const Ref<DisplayObject>& object) const {
        const auto container = object.as<DisplayObjectContainer>();
        return container && std::ranges::any_of(container->children(), [&](const Ref<DisplayObject>& child) {
                   return std::ranges::find(names, child->name()) != names.end() || containsNamedChild(child);
               });
    }

    // None for an object that is hidden or was not packed.
    Ref<QuelElement> addQuelElement(const Ref<DisplayObject>& object) const {
        if (!object->visible())
            return nullptr;
        // This test comes before the atlas lookup, because an object can be named itself and also
        // hold named ones; convertContainer then adds its own picture as well.
        if (containsNamedChild(object))
            return convertContainer(*object.as<DisplayObjectContainer>());
        return atlas.hasTexture(object->name()) ? convertLeaf(object) : nullptr;
    }

    Ref<QuelElement> convertContainer(const DisplayObjectContainer& source) const {
        const auto container = make<QuelElementContainer>();
        container->name = source.name();
        container->setPosition(source.x(), source.y());
        // The container's own picture goes in first, so that it lies behind the children.
        if (atlas.hasTexture(source.name()))
            container->addChild(makeImage(source));
        for (const Ref<DisplayObject>& child : source.children())
            if (const Ref<QuelElement> element = addQuelElement(child))
                container->addChild(element);
        return container;
    }

    Ref<QuelElement> convertLeaf(const Ref<DisplayObject>& source) const {
        const Ref<QuelImage> image = makeImage(*source);
        image->name = source->name();
        image->setRotation(source->rotation());
        image->setColorTransform(source->colorTransform());
        if (source.as<TextField>())
            image->setOffset(image->texture()->OffsetX, image->texture()->OffsetY);

        // The ancestors' scales are in the texture and not on their elements, so the place must take them too.
        Point place{source->x(), source->y()};
        // Each ancestor up to the top multiplies the place: x 10 under a parent at scale 2 and a
        // grandparent at scale 3 becomes 60.
        for (const DisplayObject* ancestor = source->parent(); ancestor; ancestor = ancestor->parent())
            place = {place.x * ancestor->scaleX(), place.y * ancestor->scaleY()};
        image->setPosition(place);
        return image;
    }

    // Callers check hasTexture for the name first. The width test uses the object's own scale: 600
    // wide at scale 2 is 1200, over a limit of 1024, so at screen density 2 the image is shown at
    // scale 2.
    Ref<QuelImage> makeImage(const DisplayObject& source) const {
        const auto image = make<QuelImage>(atlas.getTexture(source.name()));
        image->interactive = false;
        // What is too wide was packed at density 1.
        if (source.getBounds().width * source.scaleX() > maxWidth && QuelUtils::ScreenPixelDensity > 1)
            image->setScale(QuelUtils::ScreenPixelDensity);
        return image;
    }

    // Held by reference, so the name list and the atlas must outlive the builder.
    const QuelUtils::Names& names;
    QuelTextureAtlas& atlas;
    double maxWidth;
};

// The size before any transform. For a movie, width and height are taken separately over all
// frames: frames of 10 by 30 and 20 by 5 give 20 by 30. Containers and images without a texture
// count as 0 by 0.
Point ownSize(const Ref<QuelElement>& element) {
    if (const auto image = element.as<QuelImage>(); image && image->texture())
        return {image->texture()->Width(), image->texture()->Height()};
    Point largest;
    if (const auto movie = element.as<QuelMovie>())
        for (const Ref<QuelTexture>& frame : movie->movieDef()->Frames)
            largest = {std::max(largest.x, frame->Width()), std::max(largest.y, frame->Height())};
    return largest;
}

// Children are measured with this element's combined matrix, not the parent's, so the scales and
// rotations on the way down add to each other and all boxes end up in one space before they are
// joined.
Rectangle getAssetDimensionsForAsset(const Ref<QuelElement>& element, const Matrix& parentMatrix) {
    const Matrix matrix = element->getTransform(parentMatrix);
    const Point size = ownSize(element);
    Rectangle bounds = matrix.transformBounds({0, 0, size.x, size.y});
    if (const auto container = element.as<QuelElementContainer>())
        for (const Ref<QuelElement>& child : container->children())
            bounds = bounds.unionWith(getAssetDimensionsForAsset(child, matrix));
    return bounds;
}

} // namespace

Ref<QuelElementContainer> QuelUtils::spriteToQuelElement(const Ref<DisplayObjectContainer>& sprite,
                                                         std::optional<Names> instanceNames, double textureWidth,
                                                         double textureHeight, double maxWidth, int padding) {
    // Only a missing list is replaced by the sprite's own name; an empty one stays empty.
    const Names names = std::move(instanceNames).value_or(Names{sprite->name()});
    const auto atlas = buildTextureAtlas(sprite, names, textureWidth, textureHeight, maxWidth, 0, padding);
    // maxWidth must be the value the packer got, or the images would be enlarged for the wrong
    // textures.
    const Ref<QuelElement> element = TreeBuilder{names, *atlas, maxWidth}.addQuelElement(sprite);
    if (const auto container = element.as<QuelElementContainer>())
        return container;
    // A single image is wrapped, and a sprite that is hidden or was not packed gives an empty
    // container, so the caller never receives null.
    const auto holder = make<QuelElementContainer>();
    if (element)
        holder->addChild(element);
    return holder;
}

void QuelUtils::copyTransformsFromDisplayObject(const Ref<DisplayObject>& object, const Ref<QuelElement>& element,
                                                bool absolute, bool divideByDensity) {
    // Clearing the element first lets the same sums below serve both modes. Without it, repeated
    // calls pile up.
    if (absolute) {
        element->setPosition(0, 0);
        element->setRotation(0);
        element->setScale(1);
    }
    const double divisor = divideByDensity ? ScreenPixelDensity : 1;
    element->setPosition(element->x() + object->x(), element->y() + object->y());
    element->setRotation(element->rotation() + object->rotation());
    // Scales multiply where positions and rotations add, and only scales are divided by the
    // density: an object at scale 3 on density 2 gives a cleared element 1.5.
    element->setScale(element->scaleX() * object->scaleX() / divisor, element->scaleY() * object->scaleY() / divisor);
}

void QuelUtils::setObjectColor(const Ref<QuelElement>& element, double red, double green, double blue, double redOffset,
                               double greenOffset, double blueOffset) {
    // A container's own colour transform stays untouched, and a null element is passed over.
    if (const auto container = element.as<QuelElementContainer>()) {
        for (const Ref<QuelElement>& child : container->children())
            setObjectColor(child, red, green, blue, redOffset, greenOffset, blueOffset);
    } else if (element) {
        element->setColorTransform({red, green, blue, element->alpha, redOffset, greenOffset, blueOffset, 0});
    }
}

void QuelUtils::applyMask(const Ref<QuelElement>& element, const Ref<QuelImage>& mask) {
    // The mask may itself sit in the tree and must not be made to mask itself.
    if (element == mask)
        return;
    if (const auto image = element.as<QuelImage>())
        image->setMask(mask);
    else if (const auto container = element.as<QuelElementContainer>())
        for (const Ref<QuelElement>& child : container->children())
            applyMask(child, mask);
}

// The element's own scale and rotation count but its position is dropped: an image of 100 by 50 at
// scale 2, placed at x 30, gives 200 by 100 at the origin.
Rectangle QuelUtils::getAssetDimensions(const Ref<QuelElement>& element) {
    const Rectangle bounds = getAssetDimensionsForAsset(element, {});
    return {0, 0, bounds.width, bounds.height};
}

// The root counts as part of its own tree. A null element or a null root gives false.
bool QuelUtils::isInDisplayTree(const Ref<QuelElement>& root, const Ref<QuelElement>& element) {
    for (Ref<QuelElement> link = element; link; link = link->parent())
        if (link == root)
            return true;
    return false;
}

} // namespace quelmar
