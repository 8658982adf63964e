/*
 * Draws a texture once under a colour transform so that it can then be shown without one.
 * `makeTarget` sizes a render texture to the original's pixels and wraps it in an atlas, and
 * `TintedCopy` fills it through `paint`, one band for each `drawBand`. `_drawn` counts the
 * finished bands and `_drawnInto` remembers which GPU texture holds them. A new tint needs
 * `restart` first, since a whole copy draws nothing more. `additiveCopy` goes another way and
 * works out its pixels on the CPU.
 */
#include "game_lib/effects/TintBake.h"

#include "quelmar/QuelImage.h"
#include "quelmar/QuelStage.h"
#include "quelmar/QuelTextureBinding.h"
#include "quelmar/QuelTextureSource.h"
#include "runtime/display/Bitmap.h"
#include "runtime/gpu/GpuContext.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace game_lib::tint_bake {

namespace {

// Maps the box onto the whole render target.
Matrix projectionOf(const Rectangle& box) {
    // The centre moves to the origin before the sides are scaled to 2, so the edges fall on -1 and
    // 1. A box from x 10 to 110 has its left edge go to -50 and then to -1. The negative y scale
    // puts the top edge at 1.
    Matrix matrix;
    matrix.translate(-box.center().x, -box.center().y);
    matrix.scale(2 / box.width, -2 / box.height);
    return matrix;
}

int pixelSide(double side) {
    // Rounds to whole pixels but never below one, so a side of 0.3 still gives a texture that can
    // exist.
    return std::max(1, static_cast<int>(std::lround(side)));
}

// One premultiplied channel through the transform, clamped as a drawn fragment is.
uint32_t channel(uint32_t value, uint32_t alpha, double multiplier, double offset, double scale) {
    // The value already carries its alpha but the offset does not, so the offset is weighted here.
    // With value 100, alpha 128, multiplier 0.5, offset 51 and scale 1, it is 50 + 25.6, which
    // rounds to 76.
    const double result = scale * (value * multiplier + offset * alpha / 255);
    return static_cast<uint32_t>(std::lround(std::clamp(result, 0.0, 255.0)));
}

// The copy's target, with the original's resolution, placement and opacity.
struct Target {
    Ref<RenderTextureSource> source;
    Ref<QuelTexture> copy;
};

std::optional<Target> makeTarget(QuelStage& stage, const Ref<QuelTexture>& texture) {
    // The width is divided by below, so an empty texture must leave here.
    if (!stage.Context || !texture || texture->TextureWidth <= 0 || texture->TextureHeight <= 0)
        return std::nullopt;
    const QuelTextureBinding* binding = texture->Atlas->bind(stage);
    if (!binding || !binding->TextureUploaded)
        return std::nullopt;
    const Rectangle box = texture->getBounds();
    // Pixels for each unit of the texture. At 200 pixels over 100 units it is 2, and a box 50.4
    // wide needs 101 pixels.
    const double density = texture->PixelWidth / texture->TextureWidth;
    const int width = pixelSide(box.width * density);
    const int height = pixelSide(box.height * density);
    const auto source = make<RenderTextureSource>(width, height, density, texture->Atlas->SourceTransparent());
    const auto atlas = make<QuelTextureAtlas>(source);
    // The corner is scaled by the density like the sides, because the atlas is given its placement
    // in pixels.
    Ref<QuelTexture> copy = atlas->addTexture("default", 0, 0, width, height, box.x * density, box.y * density);
    if (!atlas->bind(stage) || !source->texture())
        return std::nullopt;
    return Target{source, copy};
}

// Draws the texture under the tint into the rows of the band, in the target's pixels, replacing what they held.
void paint(QuelStage& stage, const Ref<QuelTexture>& texture, const ColorTransform& tint, RenderTextureSource& target,
           const Rectangle& band) {
    const auto painter = make<QuelImage>(texture);
    painter->setColorTransform(tint);
    // One and zero replace the target's pixels instead of mixing with them. Otherwise an earlier
    // tint would show through wherever the new picture is transparent.
    painter->SourceBlend = BlendFactor::one;
    painter->DestinationBlend = BlendFactor::zero;
    painter->setStage(&stage);
    // The stage's own clip is meant for the screen, so it is set aside during the drawing and put
    // back at the end.
    const std::optional<Rectangle> scissor = stage.getScissorRect();
    stage.setScissorRect(std::nullopt);
    {
        // The inner block ends the target's scope before the stage's scissor returns.
        const GpuContext::TargetScope scope(*stage.Context, *target.texture());
        stage.Context->setScissorRectangle(band);
        // Each band projects the whole texture and leaves the cutting to the scissor, so
        // neighbouring bands meet exactly.
        painter->render(projectionOf(texture->getBounds()), 1, 1);
        stage.Context->setScissorRectangle(std::nullopt);
    }
    stage.setScissorRect(scissor);
    painter->setStage(nullptr);
}

} // namespace

Ref<TintedCopy> TintedCopy::make(QuelStage& stage, const Ref<QuelTexture>& texture) {
    const std::optional<Target> target = makeTarget(stage, texture);
    // The namespace must be named, since a plain `make` here would find this class's own function.
    return target ? runtime::make<TintedCopy>(stage, texture, target->copy, target->source) : nullptr;
}

TintedCopy::TintedCopy(QuelStage& stage, const Ref<QuelTexture>& texture, const Ref<QuelTexture>& copy,
                       const Ref<RenderTextureSource>& target)
    : _stage(&stage), _original(texture), _copy(copy), _target(target) {}

void TintedCopy::restart(const ColorTransform& tint) {
    // The old picture stays in the texture, so until the last band is drawn the copy can show two
    // tints at once.
    _tint = tint;
    _drawn = 0;
}

bool TintedCopy::drawBand() {
    // A whole copy is not checked against the GPU here; `lost` does that.
    if (whole())
        return true;
    const Ref<QuelStage> stage = _stage.get();
    // Binding gives a lost context's copy a new texture.
    if (!stage || !stage->Context || !_copy->Atlas->bind(*stage) || !_target->texture() ||
        _target->texture()->isDisposed())
        return false;
    // After a lost context the original may still be on its way.
    const QuelTextureBinding* original = _original->Atlas->bind(*stage);
    if (!original || !original->TextureUploaded)
        return false;
    // A context lost part way leaves a new, empty texture.
    if (std::exchange(_drawnInto, _target->texture()) != _target->texture())
        _drawn = 0;
    // Each band's bottom uses the formula of the next one's top, so no row is missed or drawn
    // twice. A height of 10 gives edges at 0, 2, 5, 7 and 10.
    const double height = _target->textureHeight();
    const double top = std::floor(height * _drawn / BANDS);
    const double bottom = std::floor(height * (_drawn + 1) / BANDS);
    paint(*stage, _original, _tint, *_target, Rectangle{0, top, double(_target->textureWidth()), bottom - top});
    return ++_drawn == BANDS;
}

void TintedCopy::drawWhole() {
    if (lost())
        _drawn = 0;
    // The tries are bounded because `drawBand` can fail, in which case the copy stays unfinished.
    // Four are enough even when a replaced texture sets the count back to 0.
    for (int band = 0; band < BANDS && !whole(); ++band)
        drawBand();
}

bool TintedCopy::lost() const {
    // A part-drawn copy does not count as lost, as `drawBand` notices a changed texture itself.
    // Asking `whole` first also means that `_drawnInto` has been set.
    return whole() && (_drawnInto != _target->texture() || _drawnInto->isDisposed());
}

void TintedCopy::dispose() {
    _copy->Atlas->dispose();
    // Without this, `whole` would still be true for a picture that is gone.
    _drawn = 0;
}

Ref<QuelTexture> additiveCopy(QuelTexture& texture, const ColorTransform& tint, double alpha) {
    Ref<Bitmap> pixels;
    texture.getBitmapData(closure([&pixels](const Ref<Bitmap>& bitmap) { pixels = bitmap; }));
    if (!pixels || pixels->disposed())
        return nullptr;
    const ColorTransform& t = tint;
    for (uint32_t& value : std::span(pixels->editPixels(), size_t(pixels->width()) * pixels->height())) {
        // The alpha is read before the word is overwritten, and the new word leaves its top byte
        // 0. Untinted at alpha 0.5, 0x80402010 becomes 0x00201008.
        const uint32_t a = value >> 24;
        value = channel((value >> 16) & 255, a, t.redMultiplier, t.redOffset, alpha) << 16 |
                channel((value >> 8) & 255, a, t.greenMultiplier, t.greenOffset, alpha) << 8 |
                channel(value & 255, a, t.blueMultiplier, t.blueOffset, alpha);
    }
    const double density = texture.PixelWidth / texture.TextureWidth;
    const auto atlas = make<QuelTextureAtlas>(make<BitmapTextureSource>(pixels, density));
    return atlas->addTexture("default", 0, 0, pixels->width(), pixels->height(), texture.OffsetX * density,
                             texture.OffsetY * density);
}

} // namespace game_lib::tint_bake
