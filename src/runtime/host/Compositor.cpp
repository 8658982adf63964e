#include "runtime/host/Compositor.h"

#include "runtime/display/Bitmap.h"
#include "runtime/display/BitmapObject.h"
#include "runtime/display/Stage.h"
#include "runtime/gpu/GpuContext.h"
#include "runtime/gpu/GpuSlot.h"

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
// The work of rasterising in a frame before nothing more is rasterised ahead, in pixels, with each piece of drawn art
// counted as this many more for measuring and laying it out; a picture only has its pixels copied. Counting pixels
// rather than time keeps the number of frames that a screen takes to come in the same on every machine.
constexpr double PREPARED_PER_FRAME = 300000;
constexpr double COST_OF_A_PIECE = 20000;
// In stage pixels, for a copy that is placed in fractions of a pixel.
constexpr double COVER_TOLERANCE = 0.01;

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
           object.rotationY() != 0 || object.cacheAsBitmap ||
           std::any_of(children.begin(), children.end(), cutsItsGroup);
}

// The pixels to the unit of a picture that its cache matrix fixes.
std::optional<Point> cachedScale(const DisplayObject& object) {
    if (!object.cacheAsBitmap || !object.cacheAsBitmapMatrix)
        return std::nullopt;
    const Matrix& cache = *object.cacheAsBitmapMatrix;
    return Point{std::hypot(cache.a, cache.b), std::hypot(cache.c, cache.d)};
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

StageCopy::StageCopy(int pixelsWide, int pixelsHigh, Ref<Bitmap> overlay)
    : pixelsWide(pixelsWide), pixelsHigh(pixelsHigh), overlay(std::move(overlay)) {
    waiting.emplace_back(this);
}

Rectangle StageCopy::contentBounds() const {
    return {0, 0, static_cast<double>(pixelsWide), static_cast<double>(pixelsHigh)};
}

Compositor::Compositor()
    : bgra(hasGlExtension(BGRA_TEXTURES)), program(glCreateProgram()), copyingProgram(glCreateProgram()),
      stageCopyProgram(glCreateProgram()) {
    attachShader(program, GL_VERTEX_SHADER, VERTEX_SHADER);
    attachShader(program, GL_FRAGMENT_SHADER, FRAGMENT_SHADER, bgra ? "" : "#define SWAPPED\n");
    glLinkProgram(program);
    attachShader(copyingProgram, GL_VERTEX_SHADER, VERTEX_SHADER);
    attachShader(copyingProgram, GL_FRAGMENT_SHADER, COPYING_SHADER, bgra ? "" : "#define SWAPPED\n");
    glLinkProgram(copyingProgram);
    // A copy of the framebuffer holds its colours in their own order.
    attachShader(stageCopyProgram, GL_VERTEX_SHADER, VERTEX_SHADER);
    attachShader(stageCopyProgram, GL_FRAGMENT_SHADER, COPYING_SHADER);
    glLinkProgram(stageCopyProgram);
    glGenVertexArrays(1, &vertexArray);
    glGenSamplers(1, &texelSampler);
    glSamplerParameteri(texelSampler, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glSamplerParameteri(texelSampler, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glSamplerParameteri(texelSampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(texelSampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    warmUpStageCopies();
}

// A software driver compiles the code for each new kind of draw as it first meets it, which takes several frames'
// time. A stage copy's kinds are met here, at start, rather than in the frame in which a screen opens.
void Compositor::warmUpStageCopies() {
    stageSize = {1, 1};
    GLuint texture = 0;
    glGenTextures(1, &texture);
    prepareState();
    if (takeCopy(texture, 1, 1) && layOver(texture, *make<Bitmap>(1, 1))) {
        const GLfloat corners[4][4] = {{-1, 1, 0, 1}, {1, 1, 0, 1}, {-1, -1, 0, 1}, {1, -1, 0, 1}};
        glBindTexture(GL_TEXTURE_2D, texture);
        glBindSampler(0, texelSampler);
        glUseProgram(stageCopyProgram);
        glDisable(GL_BLEND);
        glUniform4fv(glGetUniformLocation(stageCopyProgram, "corners"), 4, corners[0]);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        glEnable(GL_BLEND);
    }
    glDeleteTextures(1, &texture);
    glBindVertexArray(0);
    glBindSampler(0, 0);
    statePrepared = false;
    stageSize = {};
}

Compositor::~Compositor() {
    for (const auto& [object, piece] : pieces)
        glDeleteTextures(1, &piece.texture);
    glDeleteSamplers(1, &texelSampler);
    glDeleteVertexArrays(1, &vertexArray);
    glDeleteProgram(stageCopyProgram);
    glDeleteProgram(copyingProgram);
    glDeleteProgram(program);
}

void Compositor::draw(const Stage& stage) {
    frame = ++framesDrawn;
    preparedThisFrame = 0;
    stageSize = {static_cast<double>(stage.stageWidth()), static_cast<double>(stage.stageHeight())};
    // Taking a copy is the frame's work: what is held back waits for the next.
    if (takeStageCopies(stage))
        preparedThisFrame = PREPARED_PER_FRAME;
    findCover(stage);
    drawTree(stage, {});
    std::erase_if(held, [](Held& entry) { return !entry.object || !std::exchange(entry.reached, false); });
    if (std::exchange(statePrepared, false)) {
        glBindVertexArray(0);
        glBindSampler(0, 0);
    }
    dropStalePieces();
}

void Compositor::showWhenReady(const DisplayObject& object) {
    // Where nothing is drawn between pictures, the next picture must show all.
    if (GpuSlot::skipFilling)
        return;
    if (std::ranges::find(held, &object, [](const Held& entry) { return entry.object.get(); }) == held.end())
        held.push_back({&object, framesDrawn + 1});
}

// Where the object lies and how large, unless it shows nothing.
bool Compositor::placeAndCull(const DisplayObject& object, const Placement& parent, Placement& placement,
                              Point& scale) const {
    if (!object.visible() || object.isMask() || object.alpha() <= 0)
        return false;
    placement = {object.matrix(), parent.color, parent.blendMode};
    placement.matrix.concat(parent.matrix);
    placement.color.concat(object.colorTransform());
    if (object.blendMode() != BlendMode::Normal && object.blendMode() != BlendMode::Layer)
        placement.blendMode = object.blendMode();
    scale = {std::hypot(placement.matrix.a, placement.matrix.b), std::hypot(placement.matrix.c, placement.matrix.d)};
    return scale.x >= MIN_SCALE && scale.y >= MIN_SCALE;
}

// A shown stage copy over the whole stage hides all that is drawn before it, which need not be drawn at all: the map's
// own buttons under the minigame hub's picture of it, each frame the hub is open.
void Compositor::findCover(const Stage& stage) {
    cover = nullptr;
    beneathCover.clear();
    for (const auto& [object, piece] : pieces) {
        const auto* copy = piece.stageCopy ? dynamic_cast<const StageCopy*>(piece.object.get()) : nullptr;
        if (!copy || copy->state() != StageCopy::State::shown || copy->stage() != &stage)
            continue;
        const Matrix matrix = copy->concatenatedMatrix();
        const Rectangle shown = matrix.transformBounds(piece.area);
        const bool coversStage = matrix.b == 0 && matrix.c == 0 && shown.x <= COVER_TOLERANCE &&
                                 shown.y <= COVER_TOLERANCE && shown.right() >= stageSize.x - COVER_TOLERANCE &&
                                 shown.bottom() >= stageSize.y - COVER_TOLERANCE;
        std::vector<const DisplayObject*> chain;
        bool drawn = coversStage;
        for (const DisplayObject* link = copy; drawn && link; link = link->parent()) {
            const bool heldBack = std::ranges::any_of(held, [&](const Held& entry) { return entry.object == link; });
            drawn = link->visible() && !link->isMask() && link->alpha() > 0 && !heldBack &&
                    (link == copy || !needsFlattening(*link));
            chain.push_back(link);
        }
        if (drawn) {
            cover = copy;
            beneathCover = std::move(chain);
            return;
        }
    }
}

void Compositor::drawTree(const DisplayObject& object, const Placement& parent) {
    Placement placement;
    Point scale;
    if (!placeAndCull(object, parent, placement, scale))
        return;
    if (cover && &object != cover) {
        // Beneath the cover only the way to it is walked; the rest, and what each step draws itself, is hidden.
        if (std::ranges::find(beneathCover, &object) == beneathCover.end())
            return;
        for (const Ref<DisplayObject>& child : object.shownChildren())
            drawTree(*child, placement);
        return;
    }
    if (!held.empty() && !readyToShow(object, parent))
        return;
    if (const auto* copy = dynamic_cast<const StageCopy*>(&object)) {
        cover = nullptr;
        return drawStageCopy(*copy, placement);
    }
    if (needsFlattening(object))
        return drawPiece(pieceFor(object, scale, true), placement);
    if (placement.matrix.transformBounds(object.contentBounds()).intersects({0, 0, stageSize.x, stageSize.y}))
        drawPiece(pieceFor(object, scale, false), placement);
    for (const Ref<DisplayObject>& child : object.shownChildren())
        drawTree(*child, placement);
}

// A held object is shown once a walk over it finds nothing left to rasterise, together with all that was held back in
// the same frame, so that a screen's pieces come in at once rather than one by one.
bool Compositor::readyToShow(const DisplayObject& object, const Placement& parent) {
    const auto entry = std::ranges::find(held, &object, [](const Held& held) { return held.object.get(); });
    if (entry == held.end())
        return true;
    entry->reached = true;
    if (entry->cameIn == frame || !prepareTree(object, parent))
        return false;
    entry->ready = true;
    const std::uint64_t cameIn = entry->cameIn;
    if (std::ranges::any_of(held, [&](const Held& other) { return other.cameIn == cameIn && !other.ready; }))
        return false;
    held.erase(entry);
    return true;
}

// Rasterises what drawing the object would, until the frame's share is spent; true when all of it is ready.
bool Compositor::prepareTree(const DisplayObject& object, const Placement& parent) {
    Placement placement;
    Point scale;
    if (!placeAndCull(object, parent, placement, scale) || dynamic_cast<const StageCopy*>(&object))
        return true;
    const bool flattened = needsFlattening(object);
    if (flattened ||
        placement.matrix.transformBounds(object.contentBounds()).intersects({0, 0, stageSize.x, stageSize.y})) {
        if (preparedThisFrame >= PREPARED_PER_FRAME && rasterNeeded(object, scale, flattened) != Need::nothing)
            return false;
        pieceFor(object, scale, flattened);
    }
    if (flattened)
        return true;
    for (const Ref<DisplayObject>& child : object.shownChildren())
        if (!prepareTree(*child, placement))
            return false;
    return true;
}

Compositor::Need Compositor::rasterNeeded(const DisplayObject& object, Point scale, bool flattened) const {
    const auto known = pieces.find(&object);
    if (known == pieces.end())
        return Need::exact;
    const Piece& piece = known->second;
    const std::uint64_t revision = flattened ? object.subtreeRevision() : object.contentRevision();
    const bool changed = !piece.object || piece.revision != revision || piece.flattened != flattened;
    if (const std::optional<Point> cached = cachedScale(object))
        return changed || !nearlyEqual(*cached, piece.rasterScale) ? Need::exact : Need::nothing;
    const bool resting = nearlyEqual(scale, piece.shownScale);
    if (changed || (resting && !nearlyEqual(scale, piece.rasterScale)))
        return Need::exact;
    if (scale.x > piece.rasterScale.x * GROWTH_HEADROOM || scale.y > piece.rasterScale.y * GROWTH_HEADROOM)
        return Need::headroom;
    return Need::nothing;
}

const Compositor::Piece& Compositor::pieceFor(const DisplayObject& object, Point scale, bool flattened) {
    const Need need = rasterNeeded(object, scale, flattened);
    Piece& piece = pieces[&object];
    piece.object = &object;
    piece.revision = flattened ? object.subtreeRevision() : object.contentRevision();
    piece.flattened = flattened;
    piece.shownScale = scale;
    piece.shownAt = frame;

    if (need == Need::exact)
        rasterise(piece, cachedScale(object).value_or(scale));
    else if (need == Need::headroom)
        rasterise(piece, scale * GROWTH_HEADROOM);
    return piece;
}

// The framebuffer holds what the GPU stage drew this frame, and nothing of the display list yet. A copy taken in the
// last frame has its picture laid over it now.
bool Compositor::takeStageCopies(const Stage& stage) {
    bool workedOnAny = false;
    std::erase_if(StageCopy::waiting, [&](const Weak<StageCopy>& waiting) {
        StageCopy* copy = waiting.get();
        if (!copy || copy->stage() != &stage)
            return !copy;
        workedOnAny = true;
        Piece& piece = pieces[copy];
        piece.object = copy;
        piece.stageCopy = true;
        piece.shownAt = frame;
        prepareState();
        bool done = false;
        if (copy->state_ == StageCopy::State::taken) {
            done = layOver(piece.texture, *std::exchange(copy->overlay, nullptr));
        } else {
            piece.area = {0, 0, std::min<double>(copy->pixelsWide, stageSize.x),
                          std::min<double>(copy->pixelsHigh, stageSize.y)};
            if (!piece.texture)
                glGenTextures(1, &piece.texture);
            done = takeCopy(piece.texture, toInt(piece.area.width), toInt(piece.area.height));
            if (done && copy->overlay) {
                copy->state_ = StageCopy::State::taken;
                return false;
            }
        }
        copy->state_ = done ? StageCopy::State::shown : StageCopy::State::failed;
        if (!done) {
            glDeleteTextures(1, &piece.texture);
            piece.texture = 0;
        }
        return true;
    });
    return workedOnAny;
}

namespace {

// Draws go into the texture while this lives, through a framebuffer of its own; the screen's is bound again after.
class IntoTexture {
public:
    explicit IntoTexture(unsigned texture) {
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &screen);
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
        complete = glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    IntoTexture(const IntoTexture&) = delete;
    ~IntoTexture() {
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(screen));
        glDeleteFramebuffers(1, &framebuffer);
    }

    bool complete = false;

private:
    GLint screen = 0;
    GLuint framebuffer = 0;
};

} // namespace

// Blits the framebuffer into the texture, a draw on the GPU rather than a copy through the processor.
bool Compositor::takeCopy(unsigned texture, int width, int height) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    bool complete = false;
    {
        const IntoTexture target(texture);
        complete = target.complete;
        if (complete)
            glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    return complete && glGetError() == GL_NO_ERROR;
}

// Blends the overlay into the copy as it would be drawn over the screen.
bool Compositor::layOver(unsigned texture, const Bitmap& overlay) {
    bool complete = false;
    {
        const IntoTexture target(texture);
        complete = target.complete;
        if (complete)
            lay(overlay);
    }
    return complete && glGetError() == GL_NO_ERROR;
}

void Compositor::lay(const Bitmap& overlay) {
    GLuint picture = 0;
    glGenTextures(1, &picture);
    glBindTexture(GL_TEXTURE_2D, picture);
    const GLenum order = bgra ? GL_BGRA_EXT : GL_RGBA;
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(order), overlay.width(), overlay.height(), 0, order,
                 GL_UNSIGNED_BYTE, overlay.pixels());
    const auto right = static_cast<GLfloat>(2.0 * overlay.width() / stageSize.x - 1);
    const auto bottom = static_cast<GLfloat>(1 - 2.0 * overlay.height() / stageSize.y);
    const GLfloat corners[4][4] = {{-1, 1, 0, 1}, {right, 1, 0, 1}, {-1, bottom, 0, 1}, {right, bottom, 0, 1}};
    glBindSampler(0, texelSampler);
    setBlendMode(BlendMode::Normal);
    glUniform4fv(glGetUniformLocation(program, "corners"), 4, corners[0]);
    glUniform4f(glGetUniformLocation(program, "multiplier"), 1, 1, 1, 1);
    glUniform3f(glGetUniformLocation(program, "offset"), 0, 0, 0);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glDeleteTextures(1, &picture);
}

void Compositor::drawStageCopy(const StageCopy& copy, const Placement& placement) {
    const auto known = pieces.find(&copy);
    if (copy.state() != StageCopy::State::shown || known == pieces.end() || !known->second.texture)
        return;
    Piece& piece = known->second;
    piece.shownAt = frame;
    const Matrix& matrix = placement.matrix;
    GLfloat corners[4][4]{};
    for (int i = 0; i < 4; ++i) {
        // The copy's first row is the framebuffer's bottom one.
        const Point local{i & 1 ? piece.area.right() : piece.area.x, i & 2 ? piece.area.y : piece.area.bottom()};
        const Point shown = matrix.transformPoint(local);
        corners[i][0] = static_cast<GLfloat>(2 * shown.x / stageSize.x - 1);
        corners[i][1] = static_cast<GLfloat>(1 - 2 * shown.y / stageSize.y);
        corners[i][3] = 1;
    }
    prepareState();
    glBindTexture(GL_TEXTURE_2D, piece.texture);
    const bool texelToPixel = matrix.b == 0 && matrix.c == 0 && nearlyEqual({matrix.a, matrix.d}, {1, 1});
    glBindSampler(0, texelToPixel ? texelSampler : 0);
    copyThrough(stageCopyProgram, corners);
}

void Compositor::rasterise(Piece& piece, Point scale) {
    piece.rasterScale = scale;
    const Rectangle bounds = piece.flattened ? piece.object->getBounds() : piece.object->contentBounds();
    scale = scale * std::min(1.0, MAX_TEXTURE_SIDE / std::max({bounds.width * scale.x, bounds.height * scale.y, 1.0}));
    const double filterScale = stageSize.y / FILTER_REFERENCE_HEIGHT * scale.y / piece.shownScale.y;
    const Raster raster = piece.flattened ? piece.object->rasterise(scale.x, scale.y, filterScale)
                                          : piece.object->rasteriseContent(scale.x, scale.y);
    piece.area = raster.bitmap ? raster.area : Rectangle();
    if (!dynamic_cast<const BitmapObject*>(piece.object.get()))
        preparedThisFrame += COST_OF_A_PIECE;
    if (!raster.bitmap)
        return;
    preparedThisFrame += static_cast<double>(raster.bitmap->width()) * raster.bitmap->height();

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
        return copyThrough(copyingProgram, corners);
    setBlendMode(placement.blendMode);
    glUniform4fv(glGetUniformLocation(program, "corners"), 4, corners[0]);
    glUniform4f(glGetUniformLocation(program, "multiplier"), color.redMultiplier, color.greenMultiplier,
                color.blueMultiplier, std::min(color.alphaMultiplier, 1.0));
    glUniform3f(glGetUniformLocation(program, "offset"), color.redOffset / 255, color.greenOffset / 255,
                color.blueOffset / 255);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

void Compositor::copyThrough(unsigned through, const GLfloat (&corners)[4][4]) {
    glUseProgram(through);
    glDisable(GL_BLEND);
    glUniform4fv(glGetUniformLocation(through, "corners"), 4, corners[0]);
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
        const bool stale = !piece.object || (!piece.stageCopy && frame - piece.shownAt > FRAMES_KEPT_UNSEEN);
        if (stale)
            glDeleteTextures(1, &piece.texture);
        return stale;
    });
}

} // namespace runtime
