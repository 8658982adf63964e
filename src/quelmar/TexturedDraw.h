// What images, image collections and frame movies share: setting the GPU up to draw quads from an atlas.
#pragma once

#include "quelmar/QuelElement.h"
#include "quelmar/QuelProgram.h"

#include <span>
#include <vector>

namespace runtime {
class GpuIndexBuffer;
class GpuVertexBuffer;
} // namespace runtime

namespace quelmar {

class QuelImage;
class QuelTextureBinding;
struct TextureRegion;

// A quad has four vertices of (x, y, u, v), clockwise from the top left.
constexpr int QUAD_VERTICES = 4;
constexpr int QUAD_VERTEX_FLOATS = 4;
constexpr int QUAD_FLOATS = QUAD_VERTICES * QUAD_VERTEX_FLOATS;
// The corners of its two triangles.
using QuadPattern = std::array<int, 6>;

// Appends the quad over `area`, carried through the matrix, that shows the coordinates from `minUv` to `maxUv`.
void appendQuad(std::vector<float>& vertices, const Rectangle& area, const Point& minUv, const Point& maxUv,
                const Matrix& matrix = {});
Ref<GpuVertexBuffer> createQuadVertices(GpuContext& context, std::span<const float> vertices);
// Throws for more quads than 16-bit indices reach.
Ref<GpuIndexBuffer> createQuadIndices(GpuContext& context, int quads, const QuadPattern& pattern = {0, 1, 2, 0, 2, 3});
void useQuadVertices(GpuContext& context, GpuVertexBuffer* vertices);

// Frees a GPU resource now, if there is one, and empties the handle.
template <typename Resource>
void release(Ref<Resource>& resource) {
    if (resource)
        resource->dispose();
    resource = nullptr;
}

struct TexturedDraw {
    // Its tint vectors must be up to date.
    const QuelElement& element;
    const QuelTextureAtlas& atlas;
    // Must be uploaded.
    const QuelTextureBinding& binding;
    // Accumulated.
    double alpha = 1;
    bool smoothing = true;
    const QuelImage* mask = nullptr;
    std::optional<BlendFactor> sourceBlend = {};
    std::optional<BlendFactor> destinationBlend = {};

    // Throws for a mask on a compressed atlas.
    QuelProgram::Name pickProgram() const;
    // Sets blend factors, program, textures and tints. False when the mask is not ready, and nothing is to be drawn.
    bool prepare(const QuelStage& stage) const;
    // Draws one texture from the binding's own quads; the matrix leads to clip space.
    void drawRegion(GpuContext& context, const TextureRegion& region, const Matrix& transform) const;
};

// Gives a masked program sampler 1, the mask's matrix and rectangle, and its two tints from `firstTintConstant` on.
// False when the mask is off the stage or its texture is not there yet.
bool applyMaskImage(const QuelStage& stage, const QuelImage& mask, int firstTintConstant);

} // namespace quelmar
