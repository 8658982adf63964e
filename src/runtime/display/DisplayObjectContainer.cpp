/*
 * Keeps the ordered child list in step with each child's holder and parent_ links, and reports
 * changes to the display. Adding links the child before announcing it, while removing announces
 * first and unlinks afterwards, so listeners can reach the stage in both cases. Those listeners
 * may change the tree themselves, so state is checked again after they have run.
 */
#include "runtime/display/DisplayObjectContainer.h"

#include "runtime/core/Error.h"

#include <algorithm>
#include <fmt/format.h>

namespace runtime {
namespace {

// The limit is exclusive: numChildren() for an existing child, one more for an insertion, which
// may go at the end.
void requireIndex(const DisplayObject& container, int index, int limit) {
    if (index < 0 || index >= limit)
        throw Error(fmt::format("child index {} is out of range in {}", index, container.name()));
}

} // namespace

// A child may outlive the container through another reference, so its plain pointers back must be
// cleared.
DisplayObjectContainer::~DisplayObjectContainer() {
    for (const auto& child : children_)
        child->holder = child->parent_ = nullptr;
}

void DisplayObjectContainer::addChild(DisplayObject* child) {
    addChildAt(child, numChildren());
}

void DisplayObjectContainer::addChildAt(DisplayObject* child, int index) {
    if (!child)
        throw Error(fmt::format("a null child was added to {}", name()));
    requireIndex(*this, index, numChildren() + 1);
    // Reordering adds no entry, so the end position is one lower: with 3 children, index 3 becomes
    // 2.
    if (child->parent_ == this)
        return setChildIndex(child, std::min(index, numChildren() - 1));
    child->removeFromParent();
    // Checked only after the removal, whose listeners may have given the child a new holder. The
    // second test refuses the container itself and anything that shows it.
    if (child->holder || child->shows(this))
        throw Error(fmt::format("{} cannot be a child of {}", child->name(), name()));

    // The index is limited again because those listeners may also have shortened this list.
    children_.insert(children_.begin() + std::min(index, numChildren()), child);
    child->holder = child->parent_ = this;
    child->placementChanged();
    child->announce(Event::ADDED_TO_STAGE, true);
}

void DisplayObjectContainer::removeChild(DisplayObject* child) {
    if (!child || child->parent_ != this)
        return;
    // Listeners still see the stage, and may themselves take the child away.
    if (child->announcedOnStage)
        child->announce(Event::REMOVED_FROM_STAGE, false);
    if (child->parent_ != this)
        return;
    // Unlinked before the erase, which may drop the last reference and destroy the child.
    child->holder = child->parent_ = nullptr;
    children_.erase(children_.begin() + getChildIndex(child));
    subtreeChanged();
}

Ref<DisplayObject> DisplayObjectContainer::removeChildAt(int index) {
    Ref<DisplayObject> child = getChildAt(index);
    removeChild(child);
    return child;
}

void DisplayObjectContainer::removeChildren() {
    // Walks a copy, since each removal changes children_.
    for (const auto& child : std::vector(children_))
        removeChild(child);
}

void DisplayObjectContainer::setChildIndex(DisplayObject* child, int index) {
    int from = getChildIndex(child);
    if (from < 0)
        throw Error(fmt::format("the object to reorder is not a child of {}", name()));
    requireIndex(*this, index, numChildren());
    if (from == index)
        return;
    // Keeps the child alive between the erase and the insert. The index is the final position:
    // moving A to 2 in A, B, C gives B, C, A.
    Ref<DisplayObject> moved = child;
    children_.erase(children_.begin() + from);
    children_.insert(children_.begin() + index, moved);
    subtreeChanged();
}

DisplayObject* DisplayObjectContainer::getChildAt(int index) const {
    requireIndex(*this, index, numChildren());
    return children_[index];
}

DisplayObject* DisplayObjectContainer::getChildByName(std::string_view name) const {
    auto found = std::ranges::find_if(children_, [&](const auto& child) { return child->name() == name; });
    return found == children_.end() ? nullptr : found->get();
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    auto found = std::ranges::find_if(children_, [&](const auto& candidate) { return candidate.get() == child; });
    return found == children_.end() ? -1 : int(found - children_.begin());
}

// Climbs from the object through parent_, so the cost depends on its depth and not on the number
// of descendants.
bool DisplayObjectContainer::contains(const DisplayObject* object) const {
    return object && (object == this || contains(object->parent_));
}

} // namespace runtime
