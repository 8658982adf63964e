// The pixels of the template pictures that dialogs draw, kept across dialogs so that a dialog opened again only
// uploads them. The store is bounded, drops the least recently used first, and is emptied when memory runs short.
#pragma once

#include "game_lib/Prelude.h"

#include <cstddef>
#include <functional>
#include <string>

namespace runtime {
class DisplayObject;
}

namespace quelmar {
class QuelTexture;
}

namespace game_lib::KeptPictures {

constexpr size_t MAX_BYTES = size_t(32) << 20;

// A texture in an atlas of its own, as clips::rasterise makes it, of the picture that the key names in full: a
// key that is kept gives its pixels, and only another key calls `draw` for the object to rasterise.
Ref<QuelTexture> texture(const std::string& key, const std::function<Ref<DisplayObject>()>& draw);
void forget();
size_t bytesKept();

} // namespace game_lib::KeptPictures
