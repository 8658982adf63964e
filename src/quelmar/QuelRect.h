// A rectangle of one colour from (0, 0). It takes taps even at alpha 0, and ignores tints.
#pragma once

#include "quelmar/ColorArgb.h"
#include "quelmar/QuelElement.h"

namespace runtime {
class GpuIndexBuffer;
class GpuVertexBuffer;
} // namespace runtime

namespace quelmar {

class QuelRect : public QuelElement {
public:
    // Fractions of the size are cut off; the colour is 0xRRGGBB.
    QuelRect(double width, double height, uint32_t color);

    // A change counts for taps at once, and for drawing when the rectangle next joins a stage.
    int Width;
    int Height;

    void setColor(uint32_t color) { Color = ColorArgb::fromRgb(color); }
    // The box around the rectangle in the target's space; no target means own space.
    Rectangle getBounds(const Ref<QuelElement>& target = {}) const;

    void render(const Matrix& parentMatrix, double scale, double parentAlpha) override;
    QuelElement* hitTest(double x, double y) override;

protected:
    void bind() override;
    void dispose() override;

    ColorArgb Color;

private:
    Ref<GpuVertexBuffer> vertexBuffer;
    Ref<GpuIndexBuffer> indexBuffer;
};

} // namespace quelmar
