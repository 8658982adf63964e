/*
 * Builds an element's matrix from its placement values, caches it until one of them changes, and
 * chains it through the parents to reach global space or another element. Joining or leaving a
 * stage drives the creation and release of GPU resources before listeners hear of it. Pointer
 * handlers take a point of own space and leave the decision to the virtual `hitTest`. On its own
 * the class draws nothing and is not hit.
 */
#include "quelmar/QuelElement.h"

#include "quelmar/ColorArgb.h"
#include "quelmar/QuelStage.h"
#include "runtime/display/InputEvents.h"
#include "runtime/gpu/GpuContext.h"

#include <cmath>

namespace quelmar {

namespace {

double finiteScale(double scale) {
    if (!std::isfinite(scale))
        throw Error("Scale must be finite!");
    return scale;
}

std::array<double, 3> channelsOf(uint32_t color) {
    const ColorArgb channels = ColorArgb::fromRgb(color);
    return {channels.red, channels.green, channels.blue};
}

} // namespace

Ref<QuelStage> QuelElement::stage() const {
    return stage_;
}

Ref<QuelElementContainer> QuelElement::parent() const {
    return parent_;
}

void QuelElement::removeFromParent() {
    if (parent_)
        parent_->removeChild(this);
}

// `dispose` runs while `stage_` still holds the old stage, so it can reach that stage's context.
// Listeners run last, with the new stage set and `bind` done. Setting the same stage again runs
// `bind` but neither `dispose` nor an event.
void QuelElement::setStage(QuelStage* newStage) {
    const bool changes = newStage != currentStage();
    if (changes && stage_)
        dispose();
    stage_ = newStage;
    if (newStage)
        bind();
    const char* type = newStage ? Event::ADDED_TO_STAGE : Event::REMOVED_FROM_STAGE;
    if (changes && hasEventListener(type))
        dispatchEvent(type);
}

QuelStage* QuelElement::currentStage() const {
    return stage_;
}

GpuContext& QuelElement::context() const {
    return *stage_->Context;
}

void QuelElement::setScaleX(double scale) {
    place(scaleX_, finiteScale(scale));
}

void QuelElement::setScaleY(double scale) {
    place(scaleY_, finiteScale(scale));
}

void QuelElement::setRotation(double degrees) {
    if (!std::isfinite(degrees))
        return;
    // `fmod` keeps the sign and leaves less than a full turn: 270 then becomes -90, -190 becomes
    // 170, and 540 becomes 180.
    degrees = std::fmod(degrees, 360);
    if (std::abs(degrees) > 180)
        degrees -= std::copysign(360, degrees);
    place(rotation_, degrees);
}

void QuelElement::setPosition(double x, double y) {
    setX(x);
    setY(y);
}

void QuelElement::setScale(double scaleX, double scaleY) {
    setScaleX(scaleX);
    setScaleY(scaleY);
}

void QuelElement::setOffset(double offsetX, double offsetY) {
    setOffsetX(offsetX);
    setOffsetY(offsetY);
}

void QuelElement::snapToPixel() {
    if (!stage_ || !parent_)
        return;
    // The position is in the parent's space, so it is rounded in global space and brought back
    // through the parent's inverse.
    const Point global = parent_->localToGlobal(position());
    setPosition(parent_->globalToLocal({roundHalfUp(global.x), roundHalfUp(global.y)}));
}

// Clearing the flag keeps the given matrix in force. The next placement value that really changes
// sets it, and the rebuild overwrites the matrix.
void QuelElement::applyMatrix2D(const Matrix& matrix) {
    LocalTransform = matrix;
    InverseLocalTransform.reset();
    LocalTransformDirty = false;
}

void QuelElement::applyMatrix2DValues(double a, double b, double c, double d, double tx, double ty) {
    applyMatrix2D({a, b, c, d, tx, ty});
}

// Reads the angle off the transformed x axis. With `scaleX` at -1 and the rest at defaults this
// gives 180, `mScaleX` gives 1 and `mScaleY` -1, since a mirror is put on the y axis alone.
double QuelElement::mRotation() const {
    const Matrix& matrix = getLocalTransform();
    return toDegrees(std::atan2(matrix.b, matrix.a));
}

double QuelElement::mScaleX() const {
    const Matrix& matrix = getLocalTransform();
    return std::hypot(matrix.a, matrix.b);
}

double QuelElement::mScaleY() const {
    const Matrix& matrix = getLocalTransform();
    return std::hypot(matrix.c, matrix.d) * (matrix.determinant() < 0 ? -1 : 1);
}

// The order matters: scale about the pivot, skew, rotation, then position. The pivot sits at the
// origin until the last step, so it stays put under skew and rotation and lands on (x, y). With
// `scaleX` 2 and `offsetX` 10, the own x of 10 goes to 2 * 10 - 20 = 0.
void QuelElement::rebuildLocalTransform() const {
    Matrix matrix{scaleX_, 0, 0, scaleY_, -offsetX_ * scaleX_, -offsetY_ * scaleY_};
    if (skewX_ != 0 || skewY_ != 0)
        matrix.concat({std::cos(skewY_), std::sin(skewY_), -std::sin(skewX_), std::cos(skewX_), 0, 0});
    if (rotation_ != 0)
        matrix.rotate(toRadians(rotation_));
    matrix.translate(x_, y_);

    LocalTransform = matrix;
    InverseLocalTransform.reset();
    LocalTransformDirty = false;
}

const Matrix& QuelElement::getLocalTransform() const {
    if (LocalTransformDirty)
        rebuildLocalTransform();
    return LocalTransform;
}

const Matrix& QuelElement::getInverseLocalTransform() const {
    // This comes first because a rebuild drops the old inverse; testing the cache before it could
    // return a stale one.
    const Matrix& matrix = getLocalTransform();
    if (!InverseLocalTransform)
        InverseLocalTransform = matrix.inverted();
    return *InverseLocalTransform;
}

Matrix QuelElement::getTransform(const Matrix& parentMatrix) const {
    Matrix matrix = getLocalTransform();
    matrix.concat(parentMatrix);
    return matrix;
}

Matrix QuelElement::getGlobalTransform() const {
    return parent_ ? getTransform(parent_->getGlobalTransform()) : getLocalTransform();
}

// Undoes the chain in reverse: from global space into the parent's, then into own space.
Matrix QuelElement::getInverseGlobalTransform() const {
    Matrix matrix = parent_ ? parent_->getInverseGlobalTransform() : Matrix();
    matrix.concat(getInverseLocalTransform());
    return matrix;
}

// Climbs parent by parent. Meeting the target ends the chain with the identity; a root reached
// without meeting it goes on through global space and the target's inverse.
Matrix QuelElement::getTransformTo(const QuelElement& target) const {
    if (&target == this)
        return {};
    // Stopping at an ancestor is exact, and works when something above it has a scale of 0.
    return parent_ ? getTransform(parent_->getTransformTo(target)) : getTransform(target.getInverseGlobalTransform());
}

Point QuelElement::localToGlobal(const Point& point) const {
    return getGlobalTransform().transformPoint(point);
}

Point QuelElement::globalToLocal(const Point& point) const {
    return getInverseGlobalTransform().transformPoint(point);
}

void QuelElement::setTintMult(uint32_t color) {
    TintMult = channelsOf(color);
}

void QuelElement::setTintAdd(uint32_t color) {
    TintAdd = channelsOf(color);
}

// The offsets count to 255 while the tints are fractions: an added red of 0.2 leaves as 51.
ColorTransform QuelElement::colorTransform() const {
    return {TintMult[0], TintMult[1], TintMult[2], alpha, TintAdd[0] * 255, TintAdd[1] * 255, TintAdd[2] * 255, 0};
}

void QuelElement::setColorTransform(const ColorTransform& transform) {
    TintMult = {transform.redMultiplier, transform.greenMultiplier, transform.blueMultiplier};
    TintAdd = {transform.redOffset / 255, transform.greenOffset / 255, transform.blueOffset / 255};
    alpha = transform.alphaMultiplier;
}

// The added colour is multiplied by alpha too, so it fades with the element; its fourth component
// of 0 adds no opacity.
void QuelElement::updateTintVectors(double accumulatedAlpha) {
    const double a = accumulatedAlpha;
    TintMultVector = vec4(TintMult[0] * a, TintMult[1] * a, TintMult[2] * a, a);
    TintAddVector = vec4(TintAdd[0] * a, TintAdd[1] * a, TintAdd[2] * a, 0);
}

void QuelElement::render(const Matrix&, double, double) {}

bool QuelElement::usesAtlas(const QuelTextureAtlas&) const {
    return false;
}

// A false result leaves the stage's scissor untouched, so only a caller that got true has to
// restore the previous one.
bool QuelElement::applyScissorRect(const Rectangle& rect) {
    QuelStage* stage = currentStage();
    if (!stage)
        return false;
    Matrix toPixels = stage->ScissorTransform;
    toPixels.scale(stage->scaleX(), stage->scaleY());
    const Point corner = toPixels.transformPoint(rect.topLeft());
    // A size takes the matrix without its translation, unlike the corner.
    const Point size = toPixels.deltaTransformPoint({rect.width, rect.height});

    Rectangle pixels{corner.x, corner.y, size.x, size.y};
    if (const auto& enclosing = stage->getScissorRect())
        pixels = pixels.intersection(*enclosing);
    pixels = pixels.intersection(stage->viewport());
    if (pixels.width < 1 || pixels.height < 1)
        return false;
    stage->setScissorRect(pixels);
    return true;
}

QuelElement* QuelElement::hitTest(double, double) {
    return nullptr;
}

QuelElement* QuelElement::handleMouseEvent(MouseEvent& event, double x, double y) {
    return hitTest(x, y) ? dispatchMouseEvent(event, x, y) : nullptr;
}

// The flag changes before the dispatch, so a listener that sets off another pointer pass does not
// get the event twice.
QuelElement* QuelElement::handleMouseOutEvent(MouseEvent& event, double x, double y) {
    if (!IsMouseOver || hitTest(x, y))
        return nullptr;
    IsMouseOver = false;
    return dispatchMouseEvent(event, x, y);
}

QuelElement* QuelElement::handleMouseOverEvent(MouseEvent& event, double x, double y) {
    if (IsMouseOver || !hitTest(x, y))
        return nullptr;
    IsMouseOver = true;
    return dispatchMouseEvent(event, x, y);
}

// The same event travels up the tree, so each dispatcher writes the point in its own space just
// before its listeners run.
QuelElement* QuelElement::dispatchMouseEvent(MouseEvent& event, double x, double y) {
    event.localX = x;
    event.localY = y;
    dispatchEvent(event);
    return this;
}

// Placement goes through the setters, which mark the matrix for a rebuild; `alpha` is no part of
// the matrix and needs none.
TweenProperty QuelElement::tweenProperty(std::string_view property) {
    using E = QuelElement;
    static const std::pair<std::string_view, TweenProperty> PROPERTIES[] = {
        {"x", tweenAccessors<&E::x, &E::setX>()},
        {"y", tweenAccessors<&E::y, &E::setY>()},
        {"alpha", tweenField<&E::alpha>()},
        {"scaleX", tweenAccessors<&E::scaleX, &E::setScaleX>()},
        {"scaleY", tweenAccessors<&E::scaleY, &E::setScaleY>()},
        {"rotation", tweenAccessors<&E::rotation, &E::setRotation>()},
        {"offsetX", tweenAccessors<&E::offsetX, &E::setOffsetX>()},
        {"offsetY", tweenAccessors<&E::offsetY, &E::setOffsetY>()},
        {"skewX", tweenAccessors<&E::skewX, &E::setSkewX>()},
        {"skewY", tweenAccessors<&E::skewY, &E::setSkewY>()},
    };
    for (const auto& [known, accessors] : PROPERTIES)
        if (known == property)
            return accessors;
    return {};
}

} // namespace quelmar
