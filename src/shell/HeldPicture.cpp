#include "shell/HeldPicture.h"

#include "quelmar/QuelStage.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/gpu/GpuContext.h"

#include <algorithm>
#include <cmath>

namespace shell {

Ref<BitmapObject> HeldPicture::takePicture() {
    const Ref<QuelStage> stage = QuelStage::current();
    if (!stage || !stage->visible || !stage->Context || stage->Context->isDisposed())
        return nullptr;
    GpuContext& context = *stage->Context;
    const Rectangle viewport = stage->viewport();
    const int width = std::max(1, toInt(std::ceil(viewport.width)));
    const int height = std::max(1, toInt(std::ceil(viewport.height)));
    const Ref<GpuTexture> texture = context.createRectangleTexture(width, height, true);
    std::vector<uint32_t> pixels;
    {
        const GpuContext::TargetScope scope(context, *texture);
        const std::optional<Rectangle> scissor = stage->getScissorRect();
        stage->setScissorRect(std::nullopt);
        context.clear(0, 0, 0, 1);
        context.unbindInputs();
        stage->render(stage->ModelView, 1, 1);
        pixels = context.readPixels();
        stage->setScissorRect(scissor);
    }
    texture->dispose();
    if (pixels.size() != static_cast<size_t>(width) * height)
        return nullptr;

    const auto bitmap = make<Bitmap>(width, height, false);
    std::transform(pixels.begin(), pixels.end(), bitmap->editPixels(),
                   [](uint32_t pixel) { return pixel | 0xFF000000u; });
    const auto picture = make<BitmapObject>(bitmap.get(), true);
    picture->setPosition(viewport.x, viewport.y);
    stage->hide();
    return picture;
}

// The picture's pixels are those of the stage, from the corner of the GPU stage's viewport.
void HeldPicture::paint(BitmapObject& picture, DisplayObject& backdrop) {
    Matrix toPicture = backdrop.concatenatedMatrix();
    toPicture.translate(-picture.x(), -picture.y());
    picture.bitmap()->draw(backdrop, toPicture);
    paintedAlpha = backdrop.alpha();
    backdrop.setAlpha(0);
    painted = &backdrop;
}

void HeldPicture::holdBelow(DisplayObject& cover, DisplayObject* backdrop) {
    DisplayObjectContainer* parent = cover.parent();
    if (shown || !parent)
        return;
    shown = takePicture();
    if (!shown)
        return;
    if (backdrop)
        paint(*shown, *backdrop);
    const Point corner = parent->globalToLocal({shown->x(), shown->y()});
    const Point far = parent->globalToLocal({shown->x() + 1, shown->y() + 1});
    shown->setPosition(corner.x, corner.y);
    shown->setScaleX(far.x - corner.x);
    shown->setScaleY(far.y - corner.y);
    parent->addChildAt(shown, parent->getChildIndex(&cover));
}

void HeldPicture::release() {
    if (!shown)
        return;
    std::exchange(shown, nullptr)->removeFromParent();
    if (DisplayObject* backdrop = std::exchange(painted, nullptr))
        backdrop->setAlpha(paintedAlpha);
    if (const Ref<QuelStage> stage = QuelStage::current())
        stage->show();
}

} // namespace shell
