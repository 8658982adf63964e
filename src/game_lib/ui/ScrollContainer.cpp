/*
 * Lays line items out in rows on an inner container and moves that container behind a fixed
 * scissor window. An added item goes after the ones before it, while a removal or a new alignment
 * or offset lays out the whole list again. The inner container stays hidden until a fly-in brings
 * it from beyond the window's far edge. When that ends, TouchScroll takes over the movement, and a
 * fly-out detaches it before sliding; `_scrollInitted` tells whether it is attached. Scroll
 * positions start at 0 and grow negative towards the end of the list.
 */
#include "game_lib/ui/ScrollContainer.h"

#include "game_lib/ui/TouchScroll.h"
#include "quelmar/QuelStage.h"
#include "zqf/AppBase.h"
#include "zqf/TimeMan.h"

#include <algorithm>

namespace game_lib {

namespace {

using Item = ScrollContainer::Item;

Point boundsSize(const ScrollDialogLineItem& item) {
    return {item.BoundsWidth(), item.BoundsHeight()};
}

} // namespace

// Without a touch source the list listens to itself. The inner container begins hidden, so items
// can be added and arranged before a fly-in shows them.
ScrollContainer::ScrollContainer(const Rectangle& window, Direction direction, QuelElement* touchSource, int partitions)
    : scrollDirection(direction), _scissorRect(window), _scrollContainer(addChild(make<QuelElementContainer>())),
      _touchSource(touchSource ? touchSource : this), _numPartitions(partitions) {
    _scrollContainer->visible = false;
    _scrollContainer->setPosition(window.topLeft());
}

// The inverse of `along` and `across`, which lets the layout be written once for both directions.
Point ScrollContainer::toPoint(double alongAxis, double acrossAxis) const {
    return isHorizontal() ? Point{alongAxis, acrossAxis} : Point{acrossAxis, alongAxis};
}

double ScrollContainer::getWindowHeight() const {
    return along({_scissorRect.width, _scissorRect.height});
}

void ScrollContainer::setContentAlignment(Alignment alignment) {
    _contentAlignment = alignment;
    updateScrollContent();
}

void ScrollContainer::setContentAlignmentMargin(int margin) {
    _contentAlignmentMargin = margin;
    updateScrollContent();
}

void ScrollContainer::setContentScrollStartOffset(int offset) {
    _contentScrollStartOffset = offset;
    updateScrollContent();
}

// The end offset moves no item, but the scroll height includes it, so the touch scrolling has to
// learn the new length.
void ScrollContainer::setContentScrollEndOffset(int offset) {
    _contentScrollEndOffset = offset;
    updateScrollContent();
}

Item ScrollContainer::buildContentContainer(const Ref<QuelElement>& container, const Rectangle& bounds) {
    return container ? ScrollDialogLineItem::CreateScrollDialogLineItemFromContainer(container, bounds) : nullptr;
}

Item ScrollContainer::buildContentItem(const Ref<QuelImage>& image, std::optional<Rectangle> bounds) {
    if (!image || !image->texture())
        return nullptr;
    const Rectangle whole{0, 0, image->texture()->Width(), image->texture()->Height()};
    return make<ScrollDialogLineItem>(image, bounds.value_or(whole));
}

Item ScrollContainer::addContentContainer(const Ref<QuelElement>& container, const Rectangle& bounds) {
    return append(buildContentContainer(container, bounds));
}

Item ScrollContainer::addContentItem(const Ref<QuelImage>& image, std::optional<Rectangle> bounds) {
    return append(buildContentItem(image, bounds));
}

// Places only the new item, continuing from where the last one ended, and then reports the new
// length. A missing item passes through as none.
Item ScrollContainer::append(const Item& item) {
    if (item) {
        layOutItem(*_scrollContainer->addChild(item));
        TouchScroll::setContentHeight(_scrollContainer, getScrollHeight());
    }
    return item;
}

double ScrollContainer::positionAcross(const Rectangle& bounds) const {
    const double breadth = across({_scissorRect.width, _scissorRect.height});
    const double size = across({bounds.width, bounds.height});
    const double packed = _currentContentPartitionInsertPosition + _contentAlignmentMargin;
    if (_contentAlignment == ALIGN_LEFT)
        return packed;
    if (_contentAlignment == ALIGN_RIGHT)
        return breadth - size - packed;
    // Centred items of equal size get equal gaps. With a breadth of 300 and two items of 60, the
    // shares are 1/3 and 2/3, giving 100 - 40 = 60 and 200 - 20 = 180, so every gap is 60. A
    // single item has a share of 1/2 and lands in the middle.
    const double share = (_currentPartition + 1.0) / (_numPartitions + 1);
    return breadth * share - size * (1 - share) - across(bounds.topLeft());
}

// Places one item and advances the insert position, so a full layout calls it once per item, in
// child order, after `resetLayout`.
void ScrollContainer::layOutItem(ScrollDialogLineItem& item) {
    const Rectangle bounds = item.Bounds().value_or(Rectangle{0, 0, item.Width(), item.Height()});
    // One entry per item, not per row, so that an item's index also finds its position. Items of
    // the same row repeat the same value, which the stepping methods use to tell rows apart.
    _contentPositions.push_back(_currentContentInsertPosition);
    item.setPosition(toPoint(_currentContentInsertPosition - along(bounds.topLeft()), positionAcross(bounds)));
    _currentContentPartitionInsertPosition += across(boundsSize(item)) + partitionPadding;
    // The longest item of a row decides where the next row begins. With items 40 and 60 long in a
    // row at 0 and a padding of 10, the total becomes 60 and the next row starts at 70. Padding
    // after the last row is not part of the total.
    _totalScrollLength = std::max(_totalScrollLength, _currentContentInsertPosition + along(boundsSize(item)));
    if (++_currentPartition < _numPartitions)
        return;
    _currentContentInsertPosition = _totalScrollLength + padding;
    _currentContentPartitionInsertPosition = _currentPartition = 0;
}

// Both lengths begin at the start offset, so the first row's position equals that offset.
void ScrollContainer::resetLayout() {
    _contentPositions.clear();
    _totalScrollLength = _currentContentInsertPosition = _contentScrollStartOffset;
    _currentContentPartitionInsertPosition = _currentPartition = 0;
}

void ScrollContainer::updateScrollContent() {
    resetLayout();
    for (const Item& item : scrollElements())
        layOutItem(*item);
    // The touch scrolling answers a new length with an update.
    if (_scrollInitted)
        TouchScroll::setContentHeight(_scrollContainer, getScrollHeight());
    else
        onUpdate();
}

// Items are hidden only while touch scrolling is attached. A slide does not call this for its
// frames, so an item hidden by its position at the start of a fly-in would stay hidden on the way.
void ScrollContainer::onUpdate() {
    _onUpdate();
    _onScrollbarUpdate();
    if (_scrollInitted)
        for (const Item& item : scrollElements())
            item->visible = elementDistanceOutOfView(item) <= hideDistance;
}

// False for none, for an item that was removed and for one that belongs to another list.
bool ScrollContainer::holds(const Item& item) const {
    return item && item->parent() == _scrollContainer;
}

Item ScrollContainer::replaceContentItem(const Item& old, const Ref<QuelImage>& image,
                                         std::optional<Rectangle> bounds) {
    Item item = holds(old) ? buildContentItem(image, bounds) : nullptr;
    if (!item)
        return nullptr;
    // The new item is centred on the old one across the list and takes over its child index, which
    // keeps the order.
    item->setPosition(old->position() + toPoint(0, across(boundsSize(*old) - boundsSize(*item)) / 2));
    _scrollContainer->addChildAt(item, _scrollContainer->getChildIndex(old));
    old->removeFromParent();

    // Later rows close up or make room by the difference in length: 80 replaced by 50 moves them
    // 30 towards the start.
    const double shrinkage = along({old->Width() - item->Width(), old->Height() - item->Height()});
    for (const Item& other : scrollElements())
        if (along(other->position()) > along(old->position()))
            other->setPosition(other->position() - toPoint(shrinkage, 0));
    return item;
}

void ScrollContainer::removeContentItem(const Item& item) {
    if (!holds(item))
        return;
    item->removeFromParent();
    // The items behind the removed one move up and their indexes drop by one. The cursor is left
    // alone, so it can end up past the end.
    updateScrollContent();
}

// With animation the list flies out first, and the fly-out's completion calls this again to do the
// clearing, so the items stay in view while they leave.
void ScrollContainer::clearScrollContainer(bool animate, Completion<> onComplete) {
    if (animate)
        return animateScrollContainerOut(
            closure(this, [this, onComplete] { clearScrollContainer(false, onComplete); }));
    _scrollContainer->removeChildren();
    resetLayout();
    onComplete.finish();
}

// Returns a copy that holds references, so the children may change while a caller walks through
// it.
std::vector<Item> ScrollContainer::scrollElements() const {
    std::vector<Item> items;
    for (const Ref<QuelElement>& child : _scrollContainer->children())
        if (const Item item = child.as<ScrollDialogLineItem>())
            items.push_back(item);
    return items;
}

Item ScrollContainer::getElementAtIndex(int index) const {
    const bool exists = index >= 0 && index < _scrollContainer->numChildren();
    return exists ? _scrollContainer->getChildAt(index).as<ScrollDialogLineItem>() : nullptr;
}

void ScrollContainer::setContentCursor(int index) {
    if (index >= 0 && index < numEntries())
        _contentCursor = index;
}

// The completion is emptied too, or the next animation to end would finish the one that was
// interrupted.
void ScrollContainer::stopInOutAnimation() {
    if (_inOutAnim)
        std::exchange(_inOutAnim, nullptr)->terminate();
    onInOutDone = {};
}

void ScrollContainer::detachTouchScroll() {
    TouchScroll::clearTouchScroll(_scrollContainer);
    _scrollInitted = false;
}

void ScrollContainer::slideTo(double position, double seconds, const Easing& curve, const Callback<>& onDone) {
    _inOutAnim = GenericEaser::ease(_scrollContainer, seconds, curve, onDone)
                     ->addProp(isHorizontal() ? "x" : "y", along(_scrollContainer->position()), position);
}

// Returns where the fly-in ends: with the cursor's row at the window's start, as far as the range allows.
double ScrollContainer::prepareFlyIn(Completion<> onComplete) {
    // Nothing else may move the container during a slide, so a running one and the touch scrolling
    // go first. The new completion is stored after that, because `stopInOutAnimation` empties the
    // field.
    stopInOutAnimation();
    detachTouchScroll();
    onInOutDone = std::move(onComplete);
    updateScissorRect();
    _scrollContainer->setPosition(toPoint(beyondFarEdge(), across(_scissorRect.topLeft())));
    _scrollContainer->visible = true;
    // A cursor past the end counts as row 0. With a window of 300, a scroll height of 500 and no
    // start offset, a row at 120 gives -120, and one at 260 gives -200, the end of the range.
    // Content shorter than the window gives 0.
    const double row = _contentCursor < numEntries() ? _contentPositions[_contentCursor] : 0;
    return std::min(toInt(std::max(_contentScrollStartOffset - row, -scrollRange())), 0);
}

void ScrollContainer::animateScrollContainerIn(Completion<> onComplete, double seconds) {
    slideTo(prepareFlyIn(std::move(onComplete)), seconds, flyinAnimationEaser,
            method(this, &ScrollContainer::onFlownIn));
}

void ScrollContainer::herkyJerkyScrollContainerIn(double seconds, const Callback<>& onNotch, Completion<> onComplete) {
    // An empty list still gets one step, which avoids dividing by zero. From 300 to 0 with four
    // entries the increment is -75, and the stops are 225, 150, 75 and 0.
    const int steps = std::max(numEntries(), 1);
    const int increment = toInt((prepareFlyIn(std::move(onComplete)) - beyondFarEdge()) / steps);
    std::vector<double> stops;
    for (int step = 1; step <= steps; ++step)
        stops.push_back(beyondFarEdge() + increment * step);
    _inOutAnim = GenericEaser::stepProp(
        _scrollContainer, isHorizontal() ? "x" : "y", stops, std::vector<double>(steps, seconds / steps),
        isHorizontal() ? GenericEaser::BACK : GenericEaser::BOUNCE, method(this, &ScrollContainer::onFlownIn));
    if (onNotch)
        TimeMan::callAfter(onNotch, seconds / steps, steps);
}

// Attaches touch scrolling now that the slide no longer moves the container. The completion comes
// last, so it can already scroll the list. A `disableScroll` from before this point is remembered
// in `_allowTouch` and applied here.
void ScrollContainer::onFlownIn() {
    _inOutAnim = nullptr;
    TouchScroll::setTouchScroll(_scrollContainer, getWindowHeight(), getScrollHeight(),
                                {.touchSource = _touchSource,
                                 .onUpdate = method(this, &ScrollContainer::onUpdate),
                                 .horizontal = isHorizontal(),
                                 .snapPoints = _snapPoints});
    _scrollInitted = true;
    if (!_allowTouch)
        TouchScroll::pauseTouchScroll(_scrollContainer);
    onInOutDone.finish();
}

void ScrollContainer::animateScrollContainerOut(Completion<> onComplete, double seconds) {
    stopInOutAnimation();
    // Left attached, the touch scrolling would pull the content back into its range while it
    // slides out.
    detachTouchScroll();
    onInOutDone = std::move(onComplete);
    slideTo(beyondFarEdge(), seconds, flyoutAnimationEaser, method(this, &ScrollContainer::onFlownOut));
}

void ScrollContainer::onFlownOut() {
    _inOutAnim = nullptr;
    // Hidden before the completion runs, since that may start a fly-in, which shows the container
    // again.
    _scrollContainer->visible = false;
    onInOutDone.finish();
}

// An index outside the list does nothing, which the two stepping methods rely on at either end.
void ScrollContainer::scrollToElementByIndex(int index, double seconds, Completion<> onComplete) {
    if (index < 0 || index >= numEntries())
        return;
    const int target = toInt(_contentScrollStartOffset - _contentPositions[index]);
    const bool forwards = target < along(_scrollContainer->position());
    if (forwards && (index == 0 || _contentPositions[index - 1] + scrollRange() <= 0))
        return onComplete.finish();
    TouchScroll::AutoScrollContentTo(_scrollContainer, target, seconds, true, std::move(onComplete));
    // The cursor takes the requested entry even where the end of the range stops the content short
    // of it, so further steps count from that entry.
    _contentCursor = index;
}

// Skips the rest of the cursor's row. With positions 0, 0, 70, 70 and the cursor at 0, the index
// moves past 1 to 2. Within the last row it stops at the last entry.
void ScrollContainer::scrollToNextElement(double seconds, Completion<> onComplete) {
    int index = _contentCursor + 1;
    while (index < numEntries() - 1 && _contentPositions[index] == _contentPositions[_contentCursor])
        ++index;
    scrollToElementByIndex(index, seconds, std::move(onComplete));
}

// Lands on the last entry of the row before: with positions 0, 0, 70, 70 and the cursor at 3, the
// index goes from 2 to 1. The cursor is checked against the list because it may be past the end.
void ScrollContainer::scrollToPreviousElement(double seconds, Completion<> onComplete) {
    int index = _contentCursor - 1;
    while (index > 0 && _contentCursor < numEntries() && _contentPositions[index] == _contentPositions[_contentCursor])
        --index;
    scrollToElementByIndex(index, seconds, std::move(onComplete));
}

void ScrollContainer::startScroll(bool toEnd, double seconds, bool includeEndOffset) {
    const double target = toEnd ? -scrollRange() - (includeEndOffset ? _contentScrollEndOffset : 0) : 0;
    // At 500 points per second, a way of 1000 points takes 2 seconds.
    if (seconds < 0)
        seconds = std::abs(along(_scrollContainer->position()) - target) / SCROLL_PPS;
    TouchScroll::AutoScrollContentTo(_scrollContainer, target, seconds, false);
}

void ScrollContainer::stopScroll() {
    TouchScroll::StopAutoScroll(_scrollContainer);
}

void ScrollContainer::setContentPosition(double position) {
    TouchScroll::setContentPosition(_scrollContainer, position);
}

void ScrollContainer::enableScroll() {
    _allowTouch = true;
    TouchScroll::resumeTouchScroll(_scrollContainer);
    // Lays the list out again, which also brings the touch scrolling's length up to date.
    if (_scrollInitted)
        updateScrollContent();
}

void ScrollContainer::disableScroll() {
    _allowTouch = false;
    TouchScroll::pauseTouchScroll(_scrollContainer);
}

// A fraction, not a percentage: with a range of 200, a position of -50 gives 0.25. Content that
// fits the window gives 0, and content stretched past an end gives a value below 0 or above 1.
double ScrollContainer::getPercentScrolled() const {
    return scrollRange() > 0 ? -along(_scrollContainer->position()) / scrollRange() : 0;
}

double ScrollContainer::getElementPositionInContainer(const Item& item) const {
    return holds(item) ? along(_scrollContainer->position() + item->position()) : 0;
}

// An item partly in the window counts as in view. For a window from 0 to 300 and an item 40 long,
// a position of -100 is 60 out of view and one of 330 is 30. An item that is not in the list gives
// 0.
double ScrollContainer::elementDistanceOutOfView(const Item& item) const {
    if (!holds(item))
        return 0;
    const double position = getElementPositionInContainer(item);
    const double nearEdge = along(_scissorRect.topLeft() - boundsSize(*item));
    return std::max({nearEdge - position, position - beyondFarEdge(), 0.0});
}

// The scissor is set in the coordinates of the stage's top layer, not of this element, so it does
// not follow when the list moves. That is why `setX`, `setY` and each fly-in call this.
void ScrollContainer::updateScissorRect() {
    Point corner = position() + _scissorRect.topLeft();
    if (isOnStage())
        corner = stage()->getLayerTop()->globalToLocal(parent()->localToGlobal(corner));
    _scrollContainer->scissorRect = {corner.x - AppBase::VisibleOffset, corner.y, _scissorRect.width,
                                     _scissorRect.height};
}

void ScrollContainer::setX(double x) {
    QuelElementContainer::setX(x);
    updateScissorRect();
}

void ScrollContainer::setY(double y) {
    QuelElementContainer::setY(y);
    updateScissorRect();
}

// Movement stops before the items go, and the callbacks are dropped last. Alignment, offsets and
// the touch setting stay for the next use.
void ScrollContainer::cleanup() {
    stopInOutAnimation();
    detachTouchScroll();
    for (const Item& item : scrollElements())
        item->cleanup();
    clearScrollContainer();
    _scrollContainer->visible = false;
    _contentCursor = 0;
    _onUpdate = _onScrollbarUpdate = nullptr;
}

} // namespace game_lib
