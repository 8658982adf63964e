/*
 * Supplies a texture with the contents of a URL. Compressed files go as bytes from loadBytes
 * straight to the binding, while other images are decoded by loadImage and fitted to the texture's
 * size. The third way, cache, leaves the image to the BitmapDataCache and gives it only the
 * conversion to apply. Loads answered to upload or getBitmapData pass through recordAttempt, which
 * those of cache do not.
 */
#include "quelmar/FileTextureSource.h"

#include "quelmar/BitmapDataCache.h"
#include "quelmar/FileLoad.h"
#include "quelmar/QuelTextureBinding.h"
#include "runtime/display/Bitmap.h"
#include "runtime/net/UrlLoader.h"

#include <fmt/format.h>

namespace quelmar {

FileTextureSource::FileTextureSource(std::string url, double width, double height, bool transparent,
                                     double pixelDensity, bool compressed, bool centerAlign)
    : QuelTextureSource(width, height, transparent, pixelDensity, compressed), FileURL(std::move(url)),
      CenterAlign(centerAlign) {}

void FileTextureSource::upload(QuelTextureBinding& binding, GpuContext& context) {
    createTexture(binding, context);
    if (!compressed())
        return uploadBitmap(binding);
    loadBytes(FileURL, closure(this, [this, binding = Ref(&binding)](const Bytes& bytes, const LoadFailure& failure) {
                  recordAttempt(failure);
                  try {
                      // The load answers later, when the binding may no longer hold a texture; the
                      // bytes are then dropped. The captured Ref keeps the binding itself alive
                      // until then.
                      if (binding->holdsTexture())
                          binding->uploadCompressedTexture(bytes);
                  } catch (const Error& error) {
                      LoadingError = ErrorEvent(ErrorEvent::IO_ERROR, error.what());
                      binding->failUpload();
                  }
              }));
}

void FileTextureSource::getBitmapData(BitmapReceiver callback) {
    if (compressed())
        throw Error("getBitmapData called for compressed texture");
    loadImage(FileURL, closure(this, [this, callback](const Ref<Bitmap>& image, const LoadFailure& failure) {
                  recordAttempt(failure);
                  if (failure)
                      trace(fmt::format("Error {} loading texture {}", failure->errorID, withoutQuery(FileURL)));
                  // The callback is answered after a failure too, as fit passes a null image on.
                  callback(fit(image, CenterAlign ? ALIGN_CENTER : ALIGN_TOP_LEFT));
              }));
}

void FileTextureSource::cache(BitmapReceiver callback) {
    // Holds the source by Ref, so that it still exists whenever the conversion runs.
    const auto convert = [self = Ref(this)](const Ref<Bitmap>& image) { return self->fit(image, ALIGN_TOP_LEFT); };
    BitmapDataCache::getInstance().acquire(FileURL, true, std::move(callback), convert,
                                           GetCachedBitmap ? GetCachedBitmap(FileURL) : nullptr);
}

std::string FileTextureSource::toString() const {
    return describe("FileTextureSource " + withoutQuery(FileURL));
}

// A success leaves an earlier failure in place, so a set LoadingError does not mean that the
// latest attempt failed.
void FileTextureSource::recordAttempt(const LoadFailure& failure) {
    ++Attempts;
    if (failure)
        LoadingError = failure;
}

Ref<Bitmap> FileTextureSource::fit(const Ref<Bitmap>& image, Alignment align) {
    if (!image)
        return nullptr;
    // Each side is filled in on its own: a source of 0 by 64 given an image of 100 by 50 becomes
    // 100 by 64.
    resize(width() == 0 ? image->width() : width(), height() == 0 ? image->height() : height());
    return bitmapToTextureBitmap(image, align);
}

} // namespace quelmar
