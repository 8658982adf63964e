// Draws triangles on OpenGL ES. Setters only record what is wanted; a draw sends the driver what differs.
#pragma once

#include "runtime/core/Geometry.h"
#include "runtime/gpu/GpuResources.h"

#include <span>
#include <unordered_set>
#include <vector>

namespace runtime {

class GpuSlot;

// Whether the current context offers the extension.
bool hasGlExtension(std::string_view name);
// Lets textures be kept blue first, as pixels are in memory: a software driver samples those several times faster
// than textures whose red and blue it must swap.
constexpr std::string_view BGRA_TEXTURES = "GL_EXT_texture_format_BGRA8888";

// Coordinates of scissors and read-backs start at the top left. There is no culling, depth or stencil.
class GpuContext final : public Object {
public:
    // Renders into a texture while it exists, and then into whatever was the target before.
    class TargetScope {
    public:
        TargetScope(GpuContext& context, GpuTexture& texture) : context(context), previous(context.wanted.target) {
            context.setRenderToTexture(texture);
        }
        TargetScope(const TargetScope&) = delete;
        TargetScope& operator=(const TargetScope&) = delete;
        ~TargetScope() { context.wanted.target = previous && !previous->isDisposed() ? previous : nullptr; }

    private:
        GpuContext& context;
        GpuTexture* previous;
    };

    // The floats of a quad given to `drawQuad`.
    static constexpr int QUAD_FLOATS = 16;

    GpuContext(GpuSlot& slot, GpuProfile profile);
    ~GpuContext() override { dispose(); }

    // Frees every resource made here. Afterwards drawing does nothing and creating throws.
    void dispose();
    bool isDisposed() const { return disposed; }
    // "Disposed" once it is.
    std::string driverInfo() const;

    void configureBackBuffer(int width, int height);

    Ref<GpuTexture> createRectangleTexture(int width, int height, bool renderTarget = false);
    // The sides must be powers of two.
    Ref<GpuTexture> createTexture(int width, int height, TextureFormat format);
    Ref<GpuVertexBuffer> createVertexBuffer(int numVertices, int floatsPerVertex);
    Ref<GpuIndexBuffer> createIndexBuffer(int numIndices);
    Ref<GpuProgram> createProgram();

    void setRenderToTexture(GpuTexture& texture);
    void setRenderToBackBuffer() { wanted.target = nullptr; }
    void setScissorRectangle(const std::optional<Rectangle>& rectangle) { wanted.scissor = rectangle; }
    void setBlendFactors(BlendFactor source, BlendFactor destination) { wanted.blend = {source, destination}; }
    void setProgram(GpuProgram* next) { wanted.program = next; }
    void setTextureAt(int sampler, GpuTexture* texture) { wanted.textures.at(sampler) = texture; }
    // Feeds a stream with `floats` values from `offset` floats into each vertex; no buffer unbinds it.
    void setVertexBufferAt(int stream, GpuVertexBuffer* buffer, int offset = 0, int floats = 0) {
        streams.at(stream) = {buffer, offset, floats};
    }
    // Empties every sampler and stream.
    void unbindInputs() {
        wanted.textures = {};
        streams = {};
    }
    void setVertexConstant(int index, const Vec4& value) { wanted.vertexConstants.at(index) = value; }
    void setFragmentConstant(int index, const Vec4& value) { wanted.fragmentConstants.at(index) = value; }
    // Writes the map as the rows of a 4 x 4 matrix into four registers.
    void setVertexMatrix(int firstIndex, const Matrix& matrix);

    // Fills the whole target, whatever the scissor. The fill waits for the next draw, and is left out when that draw
    // is an opaque quad over the whole target.
    void clear(double red, double green, double blue, double alpha);
    void drawTriangles(GpuIndexBuffer& indices, int firstIndex, int numTriangles);
    // Draws the quad whose corners, already in clip space, are four vertices of (x, y, u, v), clockwise from the top
    // left, into streams 0 and 1; the first two vertex registers are the identity. Quads in a row that change no
    // other setting reach the driver as one draw, so this is the way for many small ones.
    void drawQuad(std::span<const float, QUAD_FLOATS> corners);
    // Marks the back buffer as a finished frame for the host to show.
    void present();

    // The current target as premultiplied ARGB, top row first. The back buffer reads as opaque.
    std::vector<uint32_t> readPixels();
    // Forgets what the driver's state was, after somebody else has called it.
    void invalidateState() { driver.reset(); }

    const GpuProfile profile;
    // Makes every draw ask the driver for errors and throw them.
    bool enableErrorChecking = false;

private:
    friend class GpuResource;
    friend class GpuTexture;
    friend class GpuBuffer;
    friend class GpuProgram;

    struct Blend {
        BlendFactor source = BlendFactor::one;
        BlendFactor destination = BlendFactor::zero;
        bool operator==(const Blend&) const = default;
    };
    struct Stream {
        GpuVertexBuffer* buffer = nullptr;
        int offset = 0;
        int floats = 0;
        bool operator==(const Stream&) const = default;
    };
    // In the driver's coordinates.
    struct Box {
        int x = 0, y = 0, width = -1, height = -1;
        bool operator==(const Box&) const = default;
    };
    // What the next draw is to use, as the setters leave it. Quads waiting to be drawn keep a copy, so that they are
    // drawn as they were set.
    struct Settings {
        GpuTexture* target = nullptr;
        GpuProgram* program = nullptr;
        std::optional<Rectangle> scissor;
        Blend blend;
        std::array<GpuTexture*, GPU_SAMPLERS> textures{};
        std::array<Vec4, GPU_VERTEX_CONSTANTS> vertexConstants{};
        std::array<Vec4, GPU_FRAGMENT_CONSTANTS> fragmentConstants{};
        bool operator==(const Settings&) const = default;
    };
    // The quads drawn since the settings last changed, and the buffers that carry them to the driver.
    struct QuadBatch {
        static constexpr int CAPACITY = 1024;
        Settings settings;
        std::vector<float> corners;
        Ref<GpuVertexBuffer> vertices;
        Ref<GpuIndexBuffer> indices;
        // The first quad of the buffer that no draw of this frame reads.
        int used = 0;
        bool flushing = false;
    };
    // What the driver was last told.
    struct DriverState {
        static constexpr unsigned UNKNOWN = ~0u;
        unsigned framebuffer = UNKNOWN;
        unsigned program = UNKNOWN;
        unsigned vertexBuffer = UNKNOWN;
        unsigned indexBuffer = UNKNOWN;
        int activeUnit = -1;
        std::array<unsigned, GPU_SAMPLERS> textures{UNKNOWN, UNKNOWN};
        Box viewport;
        std::optional<Box> scissor;
        Blend blend;
    };

    // A clear of a whole target that no draw has needed yet.
    struct PendingClear {
        GpuTexture* target = nullptr;
        Vec4 color{};
    };

    // Fills the target of a waiting clear now, and leaves the current target as it was.
    void applyPendingClear();
    // Whether the first waiting quad hides every pixel of the target that a waiting clear would fill.
    bool batchHidesPendingClear() const;
    // Sends the quads that wait, before anything else reaches the driver.
    void flushQuads();
    void drawBatch();
    // Gives the first quad of the buffer that now holds the waiting ones.
    int uploadBatch();
    void createBatchBuffers();
    // With the number of vertices the indices reach, when it is known, the driver need not look through them for it.
    void drawNow(GpuIndexBuffer& indices, int firstIndex, int numTriangles, int vertices = 0);

    void adopt(GpuResource& resource);
    void forget(GpuResource& resource);
    void bindForEditing(GpuTexture& texture);
    void bindBuffer(unsigned bufferTarget, unsigned buffer);
    void useProgram(unsigned programHandle);

    DriverState& state() { return driver ? *driver : takeOverDriver(); }
    DriverState& takeOverDriver();
    bool dropsFilling() const;
    Box targetBox() const;
    Box scissorBox(const Rectangle& rectangle) const;
    void applyTarget();
    // Called as drawing moves to another target. On a software driver it waits until few enough passes are queued.
    void endPass();
    void applyScissor(const std::optional<Box>& box);
    void applyBlend();
    void applyProgram();
    void applyTextures();
    void applyStreams();
    void bindTexture(int unit, unsigned texture);
    void activateUnit(int unit);

    const bool limitsPassesAhead;
    // Whether textures are kept blue first, and those drawn into as well.
    const bool storesBgra;
    const bool drawsIntoBgra;
    // Fences after the latest passes, oldest first.
    std::vector<void*> passesAhead;
    GpuSlot& slot;
    bool disposed = false;
    std::unordered_set<GpuResource*> resources;
    int backBufferWidth = 0;
    int backBufferHeight = 0;

    Settings wanted;
    std::array<Stream, GPU_STREAMS> streams{};

    QuadBatch batch;
    std::optional<PendingClear> pendingClear;

    std::optional<DriverState> driver;
    unsigned vertexArray = 0;
    // Kept in our own vertex array, so it survives other users of the driver.
    std::array<Stream, GPU_STREAMS> driverStreams{};
};

} // namespace runtime
