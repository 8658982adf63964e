// Decoded images by address, kept for the whole run. An address is loaded once, even when that load fails.
#pragma once

#include "quelmar/QuelTexture.h"

#include <functional>
#include <map>

namespace quelmar {

class BitmapDataCache {
public:
    // Turns a loaded image into the bitmap to keep.
    using Converter = std::function<Ref<Bitmap>(const Ref<Bitmap>&)>;

    static BitmapDataCache& getInstance();

    // Returns the bitmap when its load had already ended. `complete` gets it then or later, unless `load` is off and
    // it is not there yet. An `image` that is handed in takes the place of loading.
    Ref<Bitmap> acquire(const std::string& url, bool load = true, BitmapReceiver complete = {},
                        const Converter& convert = {}, const Ref<Bitmap>& image = {});

private:
    struct Data {
        Ref<Bitmap> m_Data;
        bool m_Loading = false;
        std::vector<BitmapReceiver> m_Callbacks;

        void finish(const Ref<Bitmap>& image, const Converter& convert);
    };

    std::map<std::string, Data> m_Cache;
};

} // namespace quelmar
