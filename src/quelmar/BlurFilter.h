// Draws an element into a render texture through a Gaussian blur, which may be tinted into a glow.
#pragma once

#include "quelmar/Prelude.h"
#include "runtime/gpu/GpuTypes.h"

#include <optional>
#include <vector>

namespace runtime {
class GpuContext;
class GpuIndexBuffer;
class GpuTexture;
class GpuVertexBuffer;
} // namespace runtime

namespace quelmar {

class QuelElement;
class QuelImage;
class QuelStage;
class QuelTextureAtlas;
class RenderTextureSource;

class BlurFilter {
public:
    // A blur amount is the number of passes on that axis, a fraction weakening the last.
    // The scale is screen pixels per pixel of the target.
    explicit BlurFilter(double blurX = 1, double blurY = 1, double scale = 1);
    BlurFilter(const BlurFilter&) = delete;
    BlurFilter& operator=(const BlurFilter&) = delete;
    ~BlurFilter() { dispose(); }

    // The glow of an element on the stage, to be placed below it. The caller disposes the image's atlas.
    static Ref<QuelImage> buildGlow(QuelElement& element, const Rectangle& bounds, uint32_t color, double strength,
                                    double blurX, double blurY, double scale = 2);
    // For debugging: puts a glowing square and the atlas's "challenge_star", glowing, on the stage.
    static void testGlow(QuelStage& stage, QuelTextureAtlas& atlas);

    // The room kept around an element, in pixels of the target.
    int getMarginX() const;
    int getMarginY() const;
    // Makes the result a glow of one 0xRRGGBB colour.
    void setColor(uint32_t color, double strength);

    // The target's atlas must be bound to the element's stage. Of the bounds only the size counts.
    void render(QuelElement& element, const Rectangle& bounds, RenderTextureSource& target, double alpha = 1);
    void dispose();

private:
    int numPasses() const;
    void updateBuffers(GpuContext& context);
    void updatePassTextures(GpuContext& context, int width, int height);
    void releasePassTextures();
    GpuTexture& getPassTexture(int pass) const;
    void drawElement(QuelStage& stage, QuelElement& element, const Rectangle& bounds, double alpha);
    void drawPasses(QuelStage& stage, RenderTextureSource& target);
    void updateParameters(GpuContext& context, int pass, int width, int height) const;

    double _blurX;
    double _blurY;
    double _scale;
    std::optional<Vec4> _color;
    Ref<GpuVertexBuffer> _vertexBuffer;
    Ref<GpuIndexBuffer> _indexBuffer;
    std::vector<Ref<GpuTexture>> _passTextures;
};

} // namespace quelmar
