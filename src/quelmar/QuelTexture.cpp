/*
 * Maps a rectangle of source pixels to texture pixels, texture coordinates and design points, and
 * copies its pixels out on request. The atlas's addTexture calls setTextureDimensions, which
 * finishes the pixel side with updateCoordinates; the atlas repeats that step when the source
 * changes its size. While a listed texture lives it holds the region, and its destructor hands the
 * region back to the atlas entry.
 */
#include "quelmar/QuelTexture.h"

#include "quelmar/QuelTextureAtlas.h"
#include "quelmar/QuelTextureSource.h"
#include "runtime/display/Bitmap.h"

namespace quelmar {

Rectangle TextureRegion::getBounds(const Matrix& matrix) const {
    return matrix.transformBounds(getBounds());
}

void TextureRegion::updateCoordinates(const QuelTextureSource& source) {
    const double width = source.textureWidth();
    const double height = source.textureHeight();
    MinU = PixelX / width;
    MinV = PixelY / height;
    MaxU = (PixelX + PixelWidth) / width;
    MaxV = (PixelY + PixelHeight) / height;
}

QuelTexture::QuelTexture(const Ref<QuelTextureAtlas>& atlas, const TextureRegion& region)
    : TextureRegion(region), Atlas(atlas) {}

QuelTexture::~QuelTexture() {
    if (index >= 0) {
        QuelTextureAtlas::Entry& entry = Atlas->entries[index];
        // Keeps just the TextureRegion part, from which textureAt can later make the texture
        // again.
        entry.stored = *this;
        entry.texture = nullptr;
    }
}

Ref<QuelTexture> QuelTexture::fromAtlas(const Ref<QuelTextureAtlas>& atlas) {
    return atlas->addTexture("default", 0, 0, atlas->TextureSource->width(), atlas->TextureSource->height());
}

void QuelTexture::setTextureDimensions(int x, int y, int width, int height, int offsetX, int offsetY) {
    const QuelTextureSource& source = *Atlas->TextureSource;
    SourceX = x;
    SourceY = y;
    SourceWidth = width;
    SourceHeight = height;

    // With a factor of 0.5 and a density of 2, a source width of 50 gives a PixelWidth of 25 and a
    // TextureWidth of 25.
    const double factor = source.bitmapScaleFactor();
    PixelX = x * factor;
    PixelY = y * factor;
    PixelWidth = width == 0 ? source.textureWidth() : width * factor;
    PixelHeight = height == 0 ? source.textureHeight() : height * factor;
    updateCoordinates(source);

    const double density = source.pixelDensity();
    TextureWidth = width / density;
    TextureHeight = height / density;
    OffsetX = offsetX / density;
    OffsetY = offsetY / density;
}

Ref<Bitmap> QuelTexture::getBitmapData(BitmapReceiver onComplete) {
    const Ref<Bitmap> result = make<Bitmap>(toInt(PixelWidth), toInt(PixelHeight), Atlas->SourceTransparent());
    Atlas->getBitmapData(closure(this, [this, result, onComplete](const Ref<Bitmap>& whole) {
        // Without pixels the receiver still gets the bitmap, left as it was made.
        if (whole)
            result->copyPixels(*whole, {PixelX, PixelY, PixelWidth, PixelHeight}, {0, 0}, true);
        else
            trace("failed to get bitmap data " + Atlas->toString());
        onComplete(result);
    }));
    return result;
}

} // namespace quelmar
