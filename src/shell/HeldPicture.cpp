/*
 * Puts a still picture of the GPU stage under a cover and hides the live stage behind it.
 * holdBelow() places a copy that is filled as the screen is drawn, and a timer runs standIn()
 * until the copy shows whole; if it fails, holdReadBack() draws the stage into a texture and uses
 * its pixels instead. The state is static, so one picture is held at a time, and while it is held
 * a further holdBelow() does nothing until release() has let it go.
 */
#include "shell/HeldPicture.h"

#include "quelmar/QuelStage.h"
#include "runtime/core/Timer.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/BitmapObject.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Stage.h"
#include "runtime/gpu/GpuContext.h"
#include "runtime/gpu/GpuSlot.h"

#include <algorithm>
#include <cmath>

namespace shell {

namespace {

// The copy is looked for at every frame, before the stage draws, so that the frame after the one that took it does
// not draw the map again.
constexpr double EVERY_FRAME = 0;

// Gives null for a hidden stage too, so release() and the failure path ask QuelStage::current()
// instead when they show it again.
Ref<QuelStage> shownStage() {
    Ref<QuelStage> stage = QuelStage::current();
    if (!stage || !stage->visible || !stage->Context || stage->Context->isDisposed())
        return nullptr;
    return stage;
}

} // namespace

void HeldPicture::holdBelow(DisplayObject& cover, DisplayObject* backdrop) {
    if (shown || !cover.parent() || !cover.stage() || !shownStage())
        return;
    HeldPicture::cover = &cover;
    painted = backdrop;
    if (GpuSlot::skipFilling)
        return holdReadBack();
    const Stage& screen = *cover.stage();
    Ref<Bitmap> overlay;
    if (backdrop) {
        overlay = make<Bitmap>(screen.stageWidth(), screen.stageHeight());
        // Painted in stage pixels, and before hideBackdrop() sets its alpha to 0.
        overlay->draw(*backdrop, backdrop->concatenatedMatrix());
    }
    const auto copy = make<StageCopy>(screen.stageWidth(), screen.stageHeight(), overlay);
    place(*copy, {0, 0});
    shown = copy;
    hideBackdrop();
    waiting = make<Timer>(EVERY_FRAME, Timer::FOREVER, &HeldPicture::standIn);
    waiting->start();
}

// Just below the cover, in stage pixels from the given corner of the stage.
void HeldPicture::place(DisplayObject& picture, Point corner) {
    DisplayObjectContainer* parent = cover->parent();
    const Point origin = parent->globalToLocal(corner);
    // Two points one stage pixel apart give the scale. Under a parent scaled by 2 they lie 0.5
    // apart, so the picture is shown at 0.5 and each of its pixels covers one of the stage's.
    const Point far = parent->globalToLocal({corner.x + 1, corner.y + 1});
    picture.setPosition(origin.x, origin.y);
    picture.setScaleX(far.x - origin.x);
    picture.setScaleY(far.y - origin.y);
    parent->addChildAt(&picture, parent->getChildIndex(cover));
}

// Once the copy was taken the stage need not be drawn; it is looked for until the copy shows whole, or has failed.
void HeldPicture::standIn() {
    const auto* copy = dynamic_cast<StageCopy*>(shown.get());
    const StageCopy::State state = copy ? copy->state() : StageCopy::State::failed;
    if (state == StageCopy::State::waiting)
        return;
    // The timer goes on only while the copy waits or is taken. The exchanged reference keeps it
    // alive through stop() although the member is already empty.
    if (state != StageCopy::State::taken)
        std::exchange(waiting, nullptr)->stop();
    if (!copy)
        return;
    if (state != StageCopy::State::failed) {
        if (const Ref<QuelStage> stage = shownStage())
            stage->hide();
        return;
    }
    // The backdrop gets its alpha back and the stage is shown before the read-back, which refuses
    // a hidden stage and paints the backdrop as it then looks.
    std::exchange(shown, nullptr)->removeFromParent();
    showBackdrop();
    // It may have been hidden once the copy was taken.
    if (const Ref<QuelStage> stage = QuelStage::current())
        stage->show();
    if (cover && cover->parent())
        holdReadBack();
}

void HeldPicture::holdReadBack() {
    const Ref<QuelStage> stage = shownStage();
    const Ref<BitmapObject> picture = stage ? readBack(*stage) : nullptr;
    if (!picture)
        return;
    if (DisplayObject* backdrop = painted) {
        Matrix toPicture = backdrop->concatenatedMatrix();
        // From stage pixels to the picture's own: with the viewport's corner at (100, 50), the
        // stage point (120, 80) falls on pixel (20, 30).
        toPicture.translate(-picture->x(), -picture->y());
        picture->bitmap()->draw(*backdrop, toPicture);
    }
    place(*picture, {picture->x(), picture->y()});
    shown = picture;
    hideBackdrop();
    stage->hide();
}

// The stage drawn into a texture and read back, from the corner of its viewport.
Ref<BitmapObject> HeldPicture::readBack(QuelStage& stage) {
    GpuContext& context = *stage.Context;
    const Rectangle viewport = stage.viewport();
    const int width = std::max(1, toInt(std::ceil(viewport.width)));
    const int height = std::max(1, toInt(std::ceil(viewport.height)));
    const Ref<GpuTexture> texture = context.createRectangleTexture(width, height, true);
    std::vector<uint32_t> pixels;
    {
        const GpuContext::TargetScope scope(context, *texture);
        const std::optional<Rectangle> scissor = stage.getScissorRect();
        // Without the scissor the whole viewport is drawn; it is put back afterwards for the
        // stage's own drawing.
        stage.setScissorRect(std::nullopt);
        context.clear(0, 0, 0, 1);
        context.unbindInputs();
        stage.render(stage.ModelView, 1, 1);
        pixels = context.readPixels();
        stage.setScissorRect(scissor);
    }
    texture->dispose();
    // On null, holdReadBack() returns before it hides anything, and the stage stays visible.
    if (pixels.size() != static_cast<size_t>(width) * height)
        return nullptr;

    const auto bitmap = make<Bitmap>(width, height, false);
    std::transform(pixels.begin(), pixels.end(), bitmap->editPixels(),
                   [](uint32_t pixel) { return pixel | 0xFF000000u; });
    const auto picture = make<BitmapObject>(bitmap.get(), true);
    picture->setPosition(viewport.x, viewport.y);
    return picture;
}

void HeldPicture::hideBackdrop() {
    // A second call must not store the 0 it has set itself as the backdrop's own alpha.
    if (DisplayObject* backdrop = painted; backdrop && !paintedAlpha) {
        paintedAlpha = backdrop->alpha();
        backdrop->setAlpha(0);
    }
}

void HeldPicture::showBackdrop() {
    const std::optional<double> alpha = std::exchange(paintedAlpha, std::nullopt);
    if (DisplayObject* backdrop = painted; backdrop && alpha)
        backdrop->setAlpha(*alpha);
}

void HeldPicture::release() {
    if (const Ref<Timer> timer = std::exchange(waiting, nullptr))
        timer->stop();
    if (shown)
        std::exchange(shown, nullptr)->removeFromParent();
    cover = nullptr;
    showBackdrop();
    painted = nullptr;
    if (const Ref<QuelStage> stage = QuelStage::current())
        stage->show();
}

} // namespace shell
