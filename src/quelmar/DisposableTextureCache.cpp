/*
 * Keeps one atlas per key until it is disposed of. Each call turns its source and optional key
 * into a map key, and an atlas is made only when none is held under it. Callers share that atlas,
 * so disposing of it affects them all, and disposeOf needs the same key or source that stored it.
 */
#include "quelmar/DisposableTextureCache.h"

#include "quelmar/QuelTextureAtlas.h"
#include "runtime/display/ClipLibrary.h"

#include <tuple>

namespace quelmar {

namespace {

Ref<QuelTextureAtlas> makeAtlas(const TextureArt& source) {
    const auto* asset = std::get_if<EmbeddedAsset>(&source);
    // A name found in the clip library is drawn from a new clip, and other sources take the
    // general conversion.
    if (asset && ClipLibrary::has(asset->name))
        return QuelUtils::displayObjectToTexture(ClipLibrary::create(asset->name))->Atlas;
    return QuelUtils::anythingToTextureAtlas(source);
}

} // namespace

bool DisposableTextureCache::Key::operator<(const Key& other) const {
    // Objects compare by address, so equal content in two objects makes two entries.
    return std::tuple(text, asset, object.get()) < std::tuple(other.text, other.asset, other.object.get());
}

DisposableTextureCache::Key DisposableTextureCache::keyFor(const TextureArt& source, const std::string& key) {
    // A given key outranks the source, so different sources under one key share the first one's
    // atlas.
    if (!key.empty())
        return {.text = key};
    if (const auto* address = std::get_if<std::string>(&source))
        return {.text = *address};
    if (const auto* asset = std::get_if<EmbeddedAsset>(&source))
        return {.asset = asset->name};
    if (const auto* object = std::get_if<Ref<Object>>(&source))
        return {.object = *object};
    throw Error("a function that paints a texture needs a key to be cached");
}

Ref<QuelTextureAtlas> DisposableTextureCache::anythingToTextureAtlas(const TextureArt& source, const std::string& key) {
    const Key mapKey = keyFor(source, key);
    if (const auto held = TextureAtlasCache.find(mapKey); held != TextureAtlasCache.end())
        return held->second;
    return TextureAtlasCache[mapKey] = makeAtlas(source);
}

Ref<QuelTexture> DisposableTextureCache::anythingToTexture(const TextureArt& source, const std::string& key) {
    return anythingToTextureAtlas(source, key)->findTexture("default");
}

void DisposableTextureCache::disposeOf(const TextureArt& source, const std::string& key) {
    // An unknown key extracts nothing, and the call then does nothing.
    if (const auto held = TextureAtlasCache.extract(keyFor(source, key)))
        held.mapped()->dispose();
}

void DisposableTextureCache::disposeAll() {
    for (const auto& [key, atlas] : std::exchange(TextureAtlasCache, {}))
        atlas->dispose();
}

} // namespace quelmar
