/*
 * Measures the renderer in two ways: the time to submit 500 tiny images, and the time to draw a
 * board of cards against the same board drawn with bare GL calls. Both benchmarks clock the draws
 * themselves through secondsFor and pass the result to SetIterationTime, so the work around a draw
 * stays out of the figure. BareBoard shares the bitmaps and card places with the renderer's scene,
 * which keeps the two comparable. It makes GL objects in its constructor, so the scene has to come
 * first.
 */
#include "Allocations.h"
#include "quelmar/QuelTextureSource.h"
#include "rig/Scene.h"
#include "runtime/gpu/GpuContext.h"
#include "runtime/gpu/GpuSlot.h"

#include <GLES3/gl3.h>
// The extensions need the core types.
#include <GLES2/gl2ext.h>
#include <benchmark/benchmark.h>

#include <chrono>

using namespace quelmar;

namespace {

constexpr int WIDTH = 1024;
constexpr int HEIGHT = 768;
constexpr int CARDS = 120;
constexpr int CARD_WIDTH = 90;
constexpr int CARD_HEIGHT = 126;

Ref<Bitmap> backgroundArt() {
    return make<Bitmap>(WIDTH, HEIGHT, false, 0xFF206040);
}

Ref<Bitmap> cardArt() {
    return make<Bitmap>(CARD_WIDTH, CARD_HEIGHT, true, 0xF0F0E0D0);
}

// Fifteen cards to a row, so 120 make eight rows. Index 17 is column 2, row 1, at (138.5, 96.5).
// The steps of 64 and 86 are less than a card's 90 by 126, so neighbours overlap and blend.
Point cardPlace(int index) {
    const int column = index % 15;
    const int row = index / 15;
    return {10.5 + 64 * column, 10.5 + 86 * row};
}

Ref<QuelTexture> textureOf(const Ref<Bitmap>& bitmap) {
    return QuelTexture::fromAtlas(make<QuelTextureAtlas>(make<BitmapTextureSource>(bitmap)));
}

// The board as a program with no renderer would draw it: a uniform and a draw call for each quad.
class BareBoard {
public:
    BareBoard() {
        // No vertex buffer is needed: gl_VertexID 0 to 3 gives the corners (0,0), (1,0), (0,1) and
        // (1,1), in the order of a triangle strip.
        attach(GL_VERTEX_SHADER, R"(#version 300 es
            uniform vec4 box;
            out vec2 uv;
            void main() { uv = vec2(gl_VertexID % 2, gl_VertexID / 2); gl_Position = vec4(box.xy + box.zw * uv, 0, 1); })");
        attach(GL_FRAGMENT_SHADER, R"(#version 300 es
            precision highp float;
            uniform highp sampler2D art;
            in vec2 uv;
            out vec4 color;
            void main() { color = texture(art, uv); })");
        glLinkProgram(program);
        // A uniform has a location only once the program is linked.
        box = glGetUniformLocation(program, "box");
    }

    void draw() const {
        glClear(GL_COLOR_BUFFER_BIT);
        glUseProgram(program);
        // The background is opaque and fills the view, so it needs no blending; the cards do.
        glDisable(GL_BLEND);
        glBindTexture(GL_TEXTURE_2D, background);
        drawQuad({0, 0}, WIDTH, HEIGHT);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glBindTexture(GL_TEXTURE_2D, card);
        for (int index = 0; index < CARDS; ++index)
            drawQuad(cardPlace(index), CARD_WIDTH, CARD_HEIGHT);
        // The calls above change bindings and blending without going through GpuSlot, and the
        // renderer draws next in the same context.
        GpuSlot::invalidateState();
    }

private:
    static GLuint upload(const Bitmap& bitmap) {
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        // The default filter reads mipmaps, and with level 0 alone the texture would be incomplete
        // and sample as black.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // The pixels are blue first in memory, the format a software driver samples fastest, where it has it.
        const GLenum order = hasGlExtension(BGRA_TEXTURES) ? GL_BGRA_EXT : GL_RGBA;
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(order), bitmap.width(), bitmap.height(), 0, order,
                     GL_UNSIGNED_BYTE, bitmap.pixels());
        GpuSlot::invalidateState();
        return texture;
    }

    void attach(GLenum stage, const char* code) const {
        const GLuint shader = glCreateShader(stage);
        glShaderSource(shader, 1, &code, nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
    }

    // Turns pixels from the top left into clip space, where y points up, hence the negative
    // height. The background becomes (-1, 1, 2, -2). The caller must have the program in use and
    // the texture bound.
    void drawQuad(Point corner, double width, double height) const {
        const Vec4 clip =
            vec4(2 * corner.x / WIDTH - 1, 1 - 2 * corner.y / HEIGHT, 2 * width / WIDTH, -2 * height / HEIGHT);
        glUniform4fv(box, 1, clip.data());
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }

    // These initialisers run in order before the constructor's body, so the program exists when
    // the shaders are attached.
    GLuint program = glCreateProgram();
    GLuint background = upload(*backgroundArt());
    GLuint card = upload(*cardArt());
    GLint box = -1;
};

// Measures until the action returns. Drawing that the driver still has queued counts only if the
// action itself calls glFinish.
template <class Action>
double secondsFor(Action action) {
    const auto start = std::chrono::steady_clock::now();
    action();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The target is 0.5 ms, with no allocation after the first frame. With argument 0 the draws end at the GPU context;
// with 1 they go on to the driver, each covering one pixel.
void submit500Images(benchmark::State& state) {
    rig::Scene scene;
    const Ref<QuelTexture> dot = textureOf(make<Bitmap>(1, 1, true, 0xFFFFFFFF));
    for (int row = 0; row < 50; ++row) {
        const auto group = scene.add(make<QuelElementContainer>());
        group->setY(row);
        for (int column = 0; column < 10; ++column)
            group->addImage(dot, column);
    }
    GpuSlot::skipFilling = state.range(0) == 0;
    // An untimed first frame, which keeps its allocations out of the count.
    scene.gpu->draw();
    std::uint64_t allocated = 0;
    for (auto _ : state) {
        const std::uint64_t before = allocations::made();
        state.SetIterationTime(secondsFor([&] { scene.gpu->draw(); }));
        allocated += allocations::made() - before;
        // Outside the timed part: it empties the driver's queue, so that one frame's drawing does
        // not slow the next submission.
        glFinish();
    }
    // The sum over all iterations, not an average, so a single stray allocation still shows.
    state.counters["allocations"] = double(allocated);
}

// The target for "ratio", the renderer's time over that of bare calls, is 1.3.
void drawBoard(benchmark::State& state) {
    rig::Scene scene({.width = WIDTH, .height = HEIGHT});
    const auto layer = scene.gpu->getLayerBase();
    layer->addImage(textureOf(backgroundArt()));
    // One texture for all the cards, just as BareBoard binds its card once.
    const Ref<QuelTexture> card = textureOf(cardArt());
    for (int index = 0; index < CARDS; ++index)
        layer->addImage(card)->setPosition(cardPlace(index));
    const BareBoard bare;
    GpuSlot::skipFilling = false;

    double ours = 0;
    double theirs = 0;
    // The two boards take turns, so a change in the machine's load touches both alike. Only the
    // renderer's time is reported as the iteration's.
    for (auto _ : state) {
        const double frame = secondsFor([&] {
            scene.gpu->draw();
            glFinish();
        });
        state.SetIterationTime(frame);
        ours += frame;
        theirs += secondsFor([&] {
            bare.draw();
            glFinish();
        });
    }
    // A ratio of the sums: 3.9 s against 3 s gives 1.3.
    state.counters["ratio"] = ours / theirs;
}

BENCHMARK(submit500Images)->Arg(0)->Arg(1)->Iterations(5000)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(drawBoard)->Iterations(300)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
