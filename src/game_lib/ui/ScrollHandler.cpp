/*
 * Moves one element by touch, by momentum and by timed scrolls. A press arms a drag, pointer moves
 * shift the content, and the frame handler measures the speed that carries it on after release. On
 * frames without a drag or timed scroll, it first coasts and then settles, pulling the content
 * back into range or onto a snap point. The callbacks may clean the handler up, so `ScrollObj` is
 * checked again after some of them.
 */
#include "game_lib/ui/ScrollHandler.h"

#include "quelmar/QuelStage.h"
#include "runtime/display/Stage.h"
#include "zqf/AppBase.h"
#include "zqf/easing/GenericEaser.h"

#include <algorithm>

namespace game_lib {

namespace {

// Keeps the small movements of a tap from scrolling the content.
constexpr double SCROLL_TRIGGER_DISTANCE = 15;
constexpr double SNAP_TRIGGER_VELOCITY = 10;
constexpr double REST_VELOCITY = 1;
constexpr double LANDING_DISTANCE = 1;
constexpr double MAX_SNAP_DELTA = 30;
constexpr double MAX_STRETCH = 60;
constexpr double DRAG_BASE = 0.8;
constexpr double DRAG_VARIANCE = 0.02;
constexpr double DRAG_MAX = 0.95;

} // namespace

ScrollHandler::ScrollHandler(QuelElement* element, int windowLength, int contentLength, TouchScrollOptions given)
    : ScrollObj(element), EventStage(QuelStage::current()->getPlatformStage()), options(std::move(given)),
      WindowHeight(windowLength), ContentHeight(contentLength) {
    const int screenLength = options.horizontal ? AppBase::ScreenWidth : AppBase::ScreenHeight;
    // Longer content coasts farther. Content of two screens keeps 0.8 + 0.04 = 0.84 of its speed
    // per frame, and from 7.5 screens on the limit of 0.95 holds.
    Drag = std::min(DRAG_BASE + DRAG_VARIANCE * contentLength / screenLength, DRAG_MAX);
    // Positions grow negative away from the start, so descending order puts the nearest point
    // first and the farthest last, as `getSnapPointClosestTo` needs.
    std::ranges::sort(options.snapPoints, std::greater());
    if (!options.touchSource)
        options.touchSource = element;
    options.touchSource->addEventListener(MouseEvent::MOUSE_DOWN, method(this, &ScrollHandler::onMouseDown));
    EventStage->addEventListener(Event::ENTER_FRAME, method(this, &ScrollHandler::onFrame));
}

// The move and release listeners are removed as well, since a press may have added them.
void ScrollHandler::cleanup() {
    if (AutoScrollAnim)
        std::exchange(AutoScrollAnim, nullptr)->terminate();
    if (options.touchSource)
        options.touchSource->removeEventListener(MouseEvent::MOUSE_DOWN, method(this, &ScrollHandler::onMouseDown));
    if (EventStage) {
        EventStage->removeEventListener(Event::ENTER_FRAME, method(this, &ScrollHandler::onFrame));
        EventStage->removeEventListener(MouseEvent::MOUSE_MOVE, method(this, &ScrollHandler::onMouseMove));
        EventStage->removeEventListener(MouseEvent::MOUSE_UP, method(this, &ScrollHandler::onMouseUp));
    }
    onAutoScrollDone = {};
    options = {};
    ScrollObj = nullptr;
}

double ScrollHandler::scrollObjPos() const {
    return options.horizontal ? ScrollObj->x() : ScrollObj->y();
}

void ScrollHandler::setScrollObjPos(double position) {
    options.horizontal ? ScrollObj->setX(position) : ScrollObj->setY(position);
}

// Measured in the parent's coordinates, which stay put while the content moves, so differences
// show the pointer's movement alone.
double ScrollHandler::pointerPosition() const {
    const Point pointer = EventStage->pointer();
    const Point local = ScrollObj->parent()->globalToLocal(pointer);
    return options.horizontal ? local.x : local.y;
}

// With a window of 300 and content of 500 the range is -200 to 0, and a slack of 60 widens it to
// -260 to 60. Content that fits the window has only 0.
double ScrollHandler::withinRange(double position, double slack) const {
    return BoundCheck ? std::clamp(position, lowerBound() - slack, slack) : position;
}

void ScrollHandler::updateScroll(double distance) {
    setScrollObjPos(withinRange(scrollObjPos() + distance, MAX_STRETCH));
}

void ScrollHandler::onMouseDown() {
    if (Paused)
        return;
    // Ending a timed scroll runs callbacks, which may remove the element, so the checks follow.
    stopAutoScroll();
    if (!ScrollObj || !ScrollObj->parent())
        return;
    EventStage->addEventListener(MouseEvent::MOUSE_MOVE, method(this, &ScrollHandler::onMouseMove));
    EventStage->addEventListener(MouseEvent::MOUSE_UP, method(this, &ScrollHandler::onMouseUp));
    TriggerSnap = ShouldSnap = false;
    MouseDownPos = LastPos = toInt(pointerPosition());
    TriggerMouseDown = true;
    Velocity = 0;
}

void ScrollHandler::onMouseMove(MouseEvent& event) {
    if (!ScrollObj || !ScrollObj->parent())
        return;
    const double pointer = pointerPosition();
    if (!event.buttonDown) {
        Dragging = false;
    } else if (TriggerMouseDown && std::abs(pointer - MouseDownPos) >= SCROLL_TRIGGER_DISTANCE) {
        TriggerMouseDown = false;
        Dragging = true;
        // Starting from the present pointer position keeps the content from jumping by the
        // distance that triggered the drag.
        LastPos = toInt(pointer);
        LastFramePos = toInt(scrollObjPos());
    }
    if (!Dragging || Paused)
        return;
    const double distance = pointer - std::exchange(LastPos, toInt(pointer));
    if (distance != 0) {
        updateScroll(distance);
        options.onUpdate();
    }
}

void ScrollHandler::onMouseUp() {
    // With no speed left `coast` does not report a rest, so it is reported here.
    if (options.snapPoints.empty() && Velocity == 0)
        options.onScrollComplete();
    if (Dragging)
        TriggerSnap = true;
    Dragging = TriggerMouseDown = false;
    Velocity *= 2;
}

void ScrollHandler::onFrame() {
    if (!ScrollObj)
        return;
    if (AutoScrollAnim)
        return options.onUpdate();
    const double before = scrollObjPos();
    if (Dragging) {
        // The movement since the last frame becomes the speed at release, where `onMouseUp`
        // doubles it: 12 per frame coasts on from 24.
        Velocity = before - std::exchange(LastFramePos, toInt(before));
        return;
    }
    // Kept in a variable so that `settle` runs whatever `coast` returned. Coasting goes first, as
    // it may start the snap that `settle` carries out.
    const bool stopped = coast();
    if (settle() || stopped)
        options.onScrollComplete();
    if (ScrollObj && scrollObjPos() != before)
        options.onUpdate();
}

bool ScrollHandler::coast() {
    updateScroll(Velocity);
    Velocity *= Drag;
    if (std::abs(Velocity) < SNAP_TRIGGER_VELOCITY && TriggerSnap)
        setSnapPoint(true);
    if (Velocity == 0 || std::abs(Velocity) > REST_VELOCITY)
        return false;
    Velocity = 0;
    // When a snap has begun, the content is not at rest yet, and `settle` reports the end.
    return !ShouldSnap;
}

// Halves the way back into the range, or else to the snap point.
bool ScrollHandler::settle() {
    const double position = scrollObjPos();
    const bool stretched = withinRange(position) != position;
    if (!stretched && !ShouldSnap)
        return false;
    Velocity = 0;
    const double goal = stretched ? withinRange(position) : SnapDestination;
    const double distance = goal - position;
    // A stretch of 40 shrinks to 20, 10, 5, 2.5, 1.25 and 0.625, and then lands exactly. A snap
    // moves at most 15 per frame.
    if (std::abs(distance) >= LANDING_DISTANCE) {
        updateScroll((stretched ? distance : std::clamp(distance, -MAX_SNAP_DELTA, MAX_SNAP_DELTA)) / 2);
        return false;
    }
    setScrollObjPos(goal);
    if (!stretched)
        ShouldSnap = false;
    return true;
}

void ScrollHandler::setSnapPoint(bool animated) {
    TriggerSnap = false;
    const double position = scrollObjPos();
    // Stretched content is left to `settle`, which brings it back to the range.
    if (options.snapPoints.empty() || withinRange(position) != position)
        return;
    SnapDestination = getSnapPointClosestTo(position);
    if (animated)
        ShouldSnap = true;
    else
        setScrollObjPos(SnapDestination);
}

// Walks away from the start until the candidates get farther from the target.
double ScrollHandler::getSnapPointClosestTo(double target) const {
    if (options.snapPoints.empty())
        return target;
    // Looping repeats the points at intervals of the farthest one. A period of 0 or an infinite
    // target would keep the loop from ending.
    const double period = options.snapPoints.back();
    const bool loops = options.snapCanLoop && period < 0 && std::isfinite(target);
    double best = 0;
    for (int cycle = 0; cycle == 0 || loops; ++cycle) {
        for (const double point : options.snapPoints) {
            double candidate = point + cycle * period;
            const bool atEnd = BoundCheck && candidate <= lowerBound();
            if (atEnd)
                candidate = lowerBound();
            if (loops && target > 0)
                candidate = -candidate;
            // For points 0, -100, -200 and a target of -130 the distances are 130, 30 and 70, so
            // -100 wins. On a tie the point farther from the start wins: -150 gives -200.
            if (std::abs(candidate - target) > std::abs(best - target))
                return best;
            best = candidate;
            if (atEnd)
                return best;
        }
    }
    return best;
}

// The content itself stays where it is. If it now lies out of range, the following frames pull it
// back.
void ScrollHandler::setContentHeight(int contentLength) {
    ContentHeight = contentLength;
    options.onUpdate();
}

void ScrollHandler::setPos(double position) {
    setScrollObjPos(options.horizontal ? position : withinRange(position));
    Velocity = 0;
    Dragging = false;
    setSnapPoint(false);
    options.onUpdate();
}

void ScrollHandler::autoScrollTo(double target, double seconds, bool ease, Completion<> onComplete) {
    // The running scroll must end before the new completion is stored, or it would take that one
    // as its own.
    stopAutoScroll();
    if (!ScrollObj)
        return;
    Dragging = TriggerSnap = ShouldSnap = false;
    Velocity = 0;
    onAutoScrollDone = std::move(onComplete);
    AutoScrollAnim = GenericEaser::ease(ScrollObj, seconds, ease ? GenericEaser::ACCELDEACCEL : GenericEaser::LINEAR,
                                        method(this, &ScrollHandler::onAutoScrollEnd));
    AutoScrollAnim->addProp(options.horizontal ? "x" : "y", scrollObjPos(), getSnapPointClosestTo(withinRange(target)));
}

void ScrollHandler::stopAutoScroll() {
    if (AutoScrollAnim)
        AutoScrollAnim->terminate(true);
}

void ScrollHandler::onAutoScrollEnd() {
    AutoScrollAnim = nullptr;
    // Taken out first and called last, because the completion may start another timed scroll.
    const Completion<> onDone = std::exchange(onAutoScrollDone, {});
    if (options.snapPoints.empty())
        options.onScrollComplete();
    else
        TriggerSnap = true;
    options.onUpdate();
    onDone();
}

} // namespace game_lib
