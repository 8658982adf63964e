// Turns clips and pictures into textures, atlases, movies and element trees, at the density of the screen.
//
// Clips are drawn when their atlas is uploaded, which may be much later and more than once: whoever hands a clip in
// leaves it as it is from then on.
#pragma once

#include "quelmar/Prelude.h"
#include "quelmar/QuelTracker.h"
#include "runtime/display/Filter.h"

#include <functional>
#include <variant>

namespace runtime {
class Clip;
class DisplayObject;
class DisplayObjectContainer;
} // namespace runtime

namespace quelmar {

class QuelElement;
class QuelElementContainer;
class QuelImage;
class QuelMovie;
class QuelMovieDef;
class QuelTexture;
class QuelTextureAtlas;

// A picture that ships with the application: the name of a library clip or of a file in the data folder.
struct EmbeddedAsset {
    std::string name;
};

// A texture source, bitmap or display object; the address of an image file; an asset; or a function that paints.
using TextureArt = std::variant<Ref<Object>, std::string, EmbeddedAsset, std::function<Ref<Bitmap>()>>;

class QuelUtils {
public:
    using Names = std::vector<std::string>;
    using SavedFilters = std::vector<std::pair<Ref<DisplayObject>, FilterList>>;

    struct FilterMargins {
        double left = 0;
        double right = 0;
    };

    // Texture pixels per design point. The root sets it before any texture is made.
    static inline double ScreenPixelDensity = NOT_A_NUMBER;
    static inline std::string RenderQuality = "high";
    static inline QuelTracker ObjectTracking;

    QuelUtils() = delete;

    static uint32_t getNextPowerOfTwo(uint32_t n);
    // The picture on the stage, made smaller by a factor and blurred by so many passes. The caller disposes its atlas.
    static Ref<QuelTexture> getScreenShotTexture(int blur = 0, double downscale = 1);
    // A whole number, or a power of two below 1.
    static double getCleanScaleFactor(double scale);

    // The atlas has no texture yet. Sizes are in source pixels. Throws for an object that is no picture.
    static Ref<QuelTextureAtlas> anythingToTextureAtlas(const TextureArt& source, double width = 0, double height = 0,
                                                        bool transparent = true, double pixelDensity = 1,
                                                        bool compressed = false, bool centerAlign = false);
    // A size of 0 is taken from the source.
    static Ref<QuelTexture> anythingToTexture(const TextureArt& source, double width = 0, double height = 0,
                                              bool transparent = true, double pixelDensity = 1, bool compressed = false,
                                              bool centerAlign = false);
    // Takes the object from its parent and scales it, for good. Its registration point becomes the texture's origin.
    // Its filters are drawn unscaled, and have room only to the right and below. Density 0 is the screen's.
    static Ref<QuelTexture> displayObjectToTexture(const Ref<DisplayObject>& object, double pixelDensity = 0);
    // Packs the named instances, each as the texture of its name and left out of its named ancestors. Sizes are in
    // design points, the padding in pixels. The density is halved, twice at most, until everything fits.
    static Ref<QuelTextureAtlas> buildTextureAtlas(const Ref<DisplayObjectContainer>& sprite,
                                                   const Names& instanceNames, double textureWidth = 1024,
                                                   double textureHeight = 1024, double maxWidth = 1024,
                                                   double pixelDensity = 0, int padding = 2);

    // Frame numbers are the clip's, from 1; an end of 0 means the last. `inflate` grows each frame on every side.
    static Ref<QuelMovieDef> movieClipToQuelMovieDef(const Ref<Clip>& mc, int startFrame = 1, int endFrame = 0,
                                                     double frameRate = 30, double scaleX = 1, double scaleY = 1,
                                                     bool repeating = false, double inflate = 0);
    static Ref<QuelMovie> movieClipToQuelMovie(const Ref<Clip>& mc, int startFrame = 1, int endFrame = 0,
                                               double frameRate = 30, double scaleX = 1, double scaleY = 1,
                                               bool repeating = false, double inflate = 0);

    // Copies with their blur and distance multiplied.
    static FilterList scaleFilters(FilterList filters, double factor, bool powerOfTwo = false);
    // Scales those of every descendant in place, and lists what they had.
    static void scaleChildFilters(const Ref<DisplayObjectContainer>& container, double factor, bool powerOfTwo = false,
                                  SavedFilters* putBack = nullptr);
    // How far glows and shadows reach beside a text.
    static FilterMargins getFilterMargins(const FilterList& filters);

    // An image for each named instance, in containers that mirror the way to it. No names: the sprite as one image.
    static Ref<QuelElementContainer> spriteToQuelElement(const Ref<DisplayObjectContainer>& sprite,
                                                         std::optional<Names> instanceNames = std::nullopt,
                                                         double textureWidth = 1024, double textureHeight = 1024,
                                                         double maxWidth = 1024, int padding = 2);
    // When not absolute, the object's placement is added to the element's.
    static void copyTransformsFromDisplayObject(const Ref<DisplayObject>& object, const Ref<QuelElement>& element,
                                                bool absolute = true, bool divideByDensity = true);
    // Tints every leaf and keeps its alpha; offsets run to 255. The defaults clear the tint.
    static void setObjectColor(const Ref<QuelElement>& element, double red = 1, double green = 1, double blue = 1,
                               double redOffset = 0, double greenOffset = 0, double blueOffset = 0);
    // Gives every image of the tree the mask, or none.
    static void applyMask(const Ref<QuelElement>& element, const Ref<QuelImage>& mask);
    // The size of the tree's images and movies in its parent's space, at (0, 0).
    static Rectangle getAssetDimensions(const Ref<QuelElement>& element);
    static bool isInDisplayTree(const Ref<QuelElement>& root, const Ref<QuelElement>& element);
};

} // namespace quelmar
