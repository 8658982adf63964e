/*
 * Draws a rectangle of one colour as two triangles, from buffers that exist only between bind and
 * dispose. The size is baked into the vertices at bind, while colour and alpha are read at each
 * render.
 */
#include "quelmar/QuelRect.h"

#include "quelmar/QuelStage.h"
#include "quelmar/TexturedDraw.h"
#include "runtime/gpu/GpuContext.h"

namespace quelmar {

QuelRect::QuelRect(double width, double height, uint32_t color)
    : Width(toInt(width)), Height(toInt(height)), Color(ColorArgb::fromRgb(color)) {}

Rectangle QuelRect::getBounds(const Ref<QuelElement>& target) const {
    const Rectangle own{0, 0, double(Width), double(Height)};
    return target ? getTransformTo(*target).transformBounds(own) : own;
}

// Frees the old buffers first, so that binding twice leaves none behind.
void QuelRect::bind() {
    dispose();
    const auto width = static_cast<float>(Width);
    const auto height = static_cast<float>(Height);
    vertexBuffer = context().createVertexBuffer(QUAD_VERTICES, 2);
    vertexBuffer->upload(std::array<float, 8>{0, 0, width, 0, width, height, 0, height});
    indexBuffer = createQuadIndices(context(), 1);
}

void QuelRect::dispose() {
    release(vertexBuffer);
    release(indexBuffer);
}

void QuelRect::render(const Matrix& parentMatrix, double, double parentAlpha) {
    const double a = parentAlpha * alpha;
    // Most rectangles are invisible tap areas, and filling one would change no pixel.
    if (a == 0 || !indexBuffer)
        return;
    GpuContext& gpu = context();
    // An opaque rectangle simply replaces what lies beneath, so blending is needed only below
    // alpha 1.
    gpu.setBlendFactors(BlendFactor::one, a == 1 ? BlendFactor::zero : BlendFactor::oneMinusSourceAlpha);
    gpu.setProgram(QuelProgram::get(*currentStage(), QuelProgram::Plain));
    gpu.unbindInputs();
    gpu.setVertexBufferAt(0, vertexBuffer, 0, 2);
    gpu.setVertexMatrix(0, getTransform(parentMatrix));
    // Premultiplied to suit the blend factors: a red of 0.8 at alpha 0.5 is sent as 0.4.
    gpu.setFragmentConstant(0, vec4(Color.red * a, Color.green * a, Color.blue * a, a));
    gpu.drawTriangles(*indexBuffer, 0, 2);
}

// The point is in own space; neither alpha nor the buffers are consulted.
QuelElement* QuelRect::hitTest(double x, double y) {
    return getBounds().contains(x, y) ? this : nullptr;
}

} // namespace quelmar
