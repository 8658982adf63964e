// Holds the atlases that one screen makes, so that each picture is rasterised once and all are freed together.
#pragma once

#include "quelmar/QuelUtils.h"

#include <map>

namespace quelmar {

// Art is held under its key, or under the source itself when the key is empty. A function needs a key to be held.
class DisposableTextureCache {
public:
    // A library clip, given as an `EmbeddedAsset`, is rasterised at the screen's density as the texture "default".
    Ref<QuelTextureAtlas> anythingToTextureAtlas(const TextureArt& source, const std::string& key = {});
    // None for any source but a library clip.
    Ref<QuelTexture> anythingToTexture(const TextureArt& source, const std::string& key = {});

    void disposeOf(const TextureArt& source = {}, const std::string& key = {});
    void disposeAll();

private:
    struct Key {
        std::string text = {};
        std::string asset = {};
        Ref<Object> object = {};

        bool operator<(const Key& other) const;
    };

    static Key keyFor(const TextureArt& source, const std::string& key);

    std::map<Key, Ref<QuelTextureAtlas>> TextureAtlasCache;
};

} // namespace quelmar
