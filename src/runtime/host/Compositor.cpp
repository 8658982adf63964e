#include "runtime/host/Compositor.h"

#include "runtime/display/Bitmap.h"
#include "runtime/display/BitmapObject.h"
#include "runtime/display/Stage.h"
#include "runtime/gpu/GpuContext.h"

#include <GLES3/gl3.h>
// The extensions need the core types.
#include <GLES2/gl2ext.h>
#include <algorithm>
#include <cmath>

namespace runtime {

namespace {

// Filters are authored in pixels of a stage this high.
constexpr double FILTER_REFERENCE_HEIGHT = 768;
// A piece that is growing is rasterised larger than it shows, so that it lasts for some frames.
constexpr double GROWTH_HEADROOM = 1.5;
constexpr double MAX_TEXTURE_SIDE = 4000;
constexpr double MIN_SCALE = 0.01;
constexpr std::uint64_t FRAMES_KEPT_UNSEEN = 120;

constexpr const char* VERTEX_SHADER = R"(#version 300 es
uniform vec4 corners[4];
out vec2 uv;
void main() {
    uv = vec2(gl_VertexID & 1, gl_VertexID >> 1);
    gl_Position = corners[gl_VertexID];
})";

// Pictures are blue first; where textures cannot be, the red and blue the texture holds are swapped back.
constexpr const char* FRAGMENT_SHADER = R"(#version 300 es
precision highp float;
uniform sampler2D picture;
uniform vec4 multiplier;
uniform vec3 offset;
in vec2 uv;
out vec4 color;
void main() {
#ifdef SWAPPED
    vec4 texel = texture(picture, uv).bgra;
#else
    vec4 texel = texture(picture, uv);
#endif
    color = vec4(clamp(texel.rgb * multiplier.rgb + offset * texel.a, 0.0, texel.a), texel.a) * multiplier.a;
})";

// An opaque picture shown as it is needs neither the colour transform nor blending.
constexpr const char* COPYING_SHADER = R"(#version 300 es
precision highp float;
uniform sampler2D picture;
in vec2 uv;
out vec4 color;
void main() {
#ifdef SWAPPED
    color = texture(picture, uv).bgra;
#else
    color = texture(picture, uv);
#endif
})";

void attachShader(GLuint program, GLenum kind, const char* source, const char* defines = "") {
    const GLuint shader = glCreateShader(kind);
    // The version line must come first.
    const std::string_view text = source;
    const size_t versionEnd = text.find('\n') + 1;
    const std::string code = std::string(text.substr(0, versionEnd)) + defines + std::string(text.substr(versionEnd));
    const char* full = code.c_str();
    glShaderSource(shader, 1, &full, nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
    glDeleteShader(shader);
}

// Whether the object's parts must be drawn together before they go on the screen.
bool needsFlattening(const DisplayObject& object) {
    const auto cutsItsGroup = [](const Ref<DisplayObject>& child) {
        return child->blendMode() == BlendMode::Alpha || child->blendMode() == BlendMode::Erase;
    };
    const auto children = object.shownChildren();
    return !object.filters().empty() || object.mask() || object.blendMode() == BlendMode::Layer ||
           object.rotationY() != 0 || std::any_of(children.begin(), children.end(), cutsItsGroup);
}

bool nearlyEqual(Point a, Point b) {
    return std::abs(a.x - b.x) < 1e-4 && std::abs(a.y - b.y) < 1e-4;
}

void setBlendMode(BlendMode mode) {
    switch (mode) {
    case BlendMode::Add: return glBlendFunc(GL_ONE, GL_ONE);
    case BlendMode::Multiply: return glBlendFunc(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA);
    case BlendMode::Screen: return glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_COLOR);
    default: return glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
}

} // namespace

Compositor::Compositor()
    : bgra(hasGlExtension(BGRA_TEXTURES)), program(glCreateProgram()), copyingProgram(glCreateProgram()) {
    attachShader(program, GL_VERTEX_SHADER, VERTEX_SHADER);
    attachShader(program, GL_FRAGMENT_SHADER, FRAGMENT_SHADER, bgra ? "" : "#define SWAPPED\n");
    glLinkProgram(program);
    attachShader(copyingProgram, GL_VERTEX_SHADER, VERTEX_SHADER);
    attachShader(copyingProgram, GL_FRAGMENT_SHADER, COPYING_SHADER, bgra ? "" : "#define SWAPPED\n");
    glLinkProgram(copyingProgram);
    glGenVertexArrays(1, &vertexArray);
    glGenSamplers(1, &texelSampler);
    glSamplerParameteri(texelSampler, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glSamplerParameteri(texelSampler, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glSamplerParameteri(texelSampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(texelSampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

Compositor::~Compositor() {
    for (const auto& [object, piece] : pieces)
        glDeleteTextures(1, &piece.texture);
    glDeleteSamplers(1, &texelSampler);
    glDeleteVertexArrays(1, &vertexArray);
    glDeleteProgram(copyingProgram);
    glDeleteProgram(program);
}

void Compositor::draw(const Stage& stage) {
    ++frame;
    stageSize = {static_cast<double>(stage.stageWidth()), static_cast<double>(stage.stageHeight())};
    drawTree(stage, {});
    if (std::exchange(statePrepared, false)) {
        glBindVertexArray(0);
        glBindSampler(0, 0);
    }
    dropStalePieces();
}

void Compositor::drawTree(const DisplayObject& object, const Placement& parent) {
    if (!object.visible() || object.isMask() || object.alpha() <= 0)
        return;
    Placement placement{object.matrix(), parent.color, parent.blendMode};
    placement.matrix.concat(parent.matrix);
    placement.color.concat(object.colorTransform());
    if (object.blendMode() != BlendMode::Normal && object.blendMode() != BlendMode::Layer)
        placement.blendMode = object.blendMode();

    const Point scale{std::hypot(placement.matrix.a, placement.matrix.b),
                      std::hypot(placement.matrix.c, placement.matrix.d)};
    if (!(scale.x >= MIN_SCALE && scale.y >= MIN_SCALE))
        return;
    if (needsFlattening(object))
        return drawPiece(pieceFor(object, scale, true), placement);
    if (placement.matrix.transformBounds(object.contentBounds()).intersects({0, 0, stageSize.x, stageSize.y}))
        drawPiece(pieceFor(object, scale, false), placement);
    for (const Ref<DisplayObject>& child : object.shownChildren())
        drawTree(*child, placement);
}

const Compositor::Piece& Compositor::pieceFor(const DisplayObject& object, Point scale, bool flattened) {
    Piece& piece = pieces[&object];
    const std::uint64_t revision = flattened ? object.subtreeRevision() : object.contentRevision();
    const bool changed = !piece.object || piece.revision != revision || piece.flattened != flattened;
    const bool resting = nearlyEqual(scale, piece.shownScale);
    piece.object = &object;
    piece.revision = revision;
    piece.flattened = flattened;
    piece.shownScale = scale;
    piece.shownAt = frame;

    if (changed || (resting && !nearlyEqual(scale, piece.rasterScale)))
        rasterise(piece, scale);
    else if (scale.x > piece.rasterScale.x * GROWTH_HEADROOM || scale.y > piece.rasterScale.y * GROWTH_HEADROOM)
        rasterise(piece, scale * GROWTH_HEADROOM);
    return piece;
}

void Compositor::rasterise(Piece& piece, Point scale) {
    piece.rasterScale = scale;
    const Rectangle bounds = piece.flattened ? piece.object->getBounds() : piece.object->contentBounds();
    scale = scale * std::min(1.0, MAX_TEXTURE_SIDE / std::max({bounds.width * scale.x, bounds.height * scale.y, 1.0}));
    const double filterScale = stageSize.y / FILTER_REFERENCE_HEIGHT * scale.y / piece.shownScale.y;
    const Raster raster = piece.flattened ? piece.object->rasterise(scale.x, scale.y, filterScale)
                                          : piece.object->rasteriseContent(scale.x, scale.y);
    piece.area = raster.bitmap ? raster.area : Rectangle();
    if (!raster.bitmap)
        return;

    prepareState();
    if (!piece.texture)
        glGenTextures(1, &piece.texture);
    glBindTexture(GL_TEXTURE_2D, piece.texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    const GLenum order = bgra ? GL_BGRA_EXT : GL_RGBA;
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(order), raster.bitmap->width(), raster.bitmap->height(), 0, order,
                 GL_UNSIGNED_BYTE, raster.bitmap->pixels());
    piece.opaque = coversEveryPixel(piece, *raster.bitmap);
}

// Whether the piece may be drawn without blending. Only a picture without transparency can be, and its raster is
// looked at as well, since a picture that falls between pixels gets smoothed, see-through edges.
bool Compositor::coversEveryPixel(const Piece& piece, const Bitmap& raster) {
    const auto* shown = dynamic_cast<const BitmapObject*>(piece.object.get());
    if (piece.flattened || !shown || !shown->bitmap() || shown->bitmap()->transparent())
        return false;
    const uint32_t* pixels = raster.pixels();
    return std::all_of(pixels, pixels + static_cast<size_t>(raster.width()) * raster.height(),
                       [](uint32_t pixel) { return pixel >> 24 == 0xFF; });
}

void Compositor::drawPiece(const Piece& piece, const Placement& placement) {
    const Rectangle& area = piece.area;
    if (area.isEmpty())
        return;
    Matrix matrix = placement.matrix;
    const bool texelToPixel = matrix.b == 0 && matrix.c == 0 && piece.object->rotationY() == 0 &&
                              nearlyEqual(piece.shownScale, piece.rasterScale);
    if (texelToPixel) {
        // One texel to a pixel keeps text crisp.
        const Point corner = matrix.transformPoint(area.topLeft());
        matrix.translate(std::round(corner.x) - corner.x, std::round(corner.y) - corner.y);
    }

    GLfloat corners[4][4]{};
    for (int i = 0; i < 4; ++i) {
        const Point local{i & 1 ? area.right() : area.x, i & 2 ? area.bottom() : area.y};
        const Point shown = matrix.transformPoint(piece.object->project(local));
        const double depth = piece.object->projectionDepth(local.x);
        corners[i][0] = static_cast<GLfloat>((2 * shown.x / stageSize.x - 1) * depth);
        corners[i][1] = static_cast<GLfloat>((1 - 2 * shown.y / stageSize.y) * depth);
        corners[i][3] = static_cast<GLfloat>(depth);
    }

    prepareState();
    const ColorTransform& color = placement.color;
    glBindTexture(GL_TEXTURE_2D, piece.texture);
    // Texel centres fall on pixel centres, where the nearest texel is what smoothing would give, at less cost.
    glBindSampler(0, texelToPixel ? texelSampler : 0);
    if (piece.opaque && texelToPixel && color.isIdentity() && placement.blendMode == BlendMode::Normal)
        return copy(corners);
    setBlendMode(placement.blendMode);
    glUniform4fv(glGetUniformLocation(program, "corners"), 4, corners[0]);
    glUniform4f(glGetUniformLocation(program, "multiplier"), color.redMultiplier, color.greenMultiplier,
                color.blueMultiplier, std::min(color.alphaMultiplier, 1.0));
    glUniform3f(glGetUniformLocation(program, "offset"), color.redOffset / 255, color.greenOffset / 255,
                color.blueOffset / 255);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

void Compositor::copy(const GLfloat (&corners)[4][4]) {
    glUseProgram(copyingProgram);
    glDisable(GL_BLEND);
    glUniform4fv(glGetUniformLocation(copyingProgram, "corners"), 4, corners[0]);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glEnable(GL_BLEND);
    glUseProgram(program);
}

// Most frames of a level show nothing of the display list, and need none of this.
void Compositor::prepareState() {
    if (std::exchange(statePrepared, true))
        return;
    glUseProgram(program);
    glBindVertexArray(vertexArray);
    glActiveTexture(GL_TEXTURE0);
    glBindSampler(0, 0);
    glEnable(GL_BLEND);
}

void Compositor::dropStalePieces() {
    std::erase_if(pieces, [this](const auto& entry) {
        const Piece& piece = entry.second;
        const bool stale = !piece.object || frame - piece.shownAt > FRAMES_KEPT_UNSEEN;
        if (stale)
            glDeleteTextures(1, &piece.texture);
        return stale;
    });
}

} // namespace runtime
