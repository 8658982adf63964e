// Fetches one file by address or path, as variables, bytes, text or a picture, and caches it by address.
#pragma once

#include "zqf/Prelude.h"

namespace zqf {

class LoaderGroup;

class ResLoader {
public:
    // The value arrives as a record, bytes, a text, or an object that is a Bitmap.
    enum Type : std::uint32_t { VARS = 1, BINARY, TEXT, BITMAP };

    ResLoader() = delete;

    static void init(std::string baseUrl) { BaseURL = std::move(baseUrl); }
    // Calls back exactly once, with null when the fetch failed. A cached value comes before this returns.
    static void getResource(std::string url, Type type, Completion<const Value&> onLoaded, bool cache = true);

    static void clearCache();
    static void cacheResource(const std::string& url, Value value);
    // Null when there is none.
    static Value getCachedResource(const std::string& url);
    static void loaderGroupDone(LoaderGroup* group);

    // Goes in front of every address that is not a web address.
    static inline std::string BaseURL;
};

} // namespace zqf
