/*
 * Asks the texture for its pixels and, when they arrive, draws up to three layers from them: the
 * picture with glow and shadow, a wider glow above it for pulsing, and a rim that shows while
 * dimmed. Tweens then change the alpha of the wide glow and the scale of both it and the picture.
 * A dimmed state set before the layers exist is kept and applied once they do. After cleanup() the
 * texture is gone, so the layers can't be built again.
 */
#include "game_lib/ui/new_dialogs/NewGlowAnimation.h"

#include "quelmar/QuelUtils.h"
#include "runtime/display/Bitmap.h"

namespace game_lib {

namespace {

constexpr int WIDE_BLUR_FACTOR = 10;
constexpr uint32_t DIMMED_TINT = 0x666666;
constexpr double DIMMED_STROKE_ALPHA = 0.5;
constexpr DropShadowFilter SHADOW{.distance = 8, .alpha = 0.6, .strength = 10};

// The canvas is a copy with room for the glow on each side: a 100 by 50 picture with a margin of
// 20 gives 140 by 90. Filters run in list order, so a shadow listed last also falls from the glow.
Ref<QuelImage> makeLayer(const Bitmap& pixels, int margin, const FilterList& filters) {
    const auto canvas = make<Bitmap>(pixels.width() + 2 * margin, pixels.height() + 2 * margin);
    canvas->copyPixels(pixels, pixels.rect(), Point{1, 1} * margin);
    for (const Filter& filter : filters)
        canvas->applyFilter(filter);
    const auto layer = make<QuelImage>(QuelUtils::anythingToTexture(canvas, 0, 0, true, QuelUtils::ScreenPixelDensity));
    layer->center();
    return layer;
}

} // namespace

// The scale is kept at 1 or more because makeGlowLayer() divides by it.
NewGlowAnimation::NewGlowAnimation(const Ref<QuelTexture>& texture, const NewGlowStyle& glowStyle,
                                   const NewGlowAnimStyle& animStyle, bool autoStart, int textureScale,
                                   Completion<NewGlowAnimation*> onLoaded)
    : _texture(texture), _glowStyle(glowStyle), _animStyle(animStyle), _autoStartAnimation(autoStart),
      textureScale(std::max(textureScale, 1)), onLoaded(std::move(onLoaded)) {
    visible = false;
}

void NewGlowAnimation::constructed() {
    if (_texture)
        _texture->getBitmapData(method(this, &NewGlowAnimation::buildLayers));
}

// Pixels that come after cleanup() find no texture, and nothing is built.
void NewGlowAnimation::buildLayers(const Ref<Bitmap>& pixels) {
    if (!_texture || !pixels)
        return;
    if (_animStyle.hasGlowAnim())
        _glowOverlay = addChildAt(makeGlowLayer(*pixels, _glowStyle.strokeWidth * WIDE_BLUR_FACTOR), 0);
    // Also inserted at 0, the picture pushes the overlay up to 1, so the rim goes to 2, or to 1
    // without an overlay.
    _baseImage = addChildAt(makeGlowLayer(*pixels, _glowStyle.strokeWidth), 0);
    if (_glowStyle != NewGlowStyle::NoGlow())
        _strokeOverlay = addChildAt(makeStrokeLayer(*pixels), _glowOverlay ? 2 : 1);
    setDimmed(_dimmed);
    if (_autoStartAnimation)
        startAnimation();
    visible = true;
    onLoaded.finish(this);
}

Ref<QuelImage> NewGlowAnimation::makeGlowLayer(const Bitmap& pixels, int blur) const {
    const int wholeBlur = blur / textureScale; // a whole number of pixels at the texture's scale
    return makeLayer(pixels, _glowStyle.strokeWidth, {_glowStyle.innerGlow(wholeBlur), SHADOW});
}

Ref<QuelImage> NewGlowAnimation::makeStrokeLayer(const Bitmap& pixels) const {
    const NewGlowStyle rim(_glowStyle.strokeColor, 20, 2);
    GlowFilter glow = rim.innerGlow(rim.strokeWidth);
    // Knockout leaves out the picture itself, so that only its rim is added to what lies below.
    glow.knockout = true;
    const Ref<QuelImage> layer = makeLayer(pixels, rim.strokeWidth, {glow});
    layer->DestinationBlend = BlendFactor::one;
    return layer;
}

int NewGlowAnimation::width() const {
    return _texture ? toInt(_texture->Width()) + 2 * _glowStyle.strokeWidth : 0;
}

int NewGlowAnimation::height() const {
    return _texture ? toInt(_texture->Height()) + 2 * _glowStyle.strokeWidth : 0;
}

void NewGlowAnimation::setDimmed(bool dimmed) {
    _dimmed = dimmed;
    for (const Ref<QuelImage>& layer : {_baseImage, _glowOverlay})
        if (layer)
            layer->setTintMult(dimmed ? DIMMED_TINT : 0xFFFFFF);
    if (_strokeOverlay) {
        _strokeOverlay->visible = dimmed;
        _strokeOverlay->alpha = dimmed ? DIMMED_STROKE_ALPHA : 1;
    }
}

void NewGlowAnimation::startAnimation() {
    if (_animStyle.period == 0 || !_baseImage)
        return;
    // Without this, a second start would leave the old tweens running beside the new ones.
    stopAnimation();
    if (_glowOverlay) {
        _glowOverlay->DestinationBlend = BlendFactor::one;
        pulses.push_back(_animStyle.pulseAlpha(_glowOverlay, GenericEaser::CUBEWAVE));
    }
    for (const Ref<QuelImage>& layer : {_glowOverlay, _baseImage})
        if (layer && _animStyle.hasScaleAnim())
            pulses.push_back(_animStyle.pulseScale(layer));
}

void NewGlowAnimation::stopAnimation() {
    for (const Ref<GenericEaser>& pulse : std::exchange(pulses, {}))
        pulse->stop();
}

// The tweens stop before their layers go. The atlases made for the layers are disposed of, while
// the caller's texture is only released.
void NewGlowAnimation::cleanup() {
    stopAnimation();
    removeChildren();
    for (const Ref<QuelImage>& layer : {_baseImage, _glowOverlay, _strokeOverlay})
        if (layer)
            layer->texture()->Atlas->dispose();
    _baseImage = _glowOverlay = _strokeOverlay = nullptr;
    _texture = nullptr;
    onLoaded = {};
}

// Points are relative to the middle and the bounds to the top left: in a 100 by 60 texture, (-50,
// -30) becomes (0, 0). The margin round the picture isn't hit.
QuelElement* NewGlowAnimation::hitTest(double x, double y) {
    return _texture && _texture->getBounds().contains(Point{x, y} + halfSize()) ? this : nullptr;
}

QuelElement* NewGlowAnimation::handleMouseEvent(MouseEvent& event, double x, double y) {
    return hitTest(x, y) ? dispatchMouseEvent(event, x + halfSize().x, y + halfSize().y) : nullptr;
}

} // namespace game_lib
