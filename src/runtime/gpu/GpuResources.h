// What a GPU context creates: textures, buffers and programs.
#pragma once

#include "runtime/core/Object.h"
#include "runtime/gpu/GpuTypes.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace runtime {

class GpuContext;

// One object on the GPU. It is freed by `dispose`, with its last handle, or with its context, whichever comes first.
class GpuResource : public Object {
public:
    void dispose();
    bool isDisposed() const { return context == nullptr; }

protected:
    explicit GpuResource(GpuContext& owner);

    // Throws once the resource is disposed.
    GpuContext& liveContext() const;
    virtual void destroy() = 0;

    unsigned handle = 0;

private:
    friend class GpuContext;
    GpuContext* context;
};

// A clamped texture without mipmaps, whose top row is at v = 0.
class GpuTexture final : public GpuResource {
public:
    enum class Shape { rectangle, powerOfTwo };

    GpuTexture(GpuContext& owner, Shape shape, int width, int height, TextureFormat format, bool renderTarget);
    ~GpuTexture() override { dispose(); }

    // Replaces the image by premultiplied ARGB pixels; whatever does not fit is cut off.
    void uploadPixels(const uint32_t* pixels, int pixelsWide, int pixelsHigh);
    // Replaces the image by the bare blocks of the texture's compressed format.
    void uploadCompressed(std::span<const uint8_t> blocks);
    std::string toString() const;

    static int liveCount() { return live; }

    const Shape shape;
    const int width;
    const int height;
    const TextureFormat format;
    const bool renderTarget;

private:
    friend class GpuContext;
    void destroy() override;

    static inline int live = 0;
    unsigned framebuffer = 0;
    TextureFilter filter = TextureFilter::linear;
};

class GpuBuffer : public GpuResource {
public:
    ~GpuBuffer() override { dispose(); }

    // Vertex and index buffers together.
    static int liveCount() { return live; }

protected:
    GpuBuffer(GpuContext& owner, unsigned target, size_t byteCount);
    void uploadBytes(std::span<const std::byte> bytes);

private:
    void destroy() final;

    static inline int live = 0;
    unsigned target;
    size_t byteCount;
};

class GpuVertexBuffer final : public GpuBuffer {
public:
    GpuVertexBuffer(GpuContext& owner, int numVertices, int floatsPerVertex);

    // Fills the buffer from its start; more than it holds is an error.
    void upload(std::span<const float> floats) { uploadBytes(std::as_bytes(floats)); }

    const int numVertices;
    const int floatsPerVertex;
};

class GpuIndexBuffer final : public GpuBuffer {
public:
    GpuIndexBuffer(GpuContext& owner, int numIndices);

    // Fills the buffer from its start; more than it holds is an error.
    void upload(std::span<const uint16_t> indices) { uploadBytes(std::as_bytes(indices)); }

    const int numIndices;
};

// A vertex and a fragment stage in GLSL ES 3, without their common declarations.
// The vertex stage reads the streams `a0` to `a7` and the constants `c[]`, and calls `setPosition`.
// The fragment stage reads `sampler0`, `sampler1` and the constants `k[]`, and writes `color`.
class GpuProgram final : public GpuResource {
public:
    explicit GpuProgram(GpuContext& owner);
    ~GpuProgram() override { dispose(); }

    // Throws with the compiler's message when a stage is faulty. The filter serves both samplers.
    void upload(std::string_view vertexCode, std::string_view fragmentCode, TextureFilter filter);
    bool isLinked() const { return linked; }

    // For tests: so many of the next uploads fail as a faulty stage would.
    static inline int failingUploads = 0;

private:
    friend class GpuContext;

    // A uniform array, of which the compiler keeps only as many registers as the program reads.
    template <size_t N>
    struct Registers {
        int location = -1;
        int count = 0;
        std::array<Vec4, N> values{};
    };

    void destroy() override;
    void findUniforms();

    bool linked = false;
    TextureFilter filter = TextureFilter::linear;
    int samplerCount = 0;
    Registers<GPU_VERTEX_CONSTANTS> vertexRegisters;
    Registers<GPU_FRAGMENT_CONSTANTS> fragmentRegisters;
    int flipLocation = -1;
    float flip = 0;
};

} // namespace runtime
