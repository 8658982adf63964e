// A list of line items in rows, seen through a window. It flies in, and from then on scrolls by touch.
#pragma once

#include "game_lib/ui/ScrollDialogLineItem.h"
#include "zqf/easing/GenericEaser.h"

namespace game_lib {

// "Length" and "height" are along the scroll direction, whichever that is. After `cleanup` it is an empty list.
class ScrollContainer : public QuelElementContainer {
public:
    enum Direction { SCROLL_VERTICAL, SCROLL_HORIZONTAL };
    enum Alignment { ALIGN_CENTER, ALIGN_LEFT, ALIGN_RIGHT, ALIGN_TOP = ALIGN_LEFT, ALIGN_BOTTOM = ALIGN_RIGHT };
    using Item = Ref<ScrollDialogLineItem>;

    static constexpr double SCROLL_PPS = 500;

    // Partitions are the items of one row. Without a touch source, presses on the list itself scroll it.
    explicit ScrollContainer(const Rectangle& window, Direction direction = SCROLL_VERTICAL,
                             QuelElement* touchSource = nullptr, int partitions = 1);

    Direction scrollDirection;
    // Between rows, and between the packed items of a row. They count from the next layout on.
    double padding = 0;
    double partitionPadding = 0;
    // Items farther than this outside the window are hidden.
    double hideDistance = 50;
    Easing flyinAnimationEaser = GenericEaser::BOUNCE;
    Easing flyoutAnimationEaser = GenericEaser::ACCEL;

    const Rectangle& scrollScissorRect() const { return _scissorRect; }
    // The element that holds the items and moves.
    QuelElementContainer* scrollContainer() const { return _scrollContainer; }
    bool scrollable() const { return getContentHeight() > getWindowHeight(); }
    double getContentHeight() const { return _totalScrollLength; }
    double getScrollHeight() const { return _totalScrollLength + _contentScrollEndOffset; }
    double getWindowHeight() const;

    Alignment contentAlignment() const { return _contentAlignment; }
    int contentAlignmentMargin() const { return _contentAlignmentMargin; }
    int contentScrollStartOffset() const { return _contentScrollStartOffset; }
    int contentScrollEndOffset() const { return _contentScrollEndOffset; }
    void setContentAlignment(Alignment alignment);
    void setContentAlignmentMargin(int margin);
    void setContentScrollStartOffset(int offset);
    void setContentScrollEndOffset(int offset);

    // These give none for a missing container, image or texture.
    Item addContentContainer(const Ref<QuelElement>& container, const Rectangle& bounds);
    Item addContentItem(const Ref<QuelImage>& image, std::optional<Rectangle> bounds = {});
    static Item buildContentContainer(const Ref<QuelElement>& container, const Rectangle& bounds);
    static Item buildContentItem(const Ref<QuelImage>& image, std::optional<Rectangle> bounds = {});
    Item replaceContentItem(const Item& old, const Ref<QuelImage>& image, std::optional<Rectangle> bounds = {});
    void removeContentItem(const Item& item);
    void clearScrollContainer(bool animate = false, Completion<> onComplete = {});
    bool hasScrollElements() const { return _scrollContainer->numChildren() > 0; }
    std::vector<Item> scrollElements() const;
    Item getElementAtIndex(int index) const;

    // The entry that the fly-in brings to the window's start. An index outside the list is ignored.
    int contentCursor() const { return _contentCursor; }
    void setContentCursor(int index);
    // Add them before the fly-in ends.
    void addSnapPoint(double position) { _snapPoints.push_back(position); }

    void animateScrollContainerIn(Completion<> onComplete = {}, double seconds = 0.5);
    void herkyJerkyScrollContainerIn(double seconds = 0.5, const Callback<>& onNotch = {},
                                     Completion<> onComplete = {});
    void animateScrollContainerOut(Completion<> onComplete = {}, double seconds = 0.3);
    bool isAnimatingInOut() const { return bool(_inOutAnim); }
    bool isScrolledIn() const { return _scrollContainer->visible; }

    // Until the fly-in has ended these are lost, completion and all.
    void scrollToElementByIndex(int index, double seconds = 0.3, Completion<> onComplete = {});
    void scrollToNextElement(double seconds = 0.3, Completion<> onComplete = {});
    void scrollToPreviousElement(double seconds = 0.3, Completion<> onComplete = {});
    // A negative time means the speed SCROLL_PPS.
    void startScroll(bool toEnd = true, double seconds = -1, bool includeEndOffset = false);
    void stopScroll();
    void setContentPosition(double position);
    void enableScroll();
    void disableScroll();

    // In stage pixels.
    Point getContentPosition() const { return localToGlobal(_scrollContainer->position()); }
    double getPercentScrolled() const;
    double elementDistanceOutOfView(const Item& item) const;
    bool isElementInView(const Item& item) const { return elementDistanceOutOfView(item) == 0; }
    double getElementPositionInContainer(const Item& item) const;

    void setScrollUpdate(Callback<> callback) { _onUpdate = std::move(callback); }
    void setScrollbarUpdate(Callback<> callback) { _onScrollbarUpdate = std::move(callback); }
    // To be called when an ancestor has moved.
    void updateScissorRect();
    void setX(double x) override;
    void setY(double y) override;
    void cleanup();

private:
    bool isHorizontal() const { return scrollDirection == SCROLL_HORIZONTAL; }
    double along(Point point) const { return isHorizontal() ? point.x : point.y; }
    double across(Point point) const { return isHorizontal() ? point.y : point.x; }
    Point toPoint(double alongAxis, double acrossAxis) const;
    double scrollRange() const { return getScrollHeight() - getWindowHeight(); }
    double beyondFarEdge() const { return along(_scissorRect.bottomRight()); }
    int numEntries() const { return static_cast<int>(_contentPositions.size()); }
    bool holds(const Item& item) const;

    Item append(const Item& item);
    void layOutItem(ScrollDialogLineItem& item);
    double positionAcross(const Rectangle& bounds) const;
    void resetLayout();
    void updateScrollContent();
    void onUpdate();
    double prepareFlyIn(Completion<> onComplete);
    void slideTo(double position, double seconds, const Easing& curve, const Callback<>& onDone);
    void stopInOutAnimation();
    void onFlownIn();
    void onFlownOut();
    void detachTouchScroll();

    Rectangle _scissorRect;
    Ref<QuelElementContainer> _scrollContainer;
    Weak<QuelElement> _touchSource;
    int _numPartitions;
    Alignment _contentAlignment = ALIGN_CENTER;
    int _contentAlignmentMargin = 0;
    int _contentScrollStartOffset = 0;
    int _contentScrollEndOffset = 0;

    // For each item, where its row starts.
    std::vector<double> _contentPositions;
    int _contentCursor = 0;
    int _currentPartition = 0;
    double _currentContentInsertPosition = 0;
    double _currentContentPartitionInsertPosition = 0;
    double _totalScrollLength = 0;

    std::vector<double> _snapPoints;
    bool _allowTouch = true;
    bool _scrollInitted = false;
    Ref<GenericEaser> _inOutAnim;
    Completion<> onInOutDone;
    Callback<> _onUpdate;
    Callback<> _onScrollbarUpdate;
};

} // namespace game_lib
