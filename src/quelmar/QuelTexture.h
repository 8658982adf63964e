// A named rectangle of an atlas: what images, movies and emitters draw.
#pragma once

#include "quelmar/Prelude.h"

namespace runtime {
class Bitmap;
}

namespace quelmar {

class QuelTextureAtlas;
class QuelTextureSource;

// Gets a bitmap, or none when there are no pixels to be had.
using BitmapReceiver = Completion<const Ref<Bitmap>&>;

// Source pixels are those of the art as delivered, texture pixels those on the GPU; the rest is in design points.
struct TextureRegion {
    int SourceX = 0, SourceY = 0;
    int SourceWidth = 0, SourceHeight = 0;
    double TextureWidth = 0, TextureHeight = 0;
    double PixelX = 0, PixelY = 0;
    double PixelWidth = 0, PixelHeight = 0;
    // Where the top left corner lies in the space of the element that draws it.
    double OffsetX = 0, OffsetY = 0;
    // Its range of the binding's index buffer.
    int TriangleOffset = 0;
    int TriangleCount = 2;
    double MinU = 0, MinV = 0;
    double MaxU = 1, MaxV = 1;
    // The pixels are the left half, and the right half is their mirror image.
    bool Reflect = false;

    double Width() const { return Reflect ? 2 * TextureWidth : TextureWidth; }
    double Height() const { return TextureHeight; }
    Rectangle getBounds() const { return {OffsetX, OffsetY, Width(), Height()}; }
    // The box around the transformed corners.
    Rectangle getBounds(const Matrix& matrix) const;

    void updateCoordinates(const QuelTextureSource& source);
};

// A texture keeps its atlas alive. Get one from the atlas, with `addTexture` or `getTexture`.
class QuelTexture final : public Object, public TextureRegion {
public:
    explicit QuelTexture(const Ref<QuelTextureAtlas>& atlas, const TextureRegion& region = {});
    ~QuelTexture() override;

    // Defines "default" over the atlas's whole source.
    static Ref<QuelTexture> fromAtlas(const Ref<QuelTextureAtlas>& atlas);

    const Ref<QuelTextureAtlas> Atlas;

    // In source pixels. A width or height of 0 takes in the whole texture that way.
    void setTextureDimensions(int x = 0, int y = 0, int width = 0, int height = 0, int offsetX = 0, int offsetY = 0);
    // Returns an empty bitmap of the pixel size at once, fills it when the source delivers, and then calls back.
    Ref<Bitmap> getBitmapData(BitmapReceiver onComplete = {});

private:
    friend class QuelTextureAtlas;
    // Its place in the atlas's list; negative when it is not listed.
    int index = -1;
};

} // namespace quelmar
