/*
 * Builds quad geometry and sets the GPU up to draw it from an atlas. appendQuad collects corners
 * as floats, createQuadVertices uploads them, and createQuadIndices makes indices that match their
 * order. A TexturedDraw covers one draw: prepare picks the program and sets blending, texture and
 * tints, then drawRegion hands the context quads already placed in clip space. Drawing may follow
 * only when prepare returned true.
 */
#include "quelmar/TexturedDraw.h"

#include "quelmar/QuelStage.h"
#include "quelmar/QuelTextureBinding.h"
#include "runtime/gpu/GpuContext.h"

namespace quelmar {

namespace {

// 65536 / 4 gives 16384 quads, whose last vertex has the index 65535, the highest that 16 bits
// hold.
constexpr int MAX_QUADS = 65536 / QUAD_VERTICES;
constexpr int QUAD_INDICES = 6;
constexpr Rectangle CLIP_SPACE{-1, -1, 2, 2};

// Smoothing counts only for uncompressed atlases; a compressed one is told apart by its
// transparency instead.
QuelProgram::Sampling samplingOf(const QuelTextureAtlas& atlas, bool smoothing) {
    using enum QuelProgram::Sampling;
    if (atlas.Compressed())
        return atlas.SourceTransparent() ? CompressedAlpha : Compressed;
    return smoothing ? Linear : Nearest;
}

} // namespace

void appendQuad(std::vector<float>& vertices, const Rectangle& area, const Point& minUv, const Point& maxUv,
                const Matrix& matrix) {
    const auto appendCorner = [&](Point corner, double u, double v) {
        const Point placed = matrix.transformPoint(corner);
        const Vec4 vertex = vec4(placed.x, placed.y, u, v);
        vertices.insert(vertices.end(), vertex.begin(), vertex.end());
    };
    appendCorner(area.topLeft(), minUv.x, minUv.y);
    appendCorner({area.right(), area.top()}, maxUv.x, minUv.y);
    appendCorner(area.bottomRight(), maxUv.x, maxUv.y);
    appendCorner({area.left(), area.bottom()}, minUv.x, maxUv.y);
}

Ref<GpuVertexBuffer> createQuadVertices(GpuContext& context, std::span<const float> vertices) {
    // Counts vertices, not quads: 32 floats are 8 vertices, which make two quads.
    const int count = static_cast<int>(vertices.size()) / QUAD_VERTEX_FLOATS;
    const Ref<GpuVertexBuffer> buffer = context.createVertexBuffer(count, QUAD_VERTEX_FLOATS);
    buffer->upload(vertices);
    return buffer;
}

Ref<GpuIndexBuffer> createQuadIndices(GpuContext& context, int quads, const QuadPattern& pattern) {
    if (quads > MAX_QUADS)
        throw Error("too many quads for one buffer");
    std::vector<uint16_t> indices;
    // Each quad shifts the pattern by its first vertex, so with the default pattern quad 2 gives
    // 8, 9, 10, 8, 10, 11.
    for (int quad = 0; quad < quads; ++quad)
        for (const int corner : pattern)
            indices.push_back(static_cast<uint16_t>(quad * QUAD_VERTICES + corner));
    const Ref<GpuIndexBuffer> buffer = context.createIndexBuffer(static_cast<int>(indices.size()));
    buffer->upload(indices);
    return buffer;
}

void useQuadVertices(GpuContext& context, GpuVertexBuffer* vertices) {
    // Both attributes read the same buffer: slot 0 takes the position from float 0 of a vertex,
    // slot 1 the texture coordinates from float 2.
    context.setVertexBufferAt(0, vertices, 0, 2);
    context.setVertexBufferAt(1, vertices, 2, 2);
}

QuelProgram::Name TexturedDraw::pickProgram() const {
    const QuelProgram::Sampling sampling = samplingOf(atlas, smoothing);
    if (mask)
        return QuelProgram::masked(sampling);
    // An alpha other than 1 needs the multiplying tint even when the element has none of its own.
    // A masked draw makes no such choice, as its program depends on the sampling alone.
    return QuelProgram::textured(sampling, element.hasTintMult() || alpha != 1, element.hasTintAdd());
}

bool TexturedDraw::prepare(const QuelStage& stage) const {
    GpuProgram* program = QuelProgram::get(stage, pickProgram());
    // Constants 0 and 1 hold this element's own tints, so the mask's go to 2 and 3.
    if (mask && !applyMaskImage(stage, *mask, 2))
        return false;

    GpuContext& context = *stage.Context;
    // With nothing to see through, the factors one and zero simply overwrite what lies beneath. A
    // blend factor given by the caller wins over either choice.
    const bool blends = atlas.SourceTransparent() || alpha != 1 || mask;
    context.setBlendFactors(sourceBlend.value_or(blends ? atlas.SourceBlend() : BlendFactor::one),
                            destinationBlend.value_or(blends ? BlendFactor::oneMinusSourceAlpha : BlendFactor::zero));
    context.setProgram(program);
    context.setTextureAt(0, binding.BaseTexture);
    context.setFragmentConstant(0, element.TintMultVector);
    context.setFragmentConstant(1, element.TintAddVector);
    return true;
}

void TexturedDraw::drawRegion(GpuContext& context, const TextureRegion& region, const Matrix& transform) const {
    // A region whose triangles run past the binding's indices is skipped, since the quads to copy
    // would not be there; so is one wholly outside the clip square.
    const bool hasQuad = region.TriangleOffset + 3 * region.TriangleCount <= binding.Indexes->numIndices;
    if (!hasQuad || !region.getBounds(transform).intersects(CLIP_SPACE))
        return;
    // Placed here rather than by the vertex stage, so that neighbours of the same settings share one draw.
    const auto first = binding.QuadVertices.begin() + region.TriangleOffset / QUAD_INDICES * QUAD_FLOATS;
    // The offset counts indices, six to a quad: an offset of 12 is quad 2, whose floats begin at 2
    // * 16 = 32.
    for (int quad = 0; quad < region.TriangleCount / 2; ++quad) {
        // Worked on as a copy, because the binding's quads stay untransformed for other draws.
        std::array<float, QUAD_FLOATS> corners{};
        std::copy_n(first + quad * QUAD_FLOATS, QUAD_FLOATS, corners.begin());
        for (int corner = 0; corner < QUAD_VERTICES; ++corner) {
            float* vertex = &corners[corner * QUAD_VERTEX_FLOATS];
            const Point placed = transform.transformPoint({vertex[0], vertex[1]});
            vertex[0] = static_cast<float>(placed.x);
            vertex[1] = static_cast<float>(placed.y);
        }
        context.drawQuad(corners);
    }
}

bool applyMaskImage(const QuelStage& stage, const QuelImage& mask, int firstTintConstant) {
    const std::optional<Matrix> toMask = mask.getMaskTransform();
    if (!toMask)
        return false;
    const QuelTexture& texture = *mask.texture();
    const QuelTextureBinding* binding = texture.Atlas->bind(stage);
    if (!binding || !binding->TextureUploaded)
        return false;

    GpuContext& context = *stage.Context;
    context.setTextureAt(1, binding->BaseTexture);
    context.setVertexMatrix(4, *toMask);
    context.setFragmentConstant(firstTintConstant, mask.TintMultVector);
    context.setFragmentConstant(firstTintConstant + 1, mask.TintAddVector);
    // Constant 4 is fixed, so firstTintConstant must leave it free: the two tints take that
    // constant and the one after it.
    context.setFragmentConstant(4, vec4(texture.MinU, texture.MinV, texture.MaxU, texture.MaxV));
    return true;
}

} // namespace quelmar
