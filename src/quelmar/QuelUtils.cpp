/*
 * Turns art of several kinds into texture atlases, and works out the scales and filter sizes that
 * drawing it needs. Art passes through makeSource, which picks the texture source for its kind;
 * anythingToTextureAtlas wraps that source in an atlas, and anythingToTexture adds one texture
 * named "default" to it. displayObjectToTexture goes its own way, because it first scales the
 * object to pixels and makes room for its filters. The filter functions work on lists and clip
 * trees and do not touch textures.
 */
#include "quelmar/QuelUtils.h"

#include "quelmar/AtlasPacker.h"
#include "quelmar/FileTextureSource.h"
#include "quelmar/QuelTextureAtlas.h"
#include "quelmar/QuelTextureSource.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Clip.h"
#include "zqf/Util.h"

#include <cmath>

namespace quelmar {

namespace {

constexpr double SMALLEST_CLEAN_SCALE = 1.0 / 64;

template <class T>
Ref<T> artAs(const TextureArt& art) {
    const auto* object = std::get_if<Ref<Object>>(&art);
    return object ? object->as<T>() : nullptr;
}

// The first kind that fits wins. A ready-made source is returned as it is, so the size, density
// and flags passed along have no effect on it; a bitmap brings its own size and takes the screen's
// density. An empty function matches no branch and ends in the throw.
Ref<QuelTextureSource> makeSource(const TextureArt& art, double width, double height, bool transparent, double density,
                                  bool compressed, bool centerAlign) {
    if (const auto source = artAs<QuelTextureSource>(art))
        return source;
    if (const auto bitmap = artAs<Bitmap>(art))
        return make<BitmapTextureSource>(bitmap);
    if (const auto object = artAs<DisplayObject>(art))
        return make<DisplayObjectTextureSource>(object, width, height, transparent, density);
    if (const auto* address = std::get_if<std::string>(&art))
        return make<FileTextureSource>(*address, width, height, transparent, density, compressed, centerAlign);
    if (const auto* asset = std::get_if<EmbeddedAsset>(&art))
        return make<EmbeddedTextureSource>(asset->name, width, height, transparent, density, compressed);
    if (const auto* builder = std::get_if<std::function<Ref<Bitmap>()>>(&art); builder && *builder)
        return make<CustomTextureSource>(*builder, width, height, transparent, density);
    throw Error("invalid texture image");
}

// The room the filters take at this density, with fractions cut off. The measurement reads the
// filters the object carries, so the scaled ones are set for its duration and the old ones put
// back before returning.
Point filterExtentAt(DisplayObject& object, double density) {
    const FilterList filters = object.filters();
    object.setFilters(QuelUtils::scaleFilters(filters, density));
    const Point extent{std::trunc(Util::getFilterWidth(&object)), std::trunc(Util::getFilterHeight(&object))};
    object.setFilters(filters);
    return extent;
}

} // namespace

// Above 0.5 the scale goes up to a whole number, below that to the nearest listed power of two
// that is not smaller: 2.3 gives 3, 0.6 gives 1, 0.3 gives 0.5, and 0.25 stays.
double QuelUtils::getCleanScaleFactor(double scale) {
    if (scale > 0.5)
        return std::ceil(scale);
    for (const double clean : {0.5, 0.25, 0.125, 0.0625})
        if (scale > clean / 2)
            return clean;
    // Reached at 1/32 and below, zero and negative scales included, so the result is always above
    // zero.
    return SMALLEST_CLEAN_SCALE;
}

Ref<QuelTextureAtlas> QuelUtils::anythingToTextureAtlas(const TextureArt& source, double width, double height,
                                                        bool transparent, double pixelDensity, bool compressed,
                                                        bool centerAlign) {
    return make<QuelTextureAtlas>(
        makeSource(source, width, height, transparent, pixelDensity, compressed, centerAlign));
}

Ref<QuelTexture> QuelUtils::anythingToTexture(const TextureArt& source, double width, double height, bool transparent,
                                              double pixelDensity, bool compressed, bool centerAlign) {
    // The clip is drawn only when the atlas is uploaded, and must then still show the frame that
    // is measured here.
    if (const auto clip = artAs<Clip>(source))
        Util::stopAll(clip);
    Rectangle bounds{0, 0, width, height};
    if (const auto object = artAs<DisplayObject>(source))
        bounds = object->getBounds();
    else if (const auto bitmap = artAs<Bitmap>(source))
        bounds = bitmap->rect();

    // A source cuts fractions off its size, so a size taken from the bounds is rounded up while
    // the texture keeps the exact one: art 10.4 wide gets an atlas of 11 and a texture of 10.4.
    const auto atlas = anythingToTextureAtlas(source, width != 0 ? width : std::ceil(bounds.width),
                                              height != 0 ? height : std::ceil(bounds.height), transparent,
                                              pixelDensity, compressed, centerAlign);
    return atlas->addTexture("default", 0, 0, bounds.width, bounds.height, bounds.x, bounds.y);
}

Ref<QuelTexture> QuelUtils::displayObjectToTexture(const Ref<DisplayObject>& object, double pixelDensity) {
    const double density = pixelDensity == 0 ? ScreenPixelDensity : pixelDensity;
    Util::stopAll(object);
    const Point margin = filterExtentAt(*object, density);
    // The object's scale and the density become one factor: scale 0.5 at density 2 makes 1, so
    // bounds 100.3 wide take 101 pixels, and the filter margin comes on top.
    const Matrix toPixels{.a = object->scaleX() * density, .d = object->scaleY() * density};
    const Rectangle area = toPixels.transformBounds(object->getBounds());

    // The wrapper stays at scale 1 and the object inside carries the pixel scale, so that a
    // drawing of the wrapper comes out in texture pixels.
    const auto wrapper = make<Sprite>();
    object->setScaleX(toPixels.a);
    object->setScaleY(toPixels.d);
    wrapper->addChild(object);

    const double width = std::ceil(area.width) + margin.x;
    const double height = std::ceil(area.height) + margin.y;
    const auto atlas = make<QuelTextureAtlas>(make<DisplayObjectTextureSource>(wrapper, width, height, true, density));
    return atlas->addTexture("default", 0, 0, width, height, area.x, area.y);
}

Ref<QuelTextureAtlas> QuelUtils::buildTextureAtlas(const Ref<DisplayObjectContainer>& sprite,
                                                   const Names& instanceNames, double textureWidth,
                                                   double textureHeight, double maxWidth, double pixelDensity,
                                                   int padding) {
    return make<AtlasPacker>(sprite, instanceNames, maxWidth, padding)
        ->pack(textureWidth, textureHeight, pixelDensity == 0 ? ScreenPixelDensity : pixelDensity);
}

// Rounding follows scaling: a blur of 10 at factor 0.5 is 5 and then becomes 8. The rounding
// visitor must compile for whichever filter the variant can hold, so a new filter type needs blurX
// and blurY too.
FilterList QuelUtils::scaleFilters(FilterList filters, double factor, bool powerOfTwo) {
    const auto roundBlur = [](auto& filter) {
        filter.blurX = getNextPowerOfTwo(toUint(filter.blurX));
        filter.blurY = getNextPowerOfTwo(toUint(filter.blurY));
    };
    for (Filter& filter : filters) {
        filter = scaledFilter(filter, factor);
        if (powerOfTwo)
            std::visit(roundBlur, filter);
    }
    return filters;
}

// Starts at the children, so the container's own filters stay as they are. A second call scales
// the already scaled filters again.
void QuelUtils::scaleChildFilters(const Ref<DisplayObjectContainer>& container, double factor, bool powerOfTwo,
                                  SavedFilters* putBack) {
    for (int i = container->numChildren() - 1; i >= 0; --i) {
        const Ref<DisplayObject> child = container->getChildAt(i);
        if (!child->filters().empty()) {
            // Saved before the change and appended to what the list already holds; setting each
            // pair's filters back on its object undoes the call.
            if (putBack)
                putBack->emplace_back(child, child->filters());
            child->setFilters(scaleFilters(child->filters(), factor, powerOfTwo));
        }
        if (const auto inner = child.as<DisplayObjectContainer>())
            scaleChildFilters(inner, factor, powerOfTwo, putBack);
    }
}

QuelUtils::FilterMargins QuelUtils::getFilterMargins(const FilterList& filters) {
    FilterMargins margins;
    // Half the blur reaches out on either side, and the shift moves that reach sideways: blur 8
    // shifted by 4 adds 0 on the left and 8 on the right. A side never goes below 0, so one filter
    // cannot eat the room another needs. The margins of several filters add up.
    const auto add = [&](double blur, double shift) {
        margins.left += std::max(0.0, blur / 2 - shift);
        margins.right += std::max(0.0, blur / 2 + shift);
    };
    for (const Filter& filter : filters) {
        if (const auto* glow = std::get_if<GlowFilter>(&filter); glow && !glow->inner)
            add(glow->blurX, 0);
        else if (const auto* shadow = std::get_if<DropShadowFilter>(&filter))
            add(shadow->blurX, shadow->distance * std::cos(toRadians(shadow->angle)));
    }
    return margins;
}

} // namespace quelmar
