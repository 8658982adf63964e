// An image file or a compressed texture file, loaded afresh from its address for every upload.
#pragma once

#include "quelmar/QuelTextureSource.h"

namespace quelmar {

// The address is anything a UrlLoader takes. After a failed load, elements on the atlas draw nothing.
class FileTextureSource : public QuelTextureSource {
public:
    // Lets `cache` use an image that has been decoded already.
    static inline std::function<Ref<Bitmap>(const std::string& url)> GetCachedBitmap;

    // A size of 0 is filled in from the image, but too late for an upload.
    FileTextureSource(std::string url, double width, double height, bool transparent, double pixelDensity,
                      bool compressed = false, bool centerAlign = false);

    const std::string& url() const { return FileURL; }
    bool attempted() const { return Attempts > 0; }
    // The last failure.
    const std::optional<ErrorEvent>& error() const { return LoadingError; }

    // Loads the image, at texture size, into the BitmapDataCache.
    void cache(BitmapReceiver callback = {});

    void upload(QuelTextureBinding& binding, GpuContext& context) override;
    void getBitmapData(BitmapReceiver callback) override;
    std::string toString() const override;

private:
    void recordAttempt(const std::optional<ErrorEvent>& failure);
    Ref<Bitmap> fit(const Ref<Bitmap>& image, Alignment align);

    std::string FileURL;
    bool CenterAlign;
    int Attempts = 0;
    std::optional<ErrorEvent> LoadingError;
};

} // namespace quelmar
