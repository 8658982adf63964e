#include "quelmar/Occlusion.h"

#include "quelmar/QuelImage.h"
#include "quelmar/QuelImageCollection.h"
#include "quelmar/QuelStage.h"
#include "quelmar/QuelTexture.h"

#include <typeinfo>
#include <utility>
#include <vector>

namespace quelmar::occlusion {

namespace {

// Each container on the way down to the image, with the index of the child that leads there.
using Path = std::vector<std::pair<const QuelElementContainer*, size_t>>;

Path coverPath;
// Kept from frame to frame, so that looking allocates nothing.
Path walked;

bool fillsClipSpace(const Rectangle& box) {
    return box.left() <= -1 && box.top() <= -1 && box.right() >= 1 && box.bottom() >= 1;
}

// Whether the container's scissor leaves part of the screen out, as QuelElement::applyScissorRect sets it.
bool cutsTheScreen(const QuelElementContainer& container, const QuelStage& stage) {
    if (!container.scissorRect)
        return false;
    const Rectangle& rect = *container.scissorRect;
    Matrix toPixels = stage.ScissorTransform;
    toPixels.scale(stage.scaleX(), stage.scaleY());
    const Point corner = toPixels.transformPoint(rect.topLeft());
    const Point size = toPixels.deltaTransformPoint({rect.width, rect.height});
    const Rectangle screen = stage.viewport();
    return Rectangle{corner.x, corner.y, size.x, size.y}.intersection(screen) != screen;
}

// Drawn as one upright quad of opaque pixels, with nothing blended in: see TexturedDraw::prepare.
bool hidesAllBeneath(const QuelImage& image, const Matrix& parent, double alpha, const QuelStage& stage) {
    const QuelTexture* texture = image.texture().get();
    if (!texture || alpha != 1 || texture->Atlas->SourceTransparent() || image.hasTintAdd() || image.mask() ||
        image.SourceBlend || image.DestinationBlend)
        return false;
    const Matrix transform = image.getTransform(parent);
    const QuelTextureAtlas& atlas = *texture->Atlas;
    return transform.b == 0 && transform.c == 0 && fillsClipSpace(texture->getBounds(transform)) &&
           image.stage() == &stage && atlas.isUploaded(Ref<QuelStage>(const_cast<QuelStage*>(&stage))) &&
           !atlas.isSliced(*texture);
}

// Follows QuelElementContainer::render, and keeps the last image found, which is drawn over all the others.
void visit(const QuelElementContainer& container, const Matrix& parent, double parentAlpha, bool clipped,
           const QuelStage& stage, Path& path) {
    const double alpha = parentAlpha * container.alpha;
    if (alpha == 0)
        return;
    clipped = clipped || cutsTheScreen(container, stage);
    const Matrix transform = container.getTransform(parent);
    const auto& children = container.children();
    for (size_t index = 0; index < children.size(); ++index) {
        const QuelElement& child = *children[index];
        if (!child.visible || !child.CanRender())
            continue;
        path.emplace_back(&container, index);
        if (typeid(child) == typeid(QuelImage)) {
            if (!clipped &&
                hidesAllBeneath(static_cast<const QuelImage&>(child), transform, alpha * child.alpha, stage))
                coverPath = path;
        } else if (const auto* inner = dynamic_cast<const QuelElementContainer*>(&child);
                   inner && !dynamic_cast<const QuelImageCollection*>(inner)) {
            visit(*inner, transform, alpha, clipped, stage, path);
        }
        path.pop_back();
    }
}

} // namespace

Scope::Scope(const QuelStage& stage, const Matrix& modelView) {
    coverPath.clear();
    walked.clear();
    if (stage.visible && stage.CanRender())
        visit(stage, modelView, 1, false, stage, walked);
}

Scope::~Scope() {
    coverPath.clear();
}

size_t firstDrawnChild(const QuelElementContainer& container) {
    for (const auto& [onTheWay, index] : coverPath)
        if (onTheWay == &container)
            return index;
    return 0;
}

} // namespace quelmar::occlusion
