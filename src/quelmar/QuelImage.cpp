/*
 * Draws a texture region as one quad, or as a grid of up to nine pieces when the atlas holds them.
 * The scale setters turn a scale into sizes and positions of the pieces, and the getters read it
 * back from that layout. The image also looks after its shadow, which sits in no container: bind,
 * render and several setters pass on the stage, position, pivot, scale and rotation. bind has to
 * come before render, which needs the binding of the texture's atlas.
 */
#include "quelmar/QuelImage.h"

#include "quelmar/QuelElementContainer.h"
#include "quelmar/QuelStage.h"
#include "quelmar/QuelTextureBinding.h"
#include "quelmar/TexturedDraw.h"
#include "runtime/gpu/GpuContext.h"

#include <cmath>

namespace quelmar {

namespace {

double widthOf(const QuelImage& image) {
    return image.texture()->Width();
}

double heightOf(const QuelImage& image) {
    return image.texture()->Height();
}

// The image's own scale: only a sign, unless the fixed edges are too large for the size asked and must shrink.
double scaleAroundSlices(double scale, double size, double stretch) {
    // A negative stretch is the room that the edges lack. For a size of 30 and edges of 20 + 20 it
    // is -10, and the image shrinks by 30 / (30 + 10) = 0.75.
    return std::copysign(stretch >= 0 ? 1 : size / (size - stretch), scale);
}

} // namespace

template <typename Visit>
void QuelImage::SliceGrid::forEachRow(Visit visit) const {
    if (top)
        visit(*top);
    visit(middle);
    if (bottom)
        visit(*bottom);
}

double QuelImage::SliceGrid::fixedHeight() const {
    return (top ? heightOf(*top->middle) : 0) + (bottom ? heightOf(*bottom->middle) : 0);
}

QuelImage::QuelImage(const Ref<QuelTexture>& texture, bool smoothing) : Smoothing(smoothing), FTexture(texture) {
    initImageSlices();
}

void QuelImage::setTexture(const Ref<QuelTexture>& texture) {
    FTexture = texture;
    // Off the stage there is nothing to bind to, and bind reads the stage without a check.
    if (currentStage())
        QuelImage::bind();
}

void QuelImage::center() {
    setOffset(FTexture->Width() / 2, FTexture->Height() / 2);
}

Rectangle QuelImage::getBounds(const Ref<QuelElement>& target) const {
    if (!FTexture)
        return {};
    return target ? FTexture->getBounds(getTransformTo(*target)) : FTexture->getBounds();
}

QuelElement* QuelImage::hitTest(double x, double y) {
    return FTexture && FTexture->getBounds().contains(x, y) ? this : nullptr;
}

bool QuelImage::usesAtlas(const QuelTextureAtlas& atlas) const {
    return FTexture && FTexture->Atlas == &atlas;
}

// Multiplying the texture's colours by 0 and adding the given one leaves a flat silhouette, which
// the blend factor multiplies with what is already drawn. The offset is a pivot, so taking dx off
// it moves the shadow dx to the right. A second call replaces the first shadow.
Ref<QuelImage> QuelImage::addDropShadow(uint32_t color, double shadowAlpha, double dx, double dy, double scale) {
    DropShadow = make<QuelImage>(FTexture);
    DropShadow->setRotation(rotation());
    DropShadow->setPosition(position());
    DropShadow->setScale(scaleX() * scale, scaleY() * scale);
    DropShadow->setTintMult(0);
    DropShadow->setTintAdd(color);
    DropShadow->alpha = shadowAlpha;
    DropShadow->setOffset(offsetX() - dx, offsetY() - dy);
    DropShadow->SourceBlend = BlendFactor::destinationColor;
    DropShadow->setStage(currentStage());
    return DropShadow;
}

std::optional<Matrix> QuelImage::getMaskTransform() const {
    if (!currentStage() || !FTexture)
        return std::nullopt;
    // A mask scaled to nothing has no inverse, and lets nothing through.
    if (getGlobalTransform().determinant() == 0)
        return std::nullopt;
    const QuelTexture& region = *FTexture;
    // The steps go from clip space to the stage, to the image's own space, to the region, and last
    // to its part of the atlas. With no offset and a region 64 wide from U 0.25 to 0.5, x = 32
    // gives 32 * 0.25 / 64 + 0.25 = 0.375.
    Matrix matrix = currentStage()->InverseModelView;
    matrix.concat(getInverseGlobalTransform());
    matrix.translate(-region.OffsetX, -region.OffsetY);
    matrix.scale((region.MaxU - region.MinU) / region.TextureWidth, (region.MaxV - region.MinV) / region.TextureHeight);
    matrix.translate(region.MinU, region.MinV);
    return matrix;
}

// Pieces are found by name: for a texture "panel" the top row is "panelTL", "panelTC" and
// "panelTR", the middle one "panelL", "panelC" and "panelR". The top and bottom rows are optional,
// and count as there when their left piece is.
void QuelImage::initImageSlices() {
    if (!FTexture || !FTexture->Atlas->isSliced(*FTexture))
        return;
    QuelTextureAtlas& atlas = *FTexture->Atlas;
    const std::string baseName = *atlas.lookupTextureName(*FTexture);
    double y = 0;
    const auto makeRow = [&](const char* letter) -> std::optional<SliceRow> {
        if (!atlas.hasTexture(baseName + letter + "L"))
            return std::nullopt;
        double x = 0;
        const auto makePiece = [&](const char* column) {
            // A piece is drawn as it is, even where its name looks like that of another sliced texture.
            const Ref<QuelImage> piece = make<QuelImage>();
            piece->FTexture = atlas.getTexture(baseName + letter + column);
            piece->setPosition(x, y);
            x += widthOf(*piece);
            return piece;
        };
        // Braces make the calls run from left to right, which the running x relies on, as does y
        // for the rows below. Function arguments in parentheses would have no fixed order.
        SliceRow row{makePiece("L"), makePiece("C"), makePiece("R")};
        y += heightOf(*row.middle);
        return row;
    };
    Slices = SliceGrid{makeRow("T"), *makeRow(""), makeRow("B")};
}

double QuelImage::scaleX() const {
    if (!Slices || QuelElement::scaleX() != 1)
        return QuelElement::scaleX();
    // While the element's own scale is 1, the stretch is only in the layout: a right piece 20 wide
    // at x = 180, in a texture 100 wide, means (180 + 20) / 100 = 2.
    return (Slices->middle.right->x() + widthOf(*Slices->middle.right)) / FTexture->Width();
}

double QuelImage::scaleY() const {
    if (!Slices || QuelElement::scaleY() != 1)
        return QuelElement::scaleY();
    const QuelImage& middle = *Slices->middle.middle;
    return (heightOf(middle) * middle.scaleY() + Slices->fixedHeight()) / FTexture->Height();
}

void QuelImage::setScaleX(double scale) {
    if (DropShadow)
        DropShadow->setScaleX(scale);
    // A scale of 0, infinity or NaN gives no usable layout, so it goes to the element and the
    // pieces stay as they were.
    if (!Slices || scale == 0 || !std::isfinite(scale))
        return QuelElement::setScaleX(scale);

    const double width = std::abs(scale) * FTexture->Width();
    double stretch = 0;
    Slices->forEachRow([&](const SliceRow& row) {
        // A texture 100 wide with edges of 20, scaled by 1.5, leaves 150 - 40 = 110 for the
        // middle. A middle piece 60 wide is scaled by 110 / 60, and the right one moves to 20 +
        // 110 = 130.
        stretch = width - widthOf(*row.left) - widthOf(*row.right);
        const bool shown = stretch > 0 && widthOf(*row.middle) > 0;
        row.middle->setScaleX(shown ? stretch / widthOf(*row.middle) : 0);
        row.right->setX(row.middle->x() + (shown ? stretch : 0));
    });
    QuelElement::setScaleX(scaleAroundSlices(scale, width, stretch));
}

void QuelImage::setScaleY(double scale) {
    if (DropShadow)
        DropShadow->setScaleY(scale);
    if (!Slices || scale == 0 || !std::isfinite(scale))
        return QuelElement::setScaleY(scale);

    const double height = std::abs(scale) * FTexture->Height();
    const double stretch = height - Slices->fixedHeight();
    for (QuelImage* piece : Slices->middle.pieces())
        piece->setScaleY(stretch > 0 && heightOf(*piece) > 0 ? stretch / heightOf(*piece) : 0);
    // The top row never moves. The bottom one follows the stretched middle, and closes up to the
    // top when there is no room between them.
    if (Slices->bottom)
        for (QuelImage* piece : Slices->bottom->pieces())
            piece->setY(Slices->middle.middle->y() + std::max(stretch, 0.0));
    QuelElement::setScaleY(scaleAroundSlices(scale, height, stretch));
}

void QuelImage::setOffsetX(double offset) {
    // Moves the shadow's pivot by the same difference, which keeps its distance: from 10 to 30
    // takes a shadow's 5 to 25. This must come before the image's own pivot changes, since the
    // difference is taken from the old value.
    if (DropShadow)
        DropShadow->setOffsetX(DropShadow->offsetX() + offset - offsetX());
    QuelElement::setOffsetX(offset);
}

void QuelImage::setOffsetY(double offset) {
    if (DropShadow)
        DropShadow->setOffsetY(DropShadow->offsetY() + offset - offsetY());
    QuelElement::setOffsetY(offset);
}

void QuelImage::setRotation(double degrees) {
    if (DropShadow)
        DropShadow->setRotation(degrees);
    QuelElement::setRotation(degrees);
}

void QuelImage::bind() {
    QuelStage& stage = *currentStage();
    Binding = FTexture ? FTexture->Atlas->bind(stage) : nullptr;
    if (!Binding)
        return;
    // Building the program now keeps that delay, and a mask that cannot work, out of the draw.
    QuelProgram::get(stage, TexturedDraw{*this, *FTexture->Atlas, *Binding, alpha, Smoothing, Mask}.pickProgram());
    // No container passes the stage on to the shadow, so the image does.
    if (DropShadow)
        DropShadow->setStage(&stage);
    if (Mask && Mask->FTexture)
        Mask->FTexture->Atlas->bind(stage);
}

void QuelImage::render(const Matrix& parentMatrix, double scale, double parentAlpha) {
    const double accumulatedAlpha = parentAlpha * alpha;
    if (accumulatedAlpha == 0) {
        ++numAlphaImages;
        return;
    }
    if (!FTexture)
        return;
    if (!Binding)
        return reportMissingBinding();
    // A texture still waiting for its upload is no mistake, unlike a missing binding, so the image
    // is skipped without a report.
    if (!Binding->TextureUploaded)
        return;
    if (DropShadow && !isLowEndDevice) {
        // Moving the image does not move the shadow, so its position is copied at each draw. It is
        // drawn first to lie underneath.
        DropShadow->setPosition(position());
        DropShadow->render(parentMatrix, scale, accumulatedAlpha);
    }

    updateTintVectors(accumulatedAlpha);
    const TexturedDraw draw{*this, *FTexture->Atlas, *Binding,        accumulatedAlpha, Smoothing,
                            Mask,  SourceBlend,      DestinationBlend};
    if (!draw.prepare(*stage()))
        return;
    GpuContext& gpu = context();
    const Matrix transform = getTransform(parentMatrix);
    if (Slices)
        drawSlices(draw, transform);
    else
        draw.drawRegion(gpu, *FTexture, transform);
    gpu.setTextureAt(1, nullptr);
    ++numImagesRendered;
}

// The draw was prepared once, for the image's own atlas, so a piece from another atlas is left
// out.
void QuelImage::drawSlices(const TexturedDraw& draw, const Matrix& transform) const {
    Slices->forEachRow([&](const SliceRow& row) {
        for (const QuelImage* piece : row.pieces())
            if (piece->CanRender() && piece->FTexture->Atlas == FTexture->Atlas)
                draw.drawRegion(context(), *piece->FTexture, piece->getTransform(transform));
    });
}

void QuelImage::reportMissingBinding() const {
    const QuelTextureAtlas& atlas = *FTexture->Atlas;
    trace("attempt to render image with no binding texture: " + atlas.lookupTextureName(*FTexture).value_or("") +
          " atlas: " + atlas.toString());
    if (context().enableErrorChecking)
        throw Error("attempt to render image with no binding");
}

// An invisible container hides its whole subtree. An element that is neither an image nor a
// container, such as a QuelMovie, adds an empty box.
Rectangle shownImageBounds(const QuelElement& element, const Ref<QuelElement>& target) {
    if (!element.visible)
        return {};
    if (const auto* image = dynamic_cast<const QuelImage*>(&element))
        return image->getBounds(target);
    Rectangle bounds;
    if (const auto* container = dynamic_cast<const QuelElementContainer*>(&element))
        for (const Ref<QuelElement>& child : container->children())
            bounds = bounds.unionWith(shownImageBounds(*child, target));
    return bounds;
}

} // namespace quelmar
