/*
 * Wraps the driver's textures, buffers and shader programs as objects tied to one context.
 * Creating one registers it with the context and makes its driver handle. Uploads go through
 * `liveContext`, which throws once the object is disposed, and bind by way of the context, so that
 * its record of the driver's state stays right. A program starts empty; `upload` compiles two
 * stages behind fixed preambles, links them and looks up the uniforms those preambles declare.
 */
#include "runtime/gpu/GpuResources.h"

#include "runtime/core/Error.h"
#include "runtime/gpu/GpuContext.h"

#include <GLES3/gl3.h>
// The extensions need the core types.
#include <GLES2/gl2ext.h>
#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace runtime {

namespace {

// The fixed locations let an attribute be addressed by its digit without a lookup. `findUniforms`
// searches for `c` and `targetFlip` by name, so a rename has to happen in both places.
// `setPosition` drops z and w, and `targetFlip` scales y, so -1 turns the picture upside down.
constexpr std::string_view VERTEX_PREAMBLE = R"(#version 300 es
precision highp float;
layout(location = 0) in vec4 a0;
layout(location = 1) in vec4 a1;
layout(location = 2) in vec4 a2;
layout(location = 3) in vec4 a3;
layout(location = 4) in vec4 a4;
layout(location = 5) in vec4 a5;
layout(location = 6) in vec4 a6;
layout(location = 7) in vec4 a7;
uniform vec4 c[11];
uniform float targetFlip;
void setPosition(vec4 p) { gl_Position = vec4(p.x, p.y * targetFlip, 0.0, 1.0); }
)";

// The digit that ends a sampler's name is its texture unit; `findUniforms` reads it from there.
constexpr std::string_view FRAGMENT_PREAMBLE = R"(#version 300 es
precision highp float;
uniform highp sampler2D sampler0;
uniform highp sampler2D sampler1;
uniform vec4 k[5];
out vec4 color;
)";

constexpr size_t LOG_LENGTH = 1024;

// Hands the driver preamble and code as two strings with explicit lengths, since a string view
// need not end in a zero. The preamble comes first because `#version` must open a shader.
void attachStage(GLuint program, GLenum stage, std::string_view preamble, std::string_view code) {
    const GLuint shader = glCreateShader(stage);
    const std::array texts{preamble.data(), code.data()};
    const std::array lengths{static_cast<GLint>(preamble.size()), static_cast<GLint>(code.size())};
    glShaderSource(shader, 2, texts.data(), lengths.data());
    glCompileShader(shader);

    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    std::array<char, LOG_LENGTH> log{};
    if (compiled)
        glAttachShader(program, shader);
    else
        glGetShaderInfoLog(shader, LOG_LENGTH, nullptr, log.data());
    // An attached shader lives on until its program lets go of it, and one that failed is freed at
    // once. Doing this before the throw keeps a failure from leaking it.
    glDeleteShader(shader);
    if (!compiled)
        throw Error(fmt::format("shader does not compile: {}", log.data()));
}

// Without a blue-first format, pixels are still kept in memory order and put right by the sampler, so an upload is a
// plain copy.
void swapRedAndBlue(bool swapped) {
    // With pixel bytes 00 80 FF FF (blue, green, red, alpha) stored as RGBA, red holds 00 and blue
    // FF; reading each from the other gives red FF again.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, swapped ? GL_BLUE : GL_RED);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, swapped ? GL_RED : GL_BLUE);
}

} // namespace

GpuResource::GpuResource(GpuContext& owner) : context(&owner) {
    owner.adopt(*this);
}

// A second call finds no context and does nothing, so `destroy` runs once per resource.
void GpuResource::dispose() {
    if (!context)
        return;
    // Quads that wait may use this resource.
    try {
        context->flushQuads();
    } catch (const std::exception&) {
        // Ignored on purpose: disposing runs in destructors, where a failed draw must not escape.
    }
    // The context is cleared first, so from here on `liveContext` throws. The handle is zeroed
    // last because `destroy` still needs it.
    std::exchange(context, nullptr)->forget(*this);
    destroy();
    handle = 0;
}

GpuContext& GpuResource::liveContext() const {
    if (!context)
        throw Error("the GPU resource is disposed");
    return *context;
}

// Only `bgra` textures get storage here; compressed ones get theirs in `uploadCompressed`.
GpuTexture::GpuTexture(GpuContext& owner, Shape shape, int width, int height, TextureFormat format, bool renderTarget)
    : GpuResource(owner), shape(shape), width(width), height(height), format(format), renderTarget(renderTarget) {
    ++live;
    glGenTextures(1, &handle);
    owner.bindForEditing(*this);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The default filter expects mipmaps, and there is only one level.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (format != TextureFormat::bgra)
        return;
    if (renderTarget ? owner.drawsIntoBgra : owner.storesBgra) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_BGRA_EXT, width, height, 0, GL_BGRA_EXT, GL_UNSIGNED_BYTE, nullptr);
        return;
    }
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, width, height);
    // Shaders write a render target in true RGBA order, so only textures filled from memory need
    // the swap.
    swapRedAndBlue(!renderTarget);
}

// Copies the part that source and texture share, from the top left; texels beyond it keep what
// they had.
void GpuTexture::uploadPixels(const uint32_t* pixels, int pixelsWide, int pixelsHigh) {
    if (format != TextureFormat::bgra || renderTarget)
        throw Error(toString() + " takes no pixels");
    liveContext().bindForEditing(*this);
    // Lets the source be wider than the texture: with 300 pixels a row and a width of 256, each
    // row copies 256 and skips 44. It is reset below, as the setting would otherwise distort later
    // uploads.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, pixelsWide);
    const GLenum order = liveContext().storesBgra ? GL_BGRA_EXT : GL_RGBA;
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, std::min(width, pixelsWide), std::min(height, pixelsHigh), order,
                    GL_UNSIGNED_BYTE, pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

void GpuTexture::uploadCompressed(std::span<const uint8_t> blocks) {
    if (format == TextureFormat::bgra)
        throw Error(toString() + " takes no compressed data");
    const bool hasAlpha = format == TextureFormat::compressedAlpha;
    // Blocks cover 4 x 4 pixels and partial ones count whole: 2 x 16 with alpha is 1 * 4 blocks of
    // 16 bytes, so 64. Surplus input is ignored.
    const int byteCount = ((width + 3) / 4) * ((height + 3) / 4) * (hasAlpha ? 16 : 8);
    if (blocks.size() < size_t(byteCount))
        throw Error(fmt::format("{} needs {} bytes, not {}", toString(), byteCount, blocks.size()));

    liveContext().bindForEditing(*this);
    const GLenum blockFormat = hasAlpha ? GL_COMPRESSED_RGBA_S3TC_DXT5_EXT : GL_COMPRESSED_RGB_S3TC_DXT1_EXT;
    // Discards an earlier error, which the check below would blame on this upload.
    glGetError();
    glCompressedTexImage2D(GL_TEXTURE_2D, 0, blockFormat, width, height, 0, byteCount, blocks.data());
    if (glGetError() != GL_NO_ERROR)
        throw Error("the graphics driver takes no compressed textures");
}

std::string GpuTexture::toString() const {
    return fmt::format("{} texture {}x{}", shape == Shape::rectangle ? "rectangle" : "power-of-two", width, height);
}

void GpuTexture::destroy() {
    --live;
    // Deleting name 0 does nothing, so a texture without a framebuffer needs no check.
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &handle);
}

GpuBuffer::GpuBuffer(GpuContext& owner, unsigned target, size_t byteCount)
    : GpuResource(owner), target(target), byteCount(byteCount) {
    ++live;
    glGenBuffers(1, &handle);
    owner.bindBuffer(target, handle);
    glBufferData(target, static_cast<GLsizeiptr>(byteCount), nullptr, GL_STATIC_DRAW);
}

// A shorter upload replaces the start of the buffer and leaves the rest.
void GpuBuffer::uploadBytes(std::span<const std::byte> bytes) {
    if (bytes.size() > byteCount)
        throw Error(fmt::format("{} bytes do not fit a buffer of {}", bytes.size(), byteCount));
    // Comes before the bind, because a flush may bind other buffers.
    liveContext().flushQuads();
    liveContext().bindBuffer(target, handle);
    // New storage for a whole upload saves waiting for draws that still read the old one.
    if (bytes.size() == byteCount)
        glBufferData(target, static_cast<GLsizeiptr>(byteCount), bytes.data(), GL_STATIC_DRAW);
    else
        glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes.size()), bytes.data());
}

void GpuBuffer::destroy() {
    --live;
    glDeleteBuffers(1, &handle);
}

// Starting the product with `sizeof` makes it a `size_t` throughout: 4 vertices of 4 floats give
// 64 bytes.
GpuVertexBuffer::GpuVertexBuffer(GpuContext& owner, int numVertices, int floatsPerVertex)
    : GpuBuffer(owner, GL_ARRAY_BUFFER, sizeof(float) * numVertices * floatsPerVertex), numVertices(numVertices),
      floatsPerVertex(floatsPerVertex) {}

// Indices have 16 bits, so they reach vertices 0 to 65535.
GpuIndexBuffer::GpuIndexBuffer(GpuContext& owner, int numIndices)
    : GpuBuffer(owner, GL_ELEMENT_ARRAY_BUFFER, sizeof(uint16_t) * numIndices), numIndices(numIndices) {}

GpuProgram::GpuProgram(GpuContext& owner) : GpuResource(owner) {
    handle = glCreateProgram();
}

void GpuProgram::upload(std::string_view vertexCode, std::string_view fragmentCode, TextureFilter samplerFilter) {
    GpuContext& owner = liveContext();
    // Makes the next `failingUploads` uploads throw before they touch the driver, one per call.
    if (failingUploads > 0) {
        --failingUploads;
        throw Error("program does not link: failed on purpose");
    }
    attachStage(handle, GL_VERTEX_SHADER, VERTEX_PREAMBLE, vertexCode);
    attachStage(handle, GL_FRAGMENT_SHADER, FRAGMENT_PREAMBLE, fragmentCode);
    glLinkProgram(handle);

    GLint status = GL_FALSE;
    glGetProgramiv(handle, GL_LINK_STATUS, &status);
    if (!status) {
        std::array<char, LOG_LENGTH> log{};
        glGetProgramInfoLog(handle, LOG_LENGTH, nullptr, log.data());
        throw Error(fmt::format("program does not link: {}", log.data()));
    }
    linked = true;
    filter = samplerFilter;
    // `findUniforms` sets sampler units with `glUniform1i`, which acts on the program in use.
    owner.useProgram(handle);
    findUniforms();
}

// The driver lists only uniforms the linked code uses, and names an array by its first element.
// The reported size can be smaller than the declared one, so it is kept with the location.
void GpuProgram::findUniforms() {
    GLint uniformCount = 0;
    glGetProgramiv(handle, GL_ACTIVE_UNIFORMS, &uniformCount);
    for (GLint index = 0; index < uniformCount; ++index) {
        std::array<char, 32> text{};
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(handle, index, text.size(), nullptr, &size, &type, text.data());
        const std::string_view name = text.data();
        const GLint location = glGetUniformLocation(handle, text.data());
        if (name == "c[0]") {
            vertexRegisters = {location, size};
        } else if (name == "k[0]") {
            fragmentRegisters = {location, size};
        } else if (name == "targetFlip") {
            flipLocation = location;
        } else if (type == GL_SAMPLER_2D) {
            const int unit = name.back() - '0';
            glUniform1i(location, unit);
            // The highest unit decides: a program using only `sampler1` still gets a count of 2.
            samplerCount = std::max(samplerCount, unit + 1);
        }
    }
}

void GpuProgram::destroy() {
    glDeleteProgram(handle);
}

} // namespace runtime
