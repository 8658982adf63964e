#include "game_lib/ui/new_dialogs/KeptPictures.h"

#include "game_lib/ui/new_dialogs/ClipTools.h"
#include "quelmar/QuelTexture.h"
#include "quelmar/QuelTextureAtlas.h"
#include "quelmar/QuelTextureSource.h"
#include "runtime/display/Bitmap.h"

#include <cmath>
#include <list>
#include <map>

namespace game_lib::KeptPictures {

namespace {

constexpr size_t BYTES_PER_PIXEL = 4;

struct Picture {
    std::string key;
    Ref<Bitmap> pixels;
    double pixelDensity;
    // The texture's size and offsets, in source pixels.
    int width;
    int height;
    int offsetX;
    int offsetY;

    size_t bytes() const { return size_t(pixels->width()) * size_t(pixels->height()) * BYTES_PER_PIXEL; }
};

// The most recently used first.
std::list<Picture> pictures;
std::map<std::string, std::list<Picture>::iterator, std::less<>> byKey;
size_t bytes = 0;

// The atlas only uploads the bitmap, and leaves it whole for the next one.
Ref<QuelTexture> textureOf(const Picture& picture) {
    const auto atlas = make<QuelTextureAtlas>(make<BitmapTextureSource>(picture.pixels, picture.pixelDensity));
    return atlas->addTexture("default", 0, 0, picture.width, picture.height, picture.offsetX, picture.offsetY);
}

// The pixels that the texture's source delivers at once, or none.
Ref<Bitmap> pixelsOf(const QuelTexture& texture) {
    Ref<Bitmap> pixels;
    try {
        texture.Atlas->TextureSource->getBitmapData(closure([&pixels](const Ref<Bitmap>& bitmap) { pixels = bitmap; }));
    } catch (const std::exception&) {
        // Passed over on purpose: an empty object has no size, and its texture shows nothing either way.
    }
    return pixels;
}

void keep(Picture picture) {
    if (picture.bytes() > MAX_BYTES)
        return;
    bytes += picture.bytes();
    pictures.push_front(std::move(picture));
    byKey[pictures.front().key] = pictures.begin();
    while (bytes > MAX_BYTES) {
        bytes -= pictures.back().bytes();
        byKey.erase(pictures.back().key);
        pictures.pop_back();
    }
}

} // namespace

Ref<QuelTexture> texture(const std::string& key, const std::function<Ref<DisplayObject>()>& draw) {
    if (const auto kept = byKey.find(key); kept != byKey.end()) {
        pictures.splice(pictures.begin(), pictures, kept->second);
        return textureOf(pictures.front());
    }
    Ref<QuelTexture> drawn = clips::rasterise(draw());
    const Ref<Bitmap> pixels = pixelsOf(*drawn);
    if (!pixels || pixels->width() != drawn->Atlas->TextureSource->textureWidth() ||
        pixels->height() != drawn->Atlas->TextureSource->textureHeight())
        return drawn;
    const double density = drawn->Atlas->TextureSource->pixelDensity();
    Picture picture{key,
                    pixels,
                    density,
                    drawn->SourceWidth,
                    drawn->SourceHeight,
                    toInt(std::lround(drawn->OffsetX * density)),
                    toInt(std::lround(drawn->OffsetY * density))};
    const Ref<QuelTexture> result = textureOf(picture);
    keep(std::move(picture));
    return result;
}

void forget() {
    byKey.clear();
    pictures.clear();
    bytes = 0;
}

size_t bytesKept() {
    return bytes;
}

} // namespace game_lib::KeptPictures
