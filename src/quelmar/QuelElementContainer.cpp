/*
 * Keeps the child list, each child's link to its parent and the child's stage in step, and passes
 * drawing and pointer input down the tree. Drawing runs through the list from bottom to top,
 * pointer input from top to bottom with the point taken into each child's space. Changes of stage
 * and pointer events run listeners that may alter the list, so the walks around them use a copy or
 * check again.
 */
#include "quelmar/QuelElementContainer.h"

#include "quelmar/Occlusion.h"
#include "quelmar/QuelStage.h"

#include <algorithm>

namespace quelmar {

namespace {

void checkIndex(int index, int count) {
    if (index < 0 || index >= count)
        throw Error("Invalid child index");
}

// A scale of 0 leaves no inverse matrix to take the point through, so this test comes before the
// inverse is asked for.
bool takesPointer(const QuelElement& element) {
    return element.interactive && element.visible && element.CanRender();
}

} // namespace

// Other handles may keep a child alive after its container, and its plain pointer would then
// dangle.
QuelElementContainer::~QuelElementContainer() {
    for (const Ref<QuelElement>& child : Children)
        child->parent_ = nullptr;
}

void QuelElementContainer::insertChild(QuelElement& child, std::optional<int> index) {
    // The walk starts at this container, so it also catches adding it to itself. A cycle would
    // make the climbs through the parents endless.
    for (const QuelElement* ancestor = this; ancestor; ancestor = ancestor->parent_)
        if (ancestor == &child)
            throw Error("An element cannot be added to itself or its descendants");
    // A listener may put the child somewhere else again as it leaves.
    while (child.parent_ && child.parent_ != this)
        child.removeFromParent();

    // Read after the removals above, whose listeners may have changed this list. The end counts as
    // a place: with 3 children, 3 is accepted and 4 throws.
    const int place = index.value_or(numChildren());
    checkIndex(place, numChildren() + 1);
    if (child.parent_ == this)
        return setChildIndex(&child, place);
    Children.insert(Children.begin() + place, &child);
    child.parent_ = this;
    childrenChanged();
    // Comes last because it runs listeners, which then find the list and the parent link complete.
    child.setStage(currentStage());
}

Ref<QuelImage> QuelElementContainer::addImage(const Ref<QuelTexture>& texture, double x, double y, double scaleX,
                                              double scaleY, double rotation, bool smoothing, bool interactive,
                                              bool centred) {
    const Ref<QuelImage> image = make<QuelImage>(texture, smoothing);
    image->setPosition(x, y);
    image->setScale(scaleX, scaleY);
    image->setRotation(rotation);
    image->interactive = interactive;
    if (centred)
        image->center();
    return addChild(image);
}

Ref<QuelElement> QuelElementContainer::removeChild(const Ref<QuelElement>& child) {
    const int index = getChildIndex(child);
    return index < 0 ? child : removeChildAt(index);
}

// The local handle keeps the child alive once the list lets go, and the links are cut before
// `setStage` runs listeners.
Ref<QuelElement> QuelElementContainer::removeChildAt(int index) {
    const Ref<QuelElement> child = getChildAt(index);
    Children.erase(Children.begin() + index);
    child->parent_ = nullptr;
    childrenChanged();
    child->setStage(nullptr);
    return child;
}

// Works on a copy, as each removal changes the list. A child that a listener has already taken
// elsewhere is left there, because `removeChild` ignores it.
void QuelElementContainer::removeChildren() {
    const std::vector<Ref<QuelElement>> leaving = Children;
    for (auto child = leaving.rbegin(); child != leaving.rend(); ++child)
        removeChild(*child);
}

Ref<QuelElement> QuelElementContainer::getChildAt(int index) const {
    checkIndex(index, numChildren());
    return Children[index];
}

Ref<QuelElement> QuelElementContainer::getChildByName(std::string_view childName) const {
    const auto found =
        std::find_if(Children.rbegin(), Children.rend(), [&](const auto& child) { return child->name == childName; });
    return found == Children.rend() ? nullptr : *found;
}

// A match deep inside a higher child wins over a direct child further down.
Ref<QuelElement> QuelElementContainer::findChildByName(std::string_view childName) const {
    for (auto child = Children.rbegin(); child != Children.rend(); ++child) {
        if ((*child)->name == childName)
            return *child;
        if (const auto container = child->as<QuelElementContainer>())
            if (Ref<QuelElement> found = container->findChildByName(childName))
                return found;
    }
    return nullptr;
}

int QuelElementContainer::getChildIndex(const Ref<QuelElement>& child) const {
    if (!child || child->parent_ != this)
        return -1;
    // The distance from the reverse end is one more than the index: the topmost of 3 children
    // gives 3 - 1 = 2.
    return static_cast<int>(Children.rend() - std::find(Children.rbegin(), Children.rend(), child)) - 1;
}

int QuelElementContainer::requireChild(const Ref<QuelElement>& child) const {
    const int index = getChildIndex(child);
    if (index < 0)
        throw Error("Not a child of this container");
    return index;
}

// Rotates only the stretch between the two places, so the others keep their order. In A B C D,
// moving A to 2 gives B C A D, and moving D to 1 gives A D B C.
void QuelElementContainer::setChildIndex(const Ref<QuelElement>& child, int index) {
    const auto from = Children.begin() + requireChild(child);
    const auto to = Children.begin() + std::clamp(index, 0, numChildren() - 1);
    if (from < to)
        std::rotate(from, from + 1, to + 1);
    else
        std::rotate(to, from, from + 1);
    childrenChanged();
}

void QuelElementContainer::swapChildren(const Ref<QuelElement>& a, const Ref<QuelElement>& b) {
    swapChildrenAt(requireChild(a), requireChild(b));
}

void QuelElementContainer::swapChildrenAt(int i, int j) {
    checkIndex(i, numChildren());
    checkIndex(j, numChildren());
    std::swap(Children[i], Children[j]);
    childrenChanged();
}

// Asks for the current stage at each child instead of using `newStage`, since a listener may have
// moved this container meanwhile. Children that have left are skipped.
void QuelElementContainer::setStage(QuelStage* newStage) {
    QuelElement::setStage(newStage);
    // Listeners may add and remove children, or move this container, during the walk.
    const std::vector<Ref<QuelElement>> children = Children;
    for (auto child = children.rbegin(); child != children.rend(); ++child)
        if ((*child)->parent_ == this)
            (*child)->setStage(currentStage());
}

void QuelElementContainer::render(const Matrix& parentMatrix, double scale, double parentAlpha) {
    const double accumulatedAlpha = parentAlpha * alpha;
    if (accumulatedAlpha == 0)
        return;
    QuelStage* clippedStage = scissorRect ? currentStage() : nullptr;
    // Remembers the clip in force so that it can be put back after the children; otherwise it
    // would also cut what is drawn next. The early return below needs no restoring, as a failed
    // `applyScissorRect` has set nothing.
    const std::optional<Rectangle> enclosing = clippedStage ? clippedStage->getScissorRect() : std::nullopt;
    if (scissorRect && !applyScissorRect(*scissorRect))
        return;

    const Matrix transform = getTransform(parentMatrix);
    for (size_t index = occlusion::firstDrawnChild(*this); index < Children.size(); ++index) {
        QuelElement& child = *Children[index];
        if (child.visible && child.CanRender())
            child.render(transform, scale * scaleX_ * scaleY_, accumulatedAlpha);
    }
    if (clippedStage)
        clippedStage->setScissorRect(enclosing);
}

bool QuelElementContainer::usesAtlas(const QuelTextureAtlas& atlas) const {
    return std::any_of(Children.begin(), Children.end(), [&](const auto& child) { return child->usesAtlas(atlas); });
}

template <typename Ask>
QuelElement* QuelElementContainer::askFromTop(double x, double y, Ask ask) {
    // The index is checked again on each round because `ask` may run listeners that shorten the
    // list. The first child to answer ends the search, so those beneath it are not asked.
    for (int index = numChildren(); --index >= 0;) {
        if (index >= numChildren() || !takesPointer(*Children[index]))
            continue;
        QuelElement& child = *Children[index];
        if (QuelElement* answer = ask(child, child.getInverseLocalTransform().transformPoint({x, y})))
            return answer;
    }
    return nullptr;
}

QuelElement* QuelElementContainer::hitTest(double x, double y) {
    return askFromTop(x, y, [](QuelElement& child, Point local) { return child.hitTest(local.x, local.y); });
}

// The container dispatches only after a child has, so listeners run from the innermost element
// outwards.
QuelElement* QuelElementContainer::handleMouseEvent(MouseEvent& event, double x, double y) {
    const auto offer = [&](QuelElement& child, Point local) { return child.handleMouseEvent(event, local.x, local.y); };
    return askFromTop(x, y, offer) ? dispatchMouseEvent(event, x, y) : nullptr;
}

// Asks each child even after one has answered, unlike `askFromTop`: the children keep their own
// `IsMouseOver`, and several may need to change in one pass.
bool QuelElementContainer::offerToAll(PointerHandler handler, MouseEvent& event, double x, double y) {
    bool handled = false;
    const std::vector<Ref<QuelElement>> children = Children;
    for (auto entry = children.rbegin(); entry != children.rend(); ++entry) {
        QuelElement& child = **entry;
        if (child.parent_ != this || !takesPointer(child))
            continue;
        const Point local = child.getInverseLocalTransform().transformPoint({x, y});
        if ((child.*handler)(event, local.x, local.y))
            handled = true;
    }
    return handled;
}

QuelElement* QuelElementContainer::handleMouseOutEvent(MouseEvent& event, double x, double y) {
    // The children are offered the event before the container's own flag is tested; the other
    // order would skip them when the flag is off. Leaving one child is enough for the container to
    // dispatch too.
    if (!offerToAll(&QuelElement::handleMouseOutEvent, event, x, y) || !IsMouseOver)
        return nullptr;
    IsMouseOver = false;
    return dispatchMouseEvent(event, x, y);
}

QuelElement* QuelElementContainer::handleMouseOverEvent(MouseEvent& event, double x, double y) {
    // A further child entered while the flag is on gets its own event, but the container does not
    // repeat its own.
    if (!offerToAll(&QuelElement::handleMouseOverEvent, event, x, y) || IsMouseOver)
        return nullptr;
    IsMouseOver = true;
    return dispatchMouseEvent(event, x, y);
}

} // namespace quelmar
