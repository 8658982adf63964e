/*
 * Draws into textures and the back buffer through OpenGL ES while keeping driver calls few.
 * Callers set the wanted state and streams, and a draw sends what differs from the remembered
 * driver state through the apply functions. Quads wait in a batch while their settings stay equal,
 * and clears wait too, so code that depends on earlier drawing must flush first. Present ends a
 * frame by forgetting the driver state, since the host draws next. Resources join through adopt,
 * and forget removes them from the pointers held here.
 */
#include "runtime/gpu/GpuContext.h"

#include "runtime/core/Error.h"
#include "runtime/gpu/GpuSlot.h"

#include <GLES3/gl3.h>
// The extensions need the core types.
#include <GLES2/gl2ext.h>
#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <utility>

namespace runtime {

namespace {

// The enum's value is the index, so the table must keep the order in which BlendFactor lists its
// factors.
GLenum glFactor(BlendFactor factor) {
    static constexpr std::array<GLenum, 10> FACTORS{GL_ZERO,      GL_ONE,
                                                    GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR,
                                                    GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA,
                                                    GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA,
                                                    GL_DST_COLOR, GL_ONE_MINUS_DST_COLOR};
    return FACTORS[static_cast<size_t>(factor)];
}

// Accepts sides from 1 up to the driver's limit. A 64 x 48 texture passes as a rectangle but not
// as powerOfTwo, since 48 has two bits set.
void checkTextureSize(GpuTexture::Shape shape, int width, int height) {
    GLint limit = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &limit);
    if (width < 1 || height < 1 || width > limit || height > limit)
        throw Error(fmt::format("no texture can be {} x {}", width, height));
    const bool powersOfTwo = std::has_single_bit(unsigned(width)) && std::has_single_bit(unsigned(height));
    if (shape == GpuTexture::Shape::powerOfTwo && !powersOfTwo)
        throw Error(fmt::format("texture sides {} x {} are not powers of two", width, height));
}

// Runs its function when the scope is left, however it is left.
template <class Action>
struct OnExit {
    // This runs in a destructor, so an exception that escaped it would end the program.
    Action action;
    ~OnExit() { action(); }
};

// The nearest pixel edge from 0 to `limit`; not-a-number gives 0.
int pixelEdge(double position, int limit) {
    // 2.4 gives 2 and 2.5 gives 3. The limit is applied before the cast, because a huge double
    // does not fit an int.
    return position > 0 ? static_cast<int>(std::min<double>(std::floor(position + 0.5), limit)) : 0;
}

template <typename Registers, typename Constants>
void sendChanged(Registers& registers, const Constants& constants) {
    // The registers remember what the program was last sent, and uniforms belong to a program, so
    // equal bytes need no call. The program must already be in use, because glUniform4fv writes to
    // the current one.
    const size_t byteCount = sizeof(Vec4) * registers.count;
    if (std::memcmp(registers.values.data(), constants.data(), byteCount) == 0)
        return;
    std::memcpy(registers.values.data(), constants.data(), byteCount);
    glUniform4fv(registers.location, registers.count, registers.values[0].data());
}

// These are the names of Mesa's renderers that run on the processor.
bool isSoftwareRenderer(std::string_view name) {
    return name.starts_with("llvmpipe") || name.starts_with("softpipe");
}

std::string_view rendererName() {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return renderer ? renderer : "unknown";
}

// A software driver keeps each pass that waits for its rasteriser threads in memory, and when they fall behind, as on a
// busy machine, hundreds of megabytes of passes pile up. So no more than this many may wait.
constexpr size_t PASSES_AHEAD = 2;

} // namespace

bool hasGlExtension(std::string_view name) {
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint index = 0; index < count; ++index)
        if (const auto* extension = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, index)))
            if (extension == name)
                return true;
    return false;
}

namespace {

// Whether a blue-first texture can be drawn into, which the extension promises only in its later revisions.
bool rendersBgra() {
    // The host's framebuffer binding is kept here and put back once the trial is over.
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    GLuint texture = 0;
    GLuint framebuffer = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_BGRA_EXT, 1, 1, 0, GL_BGRA_EXT, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    // Completeness of a framebuffer with a 1 x 1 texture attached is the answer; no pixel has to
    // be drawn.
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &texture);
    // Takes away the error that a refused format may have left, so that a later check does not
    // report it.
    glGetError();
    return complete;
}

} // namespace

// The BGRA trial runs only when the extension is present, since its format is unknown to the
// driver otherwise. The GL context must be current already, as the initialisers query it.
GpuContext::GpuContext(GpuSlot& slot, GpuProfile profile)
    : profile(profile), limitsPassesAhead(isSoftwareRenderer(rendererName())),
      storesBgra(hasGlExtension(BGRA_TEXTURES)), drawsIntoBgra(storesBgra && rendersBgra()), slot(slot) {
    glGenVertexArrays(1, &vertexArray);
    // So that a frame allocates nothing.
    passesAhead.reserve(PASSES_AHEAD + 1);
}

void GpuContext::dispose() {
    if (disposed)
        return;
    // Set first, so that whatever the steps below call already sees a disposed context and draws
    // nothing.
    disposed = true;
    batch.corners.clear();
    pendingClear.reset();
    for (void* pass : std::exchange(passesAhead, {}))
        glDeleteSync(static_cast<GLsync>(pass));
    // Starts from the beginning each time because disposing changes the set. Each resource has to
    // leave the set through forget, or the loop would not end.
    while (!resources.empty())
        (*resources.begin())->dispose();
    // Goes last, because forget may still switch off attribute arrays in it.
    glDeleteVertexArrays(1, &vertexArray);
}

std::string GpuContext::driverInfo() const {
    if (disposed)
        return "Disposed";
    const std::string_view name = rendererName();
    return fmt::format("OpenGL ES {}{}", name, isSoftwareRenderer(name) ? " (software)" : "");
}

void GpuContext::configureBackBuffer(int width, int height) {
    backBufferWidth = std::max(width, 0);
    backBufferHeight = std::max(height, 0);
}

// The size is checked before the object is made, so a refused size creates nothing.
Ref<GpuTexture> GpuContext::createRectangleTexture(int width, int height, bool renderTarget) {
    checkTextureSize(GpuTexture::Shape::rectangle, width, height);
    return make<GpuTexture>(*this, GpuTexture::Shape::rectangle, width, height, TextureFormat::bgra, renderTarget);
}

Ref<GpuTexture> GpuContext::createTexture(int width, int height, TextureFormat format) {
    checkTextureSize(GpuTexture::Shape::powerOfTwo, width, height);
    return make<GpuTexture>(*this, GpuTexture::Shape::powerOfTwo, width, height, format, false);
}

Ref<GpuVertexBuffer> GpuContext::createVertexBuffer(int numVertices, int floatsPerVertex) {
    return make<GpuVertexBuffer>(*this, std::max(numVertices, 0), floatsPerVertex);
}

Ref<GpuIndexBuffer> GpuContext::createIndexBuffer(int numIndices) {
    return make<GpuIndexBuffer>(*this, std::max(numIndices, 0));
}

Ref<GpuProgram> GpuContext::createProgram() {
    return make<GpuProgram>(*this);
}

void GpuContext::setRenderToTexture(GpuTexture& texture) {
    if (!texture.renderTarget || texture.isDisposed())
        throw Error(texture.toString() + " cannot be rendered into");
    // Quads that wait for the previous target are drawn before the target changes.
    flushQuads();
    wanted.target = &texture;
    if (texture.framebuffer)
        return;
    // The framebuffer is made on first use. Its handle must exist before applyTarget, which reads
    // it from the wanted target and binds it, so that the texture is attached to the right
    // framebuffer. Later calls find the handle and leave the binding to the next draw.
    glGenFramebuffers(1, &texture.framebuffer);
    applyTarget();
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.handle, 0);
}

// Fills four constants, each holding one row of a 4 x 4 matrix. A scale of 2 with a shift of 5
// along x gives the first row (2, 0, 0, 5), which takes x = 3 to 11.
void GpuContext::setVertexMatrix(int firstIndex, const Matrix& matrix) {
    setVertexConstant(firstIndex, vec4(matrix.a, matrix.c, 0, matrix.tx));
    setVertexConstant(firstIndex + 1, vec4(matrix.b, matrix.d, 0, matrix.ty));
    setVertexConstant(firstIndex + 2, {0, 0, 1, 0});
    setVertexConstant(firstIndex + 3, {0, 0, 0, 1});
}

// Only notes the colour; the driver clears when a draw, a read or present needs it. A waiting
// clear of the same target is simply replaced, while one of another target is carried out first.
void GpuContext::clear(double red, double green, double blue, double alpha) {
    flushQuads();
    if (dropsFilling())
        return;
    if (pendingClear && pendingClear->target != wanted.target)
        applyPendingClear();
    pendingClear = PendingClear{wanted.target, vec4(red, green, blue, alpha)};
}

void GpuContext::applyPendingClear() {
    if (!pendingClear)
        return;
    // The clear is taken out before it is carried out, and the wanted target is swapped for the
    // clear's own, because dropsFilling, applyTarget and targetBox all look at the wanted one.
    const PendingClear waiting = *std::exchange(pendingClear, std::nullopt);
    GpuTexture* const drawing = std::exchange(wanted.target, waiting.target);
    const OnExit restore{[&] { wanted.target = drawing; }};
    if (dropsFilling())
        return;
    applyTarget();
    // glClear obeys the scissor, so it is turned off to reach the whole target.
    applyScissor(std::nullopt);
    glClearColor(waiting.color[0], waiting.color[1], waiting.color[2], waiting.color[3]);
    glClear(GL_COLOR_BUFFER_BIT);
}

// A software driver fills a cleared screen twice over when a background covers it, which at a large size costs about
// a quarter of drawing that background.
bool GpuContext::batchHidesPendingClear() const {
    // A clear may be skipped only if the first quad replaces every pixel: same target, no scissor
    // and the default blend. Answering false merely costs the clear.
    const Settings& settings = batch.settings;
    if (!pendingClear || pendingClear->target != settings.target || settings.scissor || !(settings.blend == Blend{}))
        return false;
    const auto x = [&](int corner) { return batch.corners[corner * 4]; };
    const auto y = [&](int corner) { return batch.corners[corner * 4 + 1]; };
    // The corners must form an upright rectangle, with 0 and 3 sharing one x, 1 and 2 the other,
    // and the pairs 0, 1 and 2, 3 sharing a y.
    if (x(0) != x(3) || x(1) != x(2) || y(0) != y(1) || y(2) != y(3))
        return false;
    // Within a quarter of a pixel of the edges, the quad takes in every pixel's centre.
    const int width = settings.target ? settings.target->width : backBufferWidth;
    const int height = settings.target ? settings.target->height : backBufferHeight;
    // Clip space runs from -1 to 1, so a pixel is 2 / width wide and a quarter of it is 0.5 /
    // width: 0.000625 at a width of 800.
    const float slackX = 0.5F / static_cast<float>(std::max(width, 1));
    const float slackY = 0.5F / static_cast<float>(std::max(height, 1));
    return std::min(x(0), x(1)) <= -1 + slackX && std::max(x(0), x(1)) >= 1 - slackX &&
           std::min(y(0), y(3)) <= -1 + slackY && std::max(y(0), y(3)) >= 1 - slackY;
}

void GpuContext::drawTriangles(GpuIndexBuffer& indices, int firstIndex, int numTriangles) {
    if (disposed || numTriangles <= 0)
        return;
    if (!wanted.program || wanted.program->isDisposed() || !wanted.program->linked)
        throw Error("draw without a program");
    // Two triangles from index 6 need a buffer of at least 12 indices.
    if (indices.isDisposed() || firstIndex < 0 || firstIndex + 3 * numTriangles > indices.numIndices)
        throw Error("draw outside the index buffer");
    // Waiting quads were asked for earlier, so they must be drawn first to stay underneath.
    flushQuads();
    drawNow(indices, firstIndex, numTriangles);
}

void GpuContext::drawQuad(std::span<const float, QUAD_FLOATS> corners) {
    if (disposed)
        return;
    if (!wanted.program || wanted.program->isDisposed() || !wanted.program->linked)
        throw Error("draw without a program");
    // Comes before the comparison, because the constants are part of the settings. A matrix left
    // by an earlier draw would otherwise split the batch.
    setVertexMatrix(0, {});
    // The batch is drawn when it is full or when this quad needs other settings. The settings are
    // stored only with the first quad, since those that join it have equal ones.
    const int waiting = static_cast<int>(batch.corners.size()) / QUAD_FLOATS;
    if (waiting == QuadBatch::CAPACITY || (waiting > 0 && !(wanted == batch.settings)))
        flushQuads();
    if (batch.corners.empty())
        batch.settings = wanted;
    batch.corners.insert(batch.corners.end(), corners.begin(), corners.end());
}

void GpuContext::flushQuads() {
    if (batch.corners.empty() || batch.flushing)
        return;
    // Keeps a nested call from drawing the same corners twice. The exit action resets the flag and
    // empties the batch even when the draw throws.
    batch.flushing = true;
    const OnExit done{[this] {
        batch.flushing = false;
        batch.corners.clear();
    }};
    // Looks at the batch's own target, not the wanted one, which may have moved on since the quads
    // were queued. Skipped quads are still removed.
    if (!disposed && !(GpuSlot::skipFilling && !batch.settings.target)) {
        // Must be decided before drawBatch, because drawNow carries out a clear that is still
        // waiting.
        if (batchHidesPendingClear())
            pendingClear.reset();
        drawBatch();
    }
}

// Borrows the wanted settings and streams for one draw and puts the caller's back afterwards, even
// after an exception.
void GpuContext::drawBatch() {
    const int quads = static_cast<int>(batch.corners.size()) / QUAD_FLOATS;
    const int firstFloat = QUAD_FLOATS * uploadBatch();
    const Settings outside = std::exchange(wanted, batch.settings);
    const std::array<Stream, GPU_STREAMS> outsideStreams = std::exchange(streams, {});
    const OnExit restore{[&] {
        wanted = outside;
        streams = outsideStreams;
    }};
    // Each vertex has four floats, split into two streams of two. The offsets carry the batch's
    // place in the buffer, so the indices can start from 0 each time.
    streams[0] = {batch.vertices.get(), firstFloat, 2};
    streams[1] = {batch.vertices.get(), firstFloat + 2, 2};
    // Three quads make 6 triangles, or 18 indices, over 12 vertices.
    drawNow(*batch.indices, 0, 2 * quads, 4 * quads);
}

// Appends the corners to the shared buffer and returns the quad position where they start. With 10
// quads used and 4 waiting, they go in at 10, the result is 10 and used becomes 14.
int GpuContext::uploadBatch() {
    if (!batch.vertices || batch.vertices->isDisposed())
        createBatchBuffers();
    const int quads = static_cast<int>(batch.corners.size()) / QUAD_FLOATS;
    bindBuffer(GL_ARRAY_BUFFER, batch.vertices->handle);
    // A full buffer, or the first draw of a frame, takes new storage rather than wait for draws that read the old.
    if (batch.used == 0 || batch.used + quads > QuadBatch::CAPACITY) {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof(float) * QUAD_FLOATS * QuadBatch::CAPACITY),
                     nullptr, GL_STREAM_DRAW);
        batch.used = 0;
    }
    const GLintptr start = static_cast<GLintptr>(sizeof(float)) * QUAD_FLOATS * batch.used;
    glBufferSubData(GL_ARRAY_BUFFER, start, static_cast<GLsizeiptr>(sizeof(float) * batch.corners.size()),
                    batch.corners.data());
    return std::exchange(batch.used, batch.used + quads);
}

// The index pattern for quad 0 is 0, 1, 2, 0, 2, 3 and for quad 1 it is 4, 5, 6, 4, 6, 7. It stays
// valid for every batch, so it is uploaded once per buffer. Indices have 16 bits, so four times
// CAPACITY may not exceed 65536.
void GpuContext::createBatchBuffers() {
    batch.vertices = createVertexBuffer(QuadBatch::CAPACITY * 4, 4);
    batch.indices = createIndexBuffer(QuadBatch::CAPACITY * 6);
    std::vector<uint16_t> indices;
    for (int quad = 0; quad < QuadBatch::CAPACITY; ++quad)
        for (const int corner : {0, 1, 2, 0, 2, 3})
            indices.push_back(static_cast<uint16_t>(quad * 4 + corner));
    batch.indices->upload(indices);
    batch.used = 0;
}

// A positive vertices count promises that the indices stay below it, which lets the driver be told
// the range; 0 means that the range is not known.
void GpuContext::drawNow(GpuIndexBuffer& indices, int firstIndex, int numTriangles, int vertices) {
    if (dropsFilling())
        return;
    // Comes before the state is applied, since a clear may bind another target and turns the
    // scissor off.
    applyPendingClear();

    applyTarget();
    applyScissor(wanted.scissor ? std::optional(scissorBox(*wanted.scissor)) : std::nullopt);
    applyBlend();
    // The program has to be current before its constants and flip can be sent.
    applyProgram();
    applyTextures();
    applyStreams();
    bindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices.handle);
    const auto* const first = reinterpret_cast<const void*>(sizeof(uint16_t) * firstIndex);
    if (vertices > 0)
        glDrawRangeElements(GL_TRIANGLES, 0, vertices - 1, 3 * numTriangles, GL_UNSIGNED_SHORT, first);
    else
        glDrawElements(GL_TRIANGLES, 3 * numTriangles, GL_UNSIGNED_SHORT, first);

    if (const GLenum error = enableErrorChecking ? glGetError() : GL_NO_ERROR)
        throw Error(fmt::format("the graphics driver reports error {:#x}", error));
}

void GpuContext::present() {
    flushQuads();
    applyPendingClear();
    // Makes the first batch of the next frame take new storage in uploadBatch.
    batch.used = 0;
    if (disposed)
        return;
    slot.presented = true;
    // The host draws next: it must neither be clipped nor write into our vertex array.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    // The host may change any binding, so the next draw must not rely on the remembered ones.
    invalidateState();
}

// Returns rows from the top down, one number per pixel with alpha highest, then red, green and
// blue. A disposed context gives an empty list.
std::vector<uint32_t> GpuContext::readPixels() {
    flushQuads();
    applyPendingClear();
    if (disposed)
        return {};
    applyTarget();
    const Box box = targetBox();
    std::vector<uint32_t> pixels(size_t(box.width) * box.height);
    glReadPixels(box.x, box.y, box.width, box.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());

    // The back buffer counts as opaque whatever alpha it holds; a texture keeps its own.
    const uint32_t opaque = wanted.target ? 0 : 0xFF000000;
    // On a little-endian machine red arrives in the lowest byte, so red and blue change places:
    // 0x80332211 becomes 0x80112233 for a texture.
    for (uint32_t& pixel : pixels)
        pixel = opaque | (pixel & 0xFF00FF00) | (pixel & 0xFF) << 16 | (pixel >> 16 & 0xFF);
    // GL returns the back buffer's bottom row first, so the rows are swapped end for end; of five
    // rows, 0 and 4 and then 1 and 3 change places, and the middle one stays. Textures are drawn
    // upside down and need no swap.
    if (!wanted.target) {
        const auto row = [&](int index) { return pixels.begin() + index * box.width; };
        for (int top = 0; top < box.height / 2; ++top)
            std::swap_ranges(row(top), row(top + 1), row(box.height - 1 - top));
    }
    return pixels;
}

void GpuContext::adopt(GpuResource& resource) {
    if (disposed)
        throw Error("the GPU context is disposed");
    resources.insert(&resource);
}

// Clears the pointers to a resource from the wanted settings, the waiting clear and the streams,
// since they do not keep it alive.
void GpuContext::forget(GpuResource& resource) {
    resources.erase(&resource);
    if (wanted.target == &resource)
        wanted.target = nullptr;
    if (pendingClear && pendingClear->target == &resource)
        pendingClear.reset();
    if (wanted.program == &resource)
        wanted.program = nullptr;
    for (GpuTexture*& texture : wanted.textures)
        if (texture == &resource)
            texture = nullptr;
    for (int index = 0; index < GPU_STREAMS; ++index) {
        if (streams[index].buffer == &resource)
            streams[index] = {};
        if (driverStreams[index].buffer == &resource) {
            // The attribute array belongs to our vertex array, so the driver state must be ours
            // before it is switched off.
            state();
            glDisableVertexAttribArray(index);
            driverStreams[index] = {};
        }
    }
    // The driver hands the freed name out again, so a remembered binding would pass for the new object's.
    invalidateState();
}

// Puts the driver into a known state after the host has used it. The fresh record must match what
// is set here, because the apply functions skip calls whose value equals the remembered one.
GpuContext::DriverState& GpuContext::takeOverDriver() {
    glBindVertexArray(vertexArray);
    for (const GLenum feature : {GL_SCISSOR_TEST, GL_BLEND, GL_CULL_FACE, GL_DEPTH_TEST, GL_STENCIL_TEST, GL_DITHER})
        glDisable(feature);
    glBlendEquation(GL_FUNC_ADD);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    return driver.emplace(DriverState{});
}

bool GpuContext::dropsFilling() const {
    return disposed || (GpuSlot::skipFilling && !wanted.target);
}

GpuContext::Box GpuContext::targetBox() const {
    if (const GpuTexture* texture = wanted.target)
        return {0, 0, texture->width, texture->height};
    // GL measures from the bottom, the slot from the top. With a stage 600 high, y at 50 and a
    // back buffer 400 high, the box starts at 150.
    const int bottom = slot.stageHeight > 0 ? slot.stageHeight - slot.y - backBufferHeight : 0;
    return {slot.x, bottom, backBufferWidth, backBufferHeight};
}

// Rounds the edges rather than the size, so rectangles that touch leave no gap. From x 10.4 with
// width 5.2 the edges are 10 and 16. A negative size gives an empty box, since glScissor refuses
// negative ones.
GpuContext::Box GpuContext::scissorBox(const Rectangle& rectangle) const {
    const Box whole = targetBox();
    const int left = pixelEdge(rectangle.x, whole.width);
    const int right = std::max(left, pixelEdge(rectangle.x + rectangle.width, whole.width));
    const int top = pixelEdge(rectangle.y, whole.height);
    const int bottom = std::max(top, pixelEdge(rectangle.y + rectangle.height, whole.height));
    // Textures are drawn upside down, which puts their top row first.
    return {whole.x + left, whole.y + (wanted.target ? top : whole.height - bottom), right - left, bottom - top};
}

void GpuContext::applyTarget() {
    DriverState& known = state();
    const unsigned framebuffer = wanted.target ? wanted.target->framebuffer : GpuSlot::backBuffer;
    if (std::exchange(known.framebuffer, framebuffer) != framebuffer) {
        // Comes before the new binding, so the fence follows the commands of the pass that ends.
        endPass();
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    }
    const Box box = targetBox();
    // Compared even when the framebuffer is unchanged, since the back buffer can move or change
    // size.
    if (std::exchange(known.viewport, box) != box)
        glViewport(box.x, box.y, box.width, box.height);
}

// Places a fence after each pass and, once a third one is waiting, blocks until the oldest has
// finished. That is why the constructor reserves one more than PASSES_AHEAD.
void GpuContext::endPass() {
    if (!limitsPassesAhead)
        return;
    passesAhead.push_back(glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0));
    if (passesAhead.size() <= PASSES_AHEAD)
        return;
    const auto oldest = static_cast<GLsync>(passesAhead.front());
    passesAhead.erase(passesAhead.begin());
    // The flush bit sends the fence to the driver; without it, a wait that has no time limit might
    // never end.
    glClientWaitSync(oldest, GL_SYNC_FLUSH_COMMANDS_BIT, GL_TIMEOUT_IGNORED);
    glDeleteSync(oldest);
}

void GpuContext::applyScissor(const std::optional<Box>& box) {
    if (std::exchange(state().scissor, box) == box)
        return;
    if (!box)
        return glDisable(GL_SCISSOR_TEST);
    glEnable(GL_SCISSOR_TEST);
    glScissor(box->x, box->y, box->width, box->height);
}

void GpuContext::applyBlend() {
    const Blend& blend = wanted.blend;
    // The exchange records the new value and compares the old one in a single step; the other
    // apply and bind functions do the same.
    if (std::exchange(state().blend, blend) == blend)
        return;
    if (blend == Blend{})
        return glDisable(GL_BLEND);
    glEnable(GL_BLEND);
    glBlendFunc(glFactor(blend.source), glFactor(blend.destination));
}

void GpuContext::applyProgram() {
    GpuProgram* const program = wanted.program;
    useProgram(program->handle);
    sendChanged(program->vertexRegisters, wanted.vertexConstants);
    sendChanged(program->fragmentRegisters, wanted.fragmentConstants);
    // Textures are drawn upside down so that their top row comes first in memory. The program
    // remembers its flip, so a change of target costs one uniform.
    const float flip = wanted.target ? -1 : 1;
    if (std::exchange(program->flip, flip) != flip)
        glUniform1f(program->flipLocation, flip);
}

void GpuContext::applyTextures() {
    const GpuProgram* const program = wanted.program;
    for (int unit = 0; unit < program->samplerCount; ++unit) {
        GpuTexture* texture = wanted.textures[unit];
        if (!texture || texture->isDisposed())
            throw Error(fmt::format("draw without a texture at sampler {}", unit));
        bindTexture(unit, texture->handle);
        // GL keeps the filter in the texture, not in the unit, so it is remembered there and is
        // sent again only when a program with another filter samples it.
        if (std::exchange(texture->filter, program->filter) == program->filter)
            continue;
        const GLint filter = program->filter == TextureFilter::linear ? GL_LINEAR : GL_NEAREST;
        // Needed although bindTexture ran: when the texture was already bound, it returned without
        // selecting the unit.
        activateUnit(unit);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    }
}

void GpuContext::applyStreams() {
    for (int index = 0; index < GPU_STREAMS; ++index) {
        const Stream& stream = streams[index];
        if (stream == driverStreams[index])
            continue;
        // Thrown before the stream is recorded, so a failed draw does not mark it as set.
        if (stream.buffer && stream.buffer->isDisposed())
            throw Error(fmt::format("draw from a disposed buffer at stream {}", index));
        driverStreams[index] = stream;
        if (!stream.buffer) {
            glDisableVertexAttribArray(index);
            continue;
        }
        // glVertexAttribPointer takes the buffer bound at that moment, so binding must come first.
        // Offsets count floats: 2 becomes 8 bytes.
        bindBuffer(GL_ARRAY_BUFFER, stream.buffer->handle);
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, stream.floats, GL_FLOAT, GL_FALSE,
                              static_cast<GLsizei>(sizeof(float)) * stream.buffer->floatsPerVertex,
                              reinterpret_cast<const void*>(sizeof(float) * stream.offset));
    }
}

void GpuContext::bindForEditing(GpuTexture& texture) {
    // Waiting quads may sample this texture and must see it as it was before the edit.
    flushQuads();
    bindTexture(0, texture.handle);
    // The bind may have been skipped, so unit 0 is selected explicitly for the edits that follow.
    activateUnit(0);
}

void GpuContext::bindBuffer(unsigned bufferTarget, unsigned buffer) {
    // The index buffer binding is part of the vertex array, so state() is called before any bind,
    // to have ours in place.
    unsigned& bound = bufferTarget == GL_ARRAY_BUFFER ? state().vertexBuffer : state().indexBuffer;
    if (std::exchange(bound, buffer) != buffer)
        glBindBuffer(bufferTarget, buffer);
}

void GpuContext::useProgram(unsigned programHandle) {
    if (std::exchange(state().program, programHandle) != programHandle)
        glUseProgram(programHandle);
}

void GpuContext::bindTexture(int unit, unsigned texture) {
    if (std::exchange(state().textures[unit], texture) == texture)
        return;
    // glBindTexture acts on the active unit, so the unit is selected first.
    activateUnit(unit);
    glBindTexture(GL_TEXTURE_2D, texture);
}

void GpuContext::activateUnit(int unit) {
    if (std::exchange(state().activeUnit, unit) != unit)
        glActiveTexture(GL_TEXTURE0 + unit);
}

} // namespace runtime
