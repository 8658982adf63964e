/*
 * Records how an upload to one stage ended and tells those who wait for it. The two upload methods
 * and failUpload all finish in endAttempt, which dispatches the event, sets Attempted and empties
 * the waiting list. From then on whenReady calls back at once instead of queueing.
 */
#include "quelmar/QuelTextureBinding.h"

#include "quelmar/TexturedDraw.h"
#include "runtime/display/Bitmap.h"

namespace quelmar {

void QuelTextureBinding::uploadTexture(const Ref<Bitmap>& bitmap) {
    if (!BaseTexture)
        throw Error("invalid texture type " + describeTexture());
    // Without pixels TextureUploaded keeps its value, but the attempt still ends.
    if (bitmap && !bitmap->disposed()) {
        BaseTexture->uploadPixels(bitmap->pixels(), bitmap->width(), bitmap->height());
        TextureUploaded = true;
    }
    endAttempt();
}

void QuelTextureBinding::uploadCompressedTexture(std::span<const uint8_t> bytes) {
    if (!BaseTexture || BaseTexture->shape != GpuTexture::Shape::powerOfTwo)
        throw Error("invalid compressed texture " + describeTexture());
    if (!bytes.empty()) {
        BaseTexture->uploadCompressed(bytes);
        TextureUploaded = true;
    }
    endAttempt();
}

void QuelTextureBinding::failUpload() {
    release(BaseTexture);
    TextureUploaded = false;
    endAttempt();
}

void QuelTextureBinding::whenReady(Completion<> onReady) {
    if (TextureUploaded || Attempted)
        onReady();
    else
        waiting.push_back(std::move(onReady));
}

void QuelTextureBinding::endAttempt() {
    dispatchEvent(TEXTURE_READY);
    Attempted = true;
    // The list is taken out first, so a callback that disposes the binding does not change what is
    // being walked.
    for (const Completion<>& onReady : std::exchange(waiting, {}))
        guarded(onReady);
}

void QuelTextureBinding::dispose() {
    release(BaseTexture);
    release(Indexes);
    release(Vertexes);
    TextureUploaded = false;
    waiting.clear();
}

} // namespace quelmar
