/*
 * Shares one bitmap per address among its callers. A finished entry answers at once, while callers
 * that come during a load are queued until finish serves them all, with null if nothing was
 * loaded.
 */
#include "quelmar/BitmapDataCache.h"

#include "quelmar/FileLoad.h"
#include "runtime/display/Bitmap.h"

namespace quelmar {

BitmapDataCache& BitmapDataCache::getInstance() {
    static BitmapDataCache instance;
    return instance;
}

Ref<Bitmap> BitmapDataCache::acquire(const std::string& url, bool load, BitmapReceiver complete,
                                     const Converter& convert, const Ref<Bitmap>& image) {
    if (const auto found = m_Cache.find(url); found != m_Cache.end() && !found->second.m_Loading) {
        complete(found->second.m_Data);
        return found->second.m_Data;
    }
    if (!load)
        return nullptr;

    // Map entries stay in place as others are added, so the closure may keep this reference.
    Data& entry = m_Cache[url];
    entry.m_Callbacks.push_back(std::move(complete));
    if (image)
        entry.finish(image, convert);
    else if (!std::exchange(entry.m_Loading, true))
        loadImage(url, closure([&entry, convert](const Ref<Bitmap>& loaded) { entry.finish(loaded, convert); }));
    return nullptr;
}

void BitmapDataCache::Data::finish(const Ref<Bitmap>& image, const Converter& convert) {
    m_Loading = false;
    // The first bitmap stays, even if a pending load ends after an image was handed in.
    if (image && !m_Data)
        m_Data = convert ? convert(image) : image;
    for (const BitmapReceiver& callback : std::exchange(m_Callbacks, {}))
        guarded([&] { callback(m_Data); });
}

} // namespace quelmar
