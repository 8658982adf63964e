// A container whose children are drawn each frame into a texture at a fraction of the screen's resolution, which is
// then laid over what lies beneath as one upright quad. A software driver fills that quad, and the tiles beneath it,
// on its fast path, while the children's own pixels, a quarter as many at half the resolution, take the slow one.
// Meant for soft light: the children are drawn over transparent black with premultiplied blending, so what they add
// with an alpha of 0 is added to what lies beneath, and what they cover hides it. The children may not clip with a
// scissor, which is kept in the screen's pixels.
#pragma once

#include "quelmar/QuelElementContainer.h"
#include "quelmar/RenderTarget.h"

namespace runtime {
class GpuTexture;
}

namespace quelmar {

class QuelTextureAtlas;
class RenderTextureSource;

class QuelOffscreenLayer : public QuelElementContainer {
public:
    // Nothing the children draw outside the area, in own space, shows.
    QuelOffscreenLayer(const Rectangle& area, double resolution);

    const Rectangle& area() const { return _area; }
    // In pixels; 0 until the layer is first drawn.
    int pixelWidth() const;
    int pixelHeight() const;
    // How many textures the layer has had: a new one comes with a new size and after a lost GPU context.
    int texturesMade() const { return _texturesMade; }

    void render(const Matrix& parentMatrix, double scale, double parentAlpha) override;
    bool usesAtlas(const QuelTextureAtlas& atlas) const override;

protected:
    void dispose() override;

private:
    void drawChildren(QuelStage& stage, double scale, double alpha);
    void release();

    Rectangle _area;
    double _resolution;
    RenderTarget _target;
    Ref<runtime::GpuTexture> _texture;
    int _texturesMade = 0;
};

} // namespace quelmar
