// Loads one file for a texture, and answers once, between frames.
#pragma once

#include "quelmar/QuelTexture.h"
#include "runtime/core/ByteArray.h"

namespace quelmar {

// Empty after a success.
using LoadFailure = std::optional<ErrorEvent>;

void loadBytes(const std::string& url, Completion<const Bytes&, const LoadFailure&> onDone);
// Data that is no image fails as an I/O error.
void loadImage(const std::string& url, Completion<const Ref<Bitmap>&, const LoadFailure&> onDone);
// Starts loading an image and decodes it on a thread of its own, so that the next loadImage of the same address
// takes the result, if need be waiting for it, instead of decoding within a frame. A picture that is only wanted at
// a size that divides its own evenly, such as its texture's, is kept at that size; see Bitmap::beginDecode.
void prefetchImage(const std::string& url, int width = 0, int height = 0);

} // namespace quelmar
