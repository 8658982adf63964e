// What one atlas has on one stage's GPU: the texture, the quads of its textures, and how far the upload has come.
#pragma once

#include "quelmar/Prelude.h"
#include "runtime/gpu/GpuResources.h"

#include <vector>

namespace runtime {
class Bitmap;
}

namespace quelmar {

class QuelTextureBinding : public EventDispatcher {
public:
    // Dispatched at the end of every upload attempt, also a failed one.
    static constexpr const char* TEXTURE_READY = "textureReady";

    Ref<GpuIndexBuffer> Indexes;
    // Four floats to a vertex: x, y, u, v.
    Ref<GpuVertexBuffer> Vertexes;
    // What `Vertexes` holds, for drawing quads that are placed here.
    std::vector<float> QuadVertices;
    Ref<GpuTexture> BaseTexture;
    bool TextureUploaded = false;
    bool Attempted = false;

    // False once it or its context is disposed, which can happen while a file is loading.
    bool holdsTexture() const { return BaseTexture && !BaseTexture->isDisposed(); }
    // No bitmap, or no bytes, records a failed attempt.
    void uploadTexture(const Ref<Bitmap>& bitmap);
    void uploadCompressedTexture(std::span<const uint8_t> bytes);
    // Gives up the texture and records a failed attempt.
    void failUpload();
    // Calls back when the upload has been attempted, unless the binding is disposed first.
    void whenReady(Completion<> onReady);
    void dispose();

private:
    void endAttempt();
    std::string describeTexture() const { return BaseTexture ? BaseTexture->toString() : "null"; }

    std::vector<Completion<>> waiting;
};

} // namespace quelmar
