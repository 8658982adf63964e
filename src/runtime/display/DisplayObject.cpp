/*
 * Keeps an object's placement, look and mask, and tells whatever shows it when one of them
 * changes. Scales, rotation and skew are stored beside the matrix: the scale and rotation setters
 * change a part and rebuild the matrix from the parts, while setMatrix goes the other way. A
 * change then climbs through holder and maskOwner, raising subtreeRevision_ on the way, so a
 * picture kept for an ancestor can be seen to be stale. The same links serve coordinate
 * conversion, bounds and the search for the stage. Enter-frame events instead go through one list
 * shared by all objects.
 */
#include "runtime/display/DisplayObject.h"

#include "runtime/core/Error.h"
#include "runtime/display/Decomposition.h"
#include "runtime/display/Stage.h"

#include <algorithm>

namespace runtime {
namespace {

// How far the eye is from an object that turns about its vertical axis, in the object's units.
constexpr double FOCAL_LENGTH = 500;
// Keeps the perspective divisor above 0. At 90 degrees a point at x = 500 would give 1 - 500 / 500
// = 0; with this floor, nothing is magnified more than 10 times.
constexpr double NEAREST_DEPTH = 0.1;

// The references are weak, so being listed does not keep an object alive.
std::vector<Weak<DisplayObject>>& frameListeners() {
    static std::vector<Weak<DisplayObject>> listeners;
    return listeners;
}

} // namespace

DisplayObject::DisplayObject() {
    static uint64_t count = 0;
    name_ = "instance" + std::to_string(++count);
}

// The mask may outlive this object and points back to it without owning it. The pointer is cleared
// before placementChanged, so the notice goes to the mask's holder and not to the object being
// destroyed.
DisplayObject::~DisplayObject() {
    if (mask_) {
        mask_->maskOwner = nullptr;
        mask_->placementChanged();
    }
}

void DisplayObject::setX(double x) {
    setPosition(x, y());
}

void DisplayObject::setY(double y) {
    setPosition(x(), y);
}

void DisplayObject::setPosition(double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y) || (x == matrix_.tx && y == matrix_.ty))
        return;
    matrix_.tx = x;
    matrix_.ty = y;
    placementChanged();
}

void DisplayObject::setScaleX(double scale) {
    if (std::isfinite(scale))
        scaleX_ = scale;
    recompose();
}

void DisplayObject::setScaleY(double scale) {
    if (std::isfinite(scale))
        scaleY_ = scale;
    recompose();
}

void DisplayObject::setScale(double scale) {
    setScaleX(scale);
    setScaleY(scale);
}

// The remainder brings the angle into -180 to 180: 270 is stored as -90, and 190 as -170.
void DisplayObject::setRotation(double degrees) {
    if (std::isfinite(degrees))
        rotation_ = std::remainder(degrees, 360);
    recompose();
}

// Works from the stored parts, not from the old matrix, so a scale of 0 loses nothing: the
// rotation is still there when the scale is raised again.
void DisplayObject::recompose() {
    Matrix composed = Decomposition{scaleX_, scaleY_, rotation_, skew}.at(x(), y());
    if (std::exchange(matrix_, composed) != composed)
        placementChanged();
}

// Stores the matrix as given and takes it apart only so that later calls to the scale and rotation
// setters start from it. A matrix with a = -1 and d = 1 becomes scaleX -1 with no rotation, not a
// half turn with scaleY -1.
void DisplayObject::setMatrix(const Matrix& matrix) {
    Decomposition parts = Decomposition::of(matrix);
    matrix_ = matrix;
    scaleX_ = parts.scaleX;
    scaleY_ = parts.scaleY;
    rotation_ = parts.rotation;
    skew = parts.skew;
    rotationY_ = 0;
    placementChanged();
}

Matrix DisplayObject::concatenatedMatrix() const {
    Matrix result = matrix_;
    for (const DisplayObject* ancestor = holder; ancestor; ancestor = ancestor->holder)
        result.concat(ancestor->matrix_);
    return result;
}

void DisplayObject::setRotationY(double degrees) {
    if (std::isfinite(degrees) && std::exchange(rotationY_, degrees) != degrees)
        placementChanged();
}

// At 30 degrees, a point at x = 250 has the depth 1 - 250 * 0.5 / 500 = 0.75, so project enlarges
// it by 4/3.
double DisplayObject::projectionDepth(double localX) const {
    return std::max(NEAREST_DEPTH, 1 - localX * std::sin(rotationY_ * RADIANS_PER_DEGREE) / FOCAL_LENGTH);
}

Point DisplayObject::project(const Point& local) const {
    return Point{local.x * std::cos(rotationY_ * RADIANS_PER_DEGREE), local.y} * (1 / projectionDepth(local.x));
}

double DisplayObject::width() const {
    return boundsInParent().width;
}

double DisplayObject::height() const {
    return boundsInParent().height;
}

// Divides by the width that the object would have at a scale of 1 with its present rotation and
// skew. Unrotated content 50 wide, set to 100, gets a scale of 2, or -2 if it was mirrored. With
// no natural width, or a negative or NaN argument, the scale stays as it is.
void DisplayObject::setWidth(double width) {
    double natural = boundsThrough(Decomposition{1, 1, rotation_, skew}.at(0, 0)).width;
    if (natural > 0 && width >= 0)
        setScaleX(std::copysign(width / natural, scaleX_));
}

void DisplayObject::setHeight(double height) {
    double natural = boundsThrough(Decomposition{1, 1, rotation_, skew}.at(0, 0)).height;
    if (natural > 0 && height >= 0)
        setScaleY(std::copysign(height / natural, scaleY_));
}

void DisplayObject::setAlpha(double alpha) {
    ColorTransform changed = colorTransform_;
    changed.alphaMultiplier = alpha;
    setColorTransform(changed);
}

void DisplayObject::setVisible(bool visible) {
    if (std::exchange(visible_, visible) != visible)
        placementChanged();
}

void DisplayObject::setColorTransform(const ColorTransform& transform) {
    if (std::exchange(colorTransform_, transform) != transform)
        placementChanged();
}

// Filters are part of the object's own raster, so its own subtreeRevision_ must rise too, which
// placementChanged does only for a masked object.
void DisplayObject::setFilters(FilterList filters) {
    if (filters == filters_)
        return;
    filters_ = std::move(filters);
    subtreeChanged();
}

void DisplayObject::setBlendMode(BlendMode mode) {
    if (std::exchange(blendMode_, mode) != mode)
        placementChanged();
}

void DisplayObject::setMask(DisplayObject* mask) {
    if (mask_ == mask)
        return;
    if (mask && mask->shows(this))
        throw Error("an object cannot be masked by itself or by something that shows it");
    // The Ref holds the old mask until it has been told that it is no longer one, even if mask_
    // was the last owner.
    if (Ref<DisplayObject> previous = std::exchange(mask_, nullptr)) {
        previous->maskOwner = nullptr;
        previous->placementChanged();
    }
    if (mask) {
        // A mask serves one object at a time, because it has a single maskOwner. The former owner
        // lets go first, which also clears that pointer before it is set here.
        if (mask->maskOwner)
            mask->maskOwner->setMask(nullptr);
        mask_ = mask;
        mask->maskOwner = this;
        mask->placementChanged();
    }
    subtreeChanged();
}

// Climbs from `other` through both holder and maskOwner. setMask and addChildAt use it to refuse a
// link that would close a loop, in which this search and subtreeChanged would never end.
bool DisplayObject::shows(const DisplayObject* other) const {
    return other && (other == this || shows(other->holder) || shows(other->maskOwner));
}

Matrix DisplayObject::maskMatrix() const {
    if (!mask_)
        return {};
    // Siblings need only their own two matrices: a mask at x = 30 over an object at x = 10 lies at
    // x = 20 in the object's space. Objects with different roots have no common space, so they are
    // treated the same way.
    if (mask_->holder == holder || mask_->root() != root())
        return chained(mask_->matrix_, matrix_.inverted());
    return mask_->matrixInto(*this);
}

void DisplayObject::removeFromParent() {
    if (parent_)
        parent_->removeChild(this);
}

const DisplayObject* DisplayObject::root() const {
    return holder ? holder->root() : this;
}

Stage* DisplayObject::stage() const {
    return dynamic_cast<Stage*>(const_cast<DisplayObject*>(root()));
}

Matrix DisplayObject::matrixInto(const DisplayObject& space) const {
    // Going straight up to an ancestor is exact, and works when a scale above it is 0.
    Matrix upward;
    for (const DisplayObject* step = this; step; step = step->holder) {
        if (step == &space)
            return upward;
        upward.concat(step->matrix_);
    }
    // `space` is not an ancestor, so the path goes up to the space above the root and comes down
    // through the inverse. This has a meaning only when both have the same root.
    return chained(upward, space.concatenatedMatrix().inverted());
}

Rectangle DisplayObject::getBounds(const DisplayObject* space) const {
    return boundsThrough(space ? matrixInto(*space) : Matrix());
}

// Hands the whole matrix down, so each content box is transformed once. Boxing the result again at
// each level would enlarge the bounds of rotated children.
Rectangle DisplayObject::boundsThrough(const Matrix& matrix) const {
    Rectangle own = contentBounds();
    // An all-zero rectangle means no content. Transforming it would yield an empty box at the
    // object's position, no longer recognisable as nothing.
    Rectangle bounds = own == Rectangle() ? own : matrix.transformBounds(own);
    for (const auto& child : shownChildren()) {
        Rectangle part = child->boundsThrough(chained(child->matrix_, matrix));
        if (!bounds.isEmpty())
            bounds = bounds.unionWith(part);
        else if (part != Rectangle())
            bounds = part;
    }
    return bounds;
}

Point DisplayObject::localToGlobal(const Point& point) const {
    return concatenatedMatrix().transformPoint(point);
}

Point DisplayObject::globalToLocal(const Point& point) const {
    return concatenatedMatrix().inverted().transformPoint(point);
}

bool DisplayObject::hitTestObject(const DisplayObject& other) const {
    return boundsThrough(concatenatedMatrix()).intersects(other.boundsThrough(other.concatenatedMatrix()));
}

bool DisplayObject::hitsContent(const Point& local) const {
    return contentBounds().contains(local);
}

double DisplayObject::mouseX() const {
    return stage() ? globalToLocal(stage()->pointer()).x : 0;
}

double DisplayObject::mouseY() const {
    return stage() ? globalToLocal(stage()->pointer()).y : 0;
}

void DisplayObject::contentChanged() {
    ++contentRevision_;
    subtreeChanged();
}

void DisplayObject::subtreeChanged() {
    ++subtreeRevision_;
    shownDifferently();
}

void DisplayObject::placementChanged() {
    // A mask stays where it is while the object moves under it.
    if (mask_)
        ++subtreeRevision_;
    shownDifferently();
}

// Calls subtreeChanged on the next object up, which calls this again, and so on to the root.
// Moving an unmasked child thus raises the revision of its ancestors but not its own.
void DisplayObject::shownDifferently() {
    if (holder)
        holder->subtreeChanged();
    if (maskOwner)
        maskOwner->subtreeChanged();
}

void DisplayObject::announce(std::string_view type, bool onStage) {
    // A listener may move things about, so each object is told only what is still news, and still true.
    if (onStage && !stage())
        return;
    // The flag changes before the event goes out, so a listener that causes another announcement
    // does not get the same news twice.
    if (std::exchange(announcedOnStage, onStage) != onStage)
        dispatchEvent(type);
    // Listeners may change the list during the loop, so it runs over a copy that also keeps the
    // children alive. The parent check skips those taken away meanwhile.
    auto shown = shownChildren();
    for (const auto& child : std::vector(shown.begin(), shown.end()))
        if (child->parent_ == this)
            child->announce(type, onStage);
}

EventDispatcher* DisplayObject::eventParent() const {
    return holder;
}

// hearsFrames keeps an object from being listed twice. Removing the last listener does nothing
// here; broadcastEnterFrame drops the entry later.
void DisplayObject::listenersChanged(std::string_view) {
    if (!hearsFrames && hasEventListener(Event::ENTER_FRAME)) {
        hearsFrames = true;
        frameListeners().emplace_back(this);
    }
}

void DisplayObject::broadcastEnterFrame() {
    // Lowers hearsFrames in the same step that drops the entry. If the two disagreed,
    // listenersChanged would not list the object again.
    std::erase_if(frameListeners(), [](const Weak<DisplayObject>& object) {
        return !object || !(object->hearsFrames = object->hasEventListener(Event::ENTER_FRAME));
    });
    // A listener may add to the list, so a copy is walked, and newcomers wait for the next
    // broadcast. Each reference is tested at its turn because an earlier listener may have
    // destroyed the object.
    for (const auto& object : std::vector(frameListeners()))
        if (object)
            guarded([&] { object->dispatchEvent(Event::ENTER_FRAME); });
}

TweenProperty DisplayObject::tweenProperty(std::string_view name) {
    using Self = DisplayObject;
    static const std::pair<std::string_view, TweenProperty> PROPERTIES[] = {
        {"x", tweenAccessors<&Self::x, &Self::setX>()},
        {"y", tweenAccessors<&Self::y, &Self::setY>()},
        {"scaleX", tweenAccessors<&Self::scaleX, &Self::setScaleX>()},
        {"scaleY", tweenAccessors<&Self::scaleY, &Self::setScaleY>()},
        {"rotation", tweenAccessors<&Self::rotation, &Self::setRotation>()},
        {"rotationY", tweenAccessors<&Self::rotationY, &Self::setRotationY>()},
        {"width", tweenAccessors<&Self::width, &Self::setWidth>()},
        {"height", tweenAccessors<&Self::height, &Self::setHeight>()},
        {"alpha", tweenAccessors<&Self::alpha, &Self::setAlpha>()},
    };
    for (const auto& [known, property] : PROPERTIES)
        if (known == name)
            return property;
    return Tweenable::tweenProperty(name);
}

} // namespace runtime
