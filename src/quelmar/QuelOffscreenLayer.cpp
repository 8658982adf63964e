/*
 * Draws the children into a texture of the layer's own and lays it over the screen as one quad.
 * Each render measures the area on the screen, keeps or remakes the target to fit, lets the
 * children draw into it, and only then sets up the state for the quad, since the children set
 * their own. The target and the reference to its texture are dropped together, and the next render
 * that has something to show makes them afresh.
 */
#include "quelmar/QuelOffscreenLayer.h"

#include "quelmar/QuelEmitter.h"
#include "quelmar/QuelProgram.h"
#include "quelmar/QuelStage.h"
#include "quelmar/QuelTextureAtlas.h"
#include "quelmar/QuelTextureBinding.h"
#include "quelmar/QuelTextureSource.h"
#include "quelmar/QuelUtils.h"
#include "runtime/gpu/GpuContext.h"

#include <algorithm>
#include <cmath>

namespace quelmar {

namespace {

// An emitter shows only while it has particles, so that a layer of spent effects costs nothing.
bool shows(const QuelElement& element) {
    const auto* emitter = dynamic_cast<const QuelEmitter*>(&element);
    return element.visible && element.CanRender() && (!emitter || emitter->numParticles() > 0);
}

} // namespace

QuelOffscreenLayer::QuelOffscreenLayer(const Rectangle& area, double resolution)
    : _area(area), _resolution(resolution) {
    interactive = false;
}

int QuelOffscreenLayer::pixelWidth() const {
    return _target.source() ? _target.source()->width() : 0;
}

int QuelOffscreenLayer::pixelHeight() const {
    return _target.source() ? _target.source()->height() : 0;
}

bool QuelOffscreenLayer::usesAtlas(const QuelTextureAtlas& atlas) const {
    return _target.atlas().get() == &atlas || QuelElementContainer::usesAtlas(atlas);
}

void QuelOffscreenLayer::dispose() {
    release();
}

void QuelOffscreenLayer::release() {
    _target.release();
    _texture = nullptr;
}

void QuelOffscreenLayer::render(const Matrix& parentMatrix, double scale, double parentAlpha) {
    const double accumulatedAlpha = parentAlpha * alpha;
    QuelStage* stage = currentStage();
    const bool showing =
        std::any_of(children().begin(), children().end(), [](const auto& child) { return shows(*child); });
    // Leaves before the target is touched, so a layer with nothing to show keeps the texture it
    // had.
    if (accumulatedAlpha == 0 || !showing || !stage || !stage->Context)
        return;

    // The area's corners in clip space, and its size in the screen's pixels.
    const Matrix transform = getTransform(parentMatrix);
    // Only two opposite corners are taken, so the quad stays upright whatever the transform holds.
    const Point topLeft = transform.transformPoint(_area.topLeft());
    const Point bottomRight = transform.transformPoint(_area.bottomRight());
    const Rectangle& view = stage->viewport();
    // Clip space is 2 wide, so half the span is the share of the viewport: a span of 1 on 800
    // pixels at resolution 0.5 gives 200. The span may be negative, hence the abs, and the minimum
    // of 1 keeps a flattened area from asking for an empty texture.
    const auto side = [this](double clipSpan, double pixels) {
        return std::max(1, static_cast<int>(std::ceil(std::abs(clipSpan) / 2 * pixels * _resolution)));
    };
    const int width = side(bottomRight.x - topLeft.x, view.width);
    const int height = side(bottomRight.y - topLeft.y, view.height);
    if (_target.source() && (_target.source()->width() != width || _target.source()->height() != height))
        release();
    // At the screen's density, so that the texture has exactly these pixels.
    if (!_target.source())
        _target.make(width, height, QuelUtils::ScreenPixelDensity);
    if (!_target.bind(*stage))
        return;
    if (std::exchange(_texture, _target.source()->texture()) != _target.source()->texture())
        ++_texturesMade;
    // The alpha goes into the children here, which is why the quad below needs no tint.
    drawChildren(*stage, scale, accumulatedAlpha);

    GpuContext& gpu = *stage->Context;
    gpu.setProgram(QuelProgram::get(*stage, QuelProgram::LinearTextured));
    gpu.setBlendFactors(BlendFactor::one, BlendFactor::oneMinusSourceAlpha);
    gpu.setTextureAt(0, _texture.get());
    // The picture may fill only part of its texture: 200 pixels in a width of 256 give a u of
    // 0.78125.
    const auto u = static_cast<float>(double(width) / _target.source()->textureWidth());
    const auto v = static_cast<float>(double(height) / _target.source()->textureHeight());
    const auto x0 = static_cast<float>(topLeft.x), y0 = static_cast<float>(topLeft.y);
    const auto x1 = static_cast<float>(bottomRight.x), y1 = static_cast<float>(bottomRight.y);
    gpu.drawQuad(std::array<float, GpuContext::QUAD_FLOATS>{x0, y0, 0, 0, x1, y0, u, 0, x1, y1, u, v, x0, y1, 0, v});
}

// Into the whole texture, over transparent black, with the area filling it.
void QuelOffscreenLayer::drawChildren(QuelStage& stage, double scale, double alpha) {
    Matrix toTexture;
    toTexture.translate(-_area.center().x, -_area.center().y);
    toTexture.scale(2 / _area.width, -2 / _area.height);
    const std::optional<Rectangle> scissor = stage.getScissorRect();
    stage.setScissorRect(std::nullopt);
    {
        GpuContext& gpu = *stage.Context;
        const GpuContext::TargetScope scope(gpu, *_texture);
        gpu.setScissorRectangle(std::nullopt);
        gpu.clear(0, 0, 0, 0);
        for (const Ref<QuelElement>& child : children())
            if (shows(*child))
                child->render(toTexture, scale * scaleX() * scaleY(), alpha);
    }
    // Put back only after the inner block has closed the target scope, so that it applies to the
    // screen again.
    stage.setScissorRect(scissor);
}

} // namespace quelmar
