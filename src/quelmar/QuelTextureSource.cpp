/*
 * Supplies an atlas with pixels from a file or library, a builder function, a display object, a
 * bitmap, or drawing on the GPU. The base class turns the source size into the texture size, and
 * its bitmap helpers fit pictures to that. An upload usually goes through createTexture, which
 * puts an empty texture into the binding, and then uploadBitmap, which has getBitmapData deliver
 * the pixels and passes them on. A compressed file skips the bitmap and sends its bytes, while a
 * render texture starts out clear and is filled by render.
 */
#include "quelmar/QuelTextureSource.h"

#include "quelmar/QuelElement.h"
#include "quelmar/QuelTextureAtlas.h"
#include "quelmar/QuelTextureBinding.h"
#include "quelmar/QuelUtils.h"
#include "runtime/display/BitmapObject.h"
#include "runtime/display/ClipLibrary.h"
#include "runtime/gpu/GpuContext.h"
#include "runtime/storage/Files.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace quelmar {

namespace {

// Far above any texture, and low enough for a power of two above it to be an int.
constexpr double LONGEST_SIDE = 1 << 30;

int wholeSide(double side) {
    return toInt(std::clamp(side, 0.0, LONGEST_SIDE));
}

// Without a positive density the source counts as made for the screen, which makes
// bitmapScaleFactor 1 while the screen density stays the same.
double densityOrScreen(double pixelDensity) {
    return pixelDensity > 0 ? pixelDensity : QuelUtils::ScreenPixelDensity;
}

} // namespace

QuelTextureSource::QuelTextureSource(double width, double height, bool transparent, double pixelDensity,
                                     bool compressed)
    : Transparent(transparent), Compressed(compressed), PixelDensity(pixelDensity) {
    resize(width, height);
}

// Shrinks art that is denser than the screen but does not enlarge: density 2 on a screen of 1
// gives 0.5, density 1 on a screen of 2 gives 1. Compressed bytes go up unscaled, so they keep 1.
double QuelTextureSource::bitmapScaleFactor() const {
    return Compressed ? 1 : std::min(1.0, QuelUtils::ScreenPixelDensity / PixelDensity);
}

int QuelTextureSource::textureSide(int sourceSide) const {
    // Rounds up so that a partial last pixel has room: 101 at a factor of 0.5 needs 51, or 64 as a
    // power of two.
    const int side = wholeSide(std::ceil(sourceSide * bitmapScaleFactor()));
    return Compressed || QuelTextureAtlas::PowerOfTwoRequired ? static_cast<int>(QuelUtils::getNextPowerOfTwo(side))
                                                              : side;
}

void QuelTextureSource::resize(double width, double height) {
    Width = wholeSide(width);
    Height = wholeSide(height);
}

Ref<Bitmap> QuelTextureSource::displayObjectToTextureBitmap(const DisplayObject& object, Alignment align) const {
    if (const auto* picture = dynamic_cast<const BitmapObject*>(&object))
        return bitmapToTextureBitmap(picture->bitmap(), align);

    const Rectangle bounds = object.getBounds();
    Matrix matrix;
    // The corner goes to the origin before scaling, while the bounds are still in unscaled units:
    // with a left edge at -10 and a total scale of 2, x 30 lands at 80.
    matrix.translate(-bounds.x, -bounds.y);
    matrix.scale(object.scaleX() * bitmapScaleFactor(), object.scaleY() * bitmapScaleFactor());
    const Ref<Bitmap> result = make<Bitmap>(textureWidth(), textureHeight(), Transparent);
    result->draw(object, matrix);
    return result;
}

Ref<Bitmap> QuelTextureSource::bitmapToTextureBitmap(const Ref<Bitmap>& bitmap, Alignment align) const {
    if (textureWidth() == 0 || textureHeight() == 0)
        trace("invalid texture size");
    const double factor = bitmapScaleFactor();
    // The bitmap itself is returned here, not a copy, so the result may still belong to someone
    // else.
    if (bitmap->width() == textureWidth() && bitmap->height() == textureHeight())
        return bitmap;

    const Ref<Bitmap> result = make<Bitmap>(textureWidth(), textureHeight(), Transparent);
    // Measured in source pixels, hence the factor in the matrix below: a bitmap 60 wide in a Width
    // of 100 leaves 40, is centred at 20, and with a factor of 0.5 is drawn at 10.
    const Point spare{double(Width - bitmap->width()), double(Height - bitmap->height())};
    const Point offset = align == ALIGN_CENTER ? spare * 0.5 : Point();
    if (factor == 1)
        result->copyPixels(*bitmap, bitmap->rect(), offset);
    else
        result->draw(*bitmap, {factor, 0, 0, factor, factor * offset.x, factor * offset.y});
    return result;
}

void QuelTextureSource::createTexture(QuelTextureBinding& binding, GpuContext& context) const {
    const TextureFormat blockFormat = Transparent ? TextureFormat::compressedAlpha : TextureFormat::compressed;
    binding.BaseTexture = Compressed ? context.createTexture(textureWidth(), textureHeight(), blockFormat)
                                     : context.createRectangleTexture(textureWidth(), textureHeight());
}

void QuelTextureSource::uploadBitmap(QuelTextureBinding& binding, const Bitmap* kept) {
    getBitmapData(closure(&binding, [&binding, kept](const Ref<Bitmap>& bitmap) {
        // The texture can be gone by the time the pixels arrive.
        if (binding.holdsTexture())
            binding.uploadTexture(bitmap);
        // Comes after the upload, as uploadTexture skips a disposed bitmap. The kept one is spared
        // because its owner goes on using it.
        if (bitmap && bitmap != kept)
            bitmap->dispose();
    }));
}

std::string QuelTextureSource::describe(std::string_view what) const {
    return fmt::format("{} {}x{}", what, Width, Height);
}

EmbeddedTextureSource::EmbeddedTextureSource(std::string asset, double width, double height, bool transparent,
                                             double pixelDensity, bool compressed)
    : QuelTextureSource(width, height, transparent, pixelDensity, compressed), SourceClass(std::move(asset)) {}

void EmbeddedTextureSource::upload(QuelTextureBinding& binding, GpuContext& context) {
    createTexture(binding, context);
    // A file that cannot be read becomes empty bytes, which the binding records as a failed
    // attempt.
    if (compressed())
        binding.uploadCompressedTexture(files::read(files::dataPath(SourceClass)).value_or(Bytes()));
    else
        uploadBitmap(binding);
}

void EmbeddedTextureSource::getBitmapData(BitmapReceiver callback) {
    if (compressed()) {
        trace("Trying to get bitmap data for compressed texture " + toString());
        return callback(nullptr);
    }
    if (ClipLibrary::has(SourceClass))
        return callback(bitmapToTextureBitmap(ClipLibrary::createBitmap(SourceClass)));
    const std::string path = files::dataPath(SourceClass);
    if (!files::exists(path))
        reportMissing("image", SourceClass);
    callback(bitmapToTextureBitmap(Bitmap::load(path)));
}

CustomTextureSource::CustomTextureSource(std::function<Ref<Bitmap>()> builder, double width, double height,
                                         bool transparent, double pixelDensity)
    : QuelTextureSource(width, height, transparent, pixelDensity, false), BitmapBuilder(std::move(builder)) {}

void CustomTextureSource::upload(QuelTextureBinding& binding, GpuContext& context) {
    // Caught here, a failure still counts as an attempt, so whenReady calls back and the binding
    // stays. If it reached createBinding, the atlas would be disposed.
    try {
        createTexture(binding, context);
        uploadBitmap(binding);
    } catch (const std::exception& error) {
        trace(fmt::format("{} could not be uploaded: {}", toString(), error.what()));
        binding.failUpload();
    }
}

RenderTextureSource::RenderTextureSource(double width, double height, double pixelDensity, bool transparent)
    : QuelTextureSource(width, height, transparent, densityOrScreen(pixelDensity), false) {}

void RenderTextureSource::upload(QuelTextureBinding& binding, GpuContext& context) {
    binding.BaseTexture = Texture = context.createRectangleTexture(textureWidth(), textureHeight(), true);
    // Set directly, as there are no pixels to send; whenReady is content with this flag, though
    // endAttempt does not run here.
    binding.TextureUploaded = true;
    const GpuContext::TargetScope scope(context, *Texture);
    context.clear(0, 0, 0, 0);
}

void RenderTextureSource::render(GpuContext& context, QuelElement& element, const Matrix& matrix, double scale,
                                 double alpha, bool clear) {
    // Needs the Texture from an earlier upload. Without clear, the element is drawn over what is
    // already there.
    const GpuContext::TargetScope scope(context, *Texture);
    if (clear)
        context.clear(0, 0, 0, 0);
    element.render(matrix, scale, alpha);
}

DisplayObjectTextureSource::DisplayObjectTextureSource(const Ref<DisplayObject>& object, double width, double height,
                                                       bool transparent, double pixelDensity)
    : QuelTextureSource(width, height, transparent, densityOrScreen(pixelDensity), false), Source(object) {}

void DisplayObjectTextureSource::upload(QuelTextureBinding& binding, GpuContext& context) {
    try {
        createTexture(binding, context);
        // A picture's bitmap belongs to the display object, so it is passed as the one to keep.
        const auto picture = Source.as<BitmapObject>();
        uploadBitmap(binding, picture ? picture->bitmap() : nullptr);
    } catch (const std::exception&) {
        // An empty object has no size, and shows nothing either way.
        binding.failUpload();
    }
}

void DisplayObjectTextureSource::getBitmapData(BitmapReceiver callback) {
    callback(displayObjectToTextureBitmap(*Source));
}

std::string DisplayObjectTextureSource::toString() const {
    return describe(fmt::format("DisplayObjectTextureSource {} {}", Source->className(), Source->name()));
}

BitmapTextureSource::BitmapTextureSource(const Ref<runtime::Bitmap>& bitmap, double pixelDensity)
    : QuelTextureSource(bitmap->width(), bitmap->height(), bitmap->transparent(), densityOrScreen(pixelDensity), false),
      Bitmap(bitmap) {}

void BitmapTextureSource::upload(QuelTextureBinding& binding, GpuContext& context) {
    createTexture(binding, context);
    refresh(binding);
}

// Needs the texture from an earlier upload. While that exists, each call sends the whole bitmap
// and ends in another TEXTURE_READY.
void BitmapTextureSource::refresh(QuelTextureBinding& binding) {
    uploadBitmap(binding, Bitmap);
}

void BitmapTextureSource::dispose() {
    // The member is emptied before the bitmap is disposed, so a second call finds nothing to do.
    if (Bitmap)
        std::exchange(Bitmap, nullptr)->dispose();
}

} // namespace quelmar
