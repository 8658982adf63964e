// Where the pixels of an atlas come from: the base class, and the kinds whose pixels are at hand.
#pragma once

#include "quelmar/QuelTexture.h"

#include <functional>
#include <string>

namespace runtime {
class DisplayObject;
class GpuContext;
class GpuTexture;
} // namespace runtime

namespace quelmar {

class QuelElement;
class QuelTextureBinding;

// Sizes are in source pixels, with fractions cut off; a pixel density is source pixels per design point.
class QuelTextureSource : public Object {
public:
    enum Alignment { ALIGN_TOP_LEFT, ALIGN_CENTER };

    QuelTextureSource(double width, double height, bool transparent, double pixelDensity, bool compressed);

    int width() const { return Width; }
    int height() const { return Height; }
    bool transparent() const { return Transparent; }
    bool compressed() const { return Compressed; }
    double pixelDensity() const { return PixelDensity; }
    // Texture pixels per source pixel: art is shrunk to the screen's density, and never enlarged.
    double bitmapScaleFactor() const;
    int textureWidth() const { return textureSide(Width); }
    int textureHeight() const { return textureSide(Height); }
    void resize(double width, double height);

    // Creates the binding's texture and fills it, now or when the data arrives.
    virtual void upload(QuelTextureBinding& binding, GpuContext& context) = 0;
    // Calls back with a bitmap of texture size, now or when the data arrives.
    virtual void getBitmapData(BitmapReceiver callback) = 0;
    virtual std::string toString() const = 0;

    // Both return a bitmap of texture size: the given bitmap itself when it already has that size.
    Ref<Bitmap> displayObjectToTextureBitmap(const DisplayObject& object, Alignment align = ALIGN_TOP_LEFT) const;
    Ref<Bitmap> bitmapToTextureBitmap(const Ref<Bitmap>& bitmap, Alignment align = ALIGN_TOP_LEFT) const;

protected:
    // Gives the binding an empty texture of the right kind and size.
    void createTexture(QuelTextureBinding& binding, GpuContext& context) const;
    // Uploads what `getBitmapData` delivers, and frees it unless it is `kept`.
    void uploadBitmap(QuelTextureBinding& binding, const Bitmap* kept = nullptr);
    std::string describe(std::string_view what) const;

private:
    int textureSide(int sourceSide) const;

    int Width = 0;
    int Height = 0;
    bool Transparent;
    bool Compressed;
    double PixelDensity;
};

// An asset that ships with the application: a library clip by name, or else a file of the data folder.
class EmbeddedTextureSource : public QuelTextureSource {
public:
    EmbeddedTextureSource(std::string asset, double width, double height, bool transparent, double pixelDensity,
                          bool compressed = false);

    void upload(QuelTextureBinding& binding, GpuContext& context) override;
    void getBitmapData(BitmapReceiver callback) override;
    std::string toString() const override { return describe("EmbeddedTextureSource " + SourceClass); }

private:
    std::string SourceClass;
};

// A function that paints a new bitmap of texture size for each upload.
class CustomTextureSource : public QuelTextureSource {
public:
    // The builder must not hold the atlas or any of its textures, which would then never be freed.
    CustomTextureSource(std::function<Ref<Bitmap>()> builder, double width, double height, bool transparent,
                        double pixelDensity);

    void upload(QuelTextureBinding& binding, GpuContext& context) override;
    void getBitmapData(BitmapReceiver callback) override { callback(BitmapBuilder()); }
    std::string toString() const override { return describe("CustomTextureSource"); }

private:
    std::function<Ref<Bitmap>()> BitmapBuilder;
};

// A texture that the GPU draws into. A density of 0 means the screen's, here and in the kinds below. One that is not
// `transparent` must be filled with opaque pixels, and then draws without blending.
class RenderTextureSource : public QuelTextureSource {
public:
    RenderTextureSource(double width, double height, double pixelDensity = 0, bool transparent = true);

    // None until the atlas is bound.
    const Ref<GpuTexture>& texture() const { return Texture; }
    // The matrix leads from the element's parent space to clip space.
    void render(GpuContext& context, QuelElement& element, const Matrix& matrix, double scale = 1, double alpha = 1,
                bool clear = true);

    void upload(QuelTextureBinding& binding, GpuContext& context) override;
    void getBitmapData(BitmapReceiver callback) override { callback(nullptr); }
    std::string toString() const override { return describe("RenderTextureSource"); }

private:
    Ref<GpuTexture> Texture;
};

// A display object, drawn at its own scale as it looks at each upload.
class DisplayObjectTextureSource : public QuelTextureSource {
public:
    DisplayObjectTextureSource(const Ref<DisplayObject>& object, double width, double height, bool transparent,
                               double pixelDensity = 0);

    void upload(QuelTextureBinding& binding, GpuContext& context) override;
    void getBitmapData(BitmapReceiver callback) override;
    std::string toString() const override;

private:
    Ref<DisplayObject> Source;
};

// A bitmap in memory, which its owner may repaint and show again with the atlas's `refreshBinding`.
class BitmapTextureSource : public QuelTextureSource {
public:
    explicit BitmapTextureSource(const Ref<runtime::Bitmap>& bitmap, double pixelDensity = 0);

    Ref<runtime::Bitmap> Bitmap;

    void refresh(QuelTextureBinding& binding);
    // Frees the bitmap, after which the source is of no use.
    void dispose();

    void upload(QuelTextureBinding& binding, GpuContext& context) override;
    void getBitmapData(BitmapReceiver callback) override { callback(bitmapToTextureBitmap(Bitmap)); }
    std::string toString() const override { return describe("BitmapTextureSource"); }
};

} // namespace quelmar
