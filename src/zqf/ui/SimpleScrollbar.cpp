/*
 * Keeps a position within a range and shows it as a thumb on a track between two arrows. Arrow
 * presses, paging on the track and thumb drags all go through setPos, which limits the value,
 * moves the thumb and sends the event. While the mouse is held, listeners on the stage follow it
 * beyond the bar, and letGo ends every kind of hold.
 */
#include "zqf/ui/SimpleScrollbar.h"

#include "runtime/display/Stage.h"
#include "zqf/ui/AutoRepeat.h"
#include "zqf/ui/SimpleEvent.h"
#include "zqf/ui/SimplePushbutton.h"

#include <algorithm>

namespace zqf {

namespace {

constexpr int DEFAULT_PART_SIZE = 16;

} // namespace

SimpleScrollbar::SimpleScrollbar(int length, const Value& style)
    : style(style), paging(make<AutoRepeat>(*this, method(this, &SimpleScrollbar::page))), length(length) {
    addEventListener(MouseEvent::MOUSE_DOWN, method(this, &SimpleScrollbar::onBarClick));
    addEventListener(MouseEvent::MOUSE_UP, method(this, &SimpleScrollbar::onMouseUp));
    addEventListener(Event::REMOVED_FROM_STAGE, method(this, &SimpleScrollbar::letGo));
    draw();
}

// Rebuilds the parts from the style. The arrows come first because their heights bound the track.
// With a length of 200 and three parts 16 high, trackStart is 16 and trackEnd goes from 200 to 184
// to 168, so trackLength is 152: the distance that the thumb's top edge can travel, not the
// visible gap between the arrows.
void SimpleScrollbar::draw() {
    removeChildren();
    graphics.clear();
    barWidth_ = style.getInt("width", DEFAULT_PART_SIZE);
    style.drawBackground(graphics, barWidth_, length, 0xA0A0FF, 0);

    const auto upArrow = addArrow("uparrow", -1);
    trackStart = upArrow ? toInt(upArrow->height()) : 0;
    int trackEnd = length;
    if (const auto downArrow = addArrow("downarrow", +1)) {
        trackEnd -= toInt(downArrow->height());
        downArrow->setY(trackEnd);
    }
    thumb = addPart("vthumb", SimpleStyle(style.get("vthumb")).getInt("width", barWidth_));
    if (thumb) {
        trackEnd -= toInt(thumb->height());
        thumb->addEventListener(MouseEvent::MOUSE_DOWN, method(this, &SimpleScrollbar::onThumbHold));
    }
    trackLength = std::max(0, trackEnd - trackStart);
    placeThumb();
}

void SimpleScrollbar::setLength(int newLength) {
    length = newLength;
    draw();
}

void SimpleScrollbar::setRange(double min, double max) {
    if (min > maxRange)
        return;
    minRange = min;
    maxRange = max;
    placeThumb();
}

void SimpleScrollbar::setPos(double newPosition) {
    // Unlike std::clamp, this stays defined if the minimum is above the maximum, which can happen
    // since setRange compares the new minimum with the old maximum.
    position = newPosition < minRange ? minRange : std::min(newPosition, maxRange);
    placeThumb();
    dispatchEvent(SimpleEvent(SimpleEvent::SCROLLED));
}

Ref<SimplePushbutton> SimpleScrollbar::addPart(const char* styleKey, int width) {
    const Value partStyle = style.get(styleKey);
    if (partStyle.isNil())
        return nullptr;
    const int height = SimpleStyle(partStyle).getInt("height", DEFAULT_PART_SIZE);
    const auto part = make<SimplePushbutton>(width, height, "", partStyle);
    part->setName(styleKey);
    addChild(part);
    return part;
}

Ref<SimplePushbutton> SimpleScrollbar::addArrow(const char* styleKey, int direction) {
    auto arrow = addPart(styleKey, barWidth_);
    if (!arrow)
        return nullptr;
    const Listener step = closure(this, [this, direction] { setPos(position + direction * ArrowIncrement); });
    arrow->SendRepeatEvents = true;
    // The button stops the press from reaching its parents, but listeners on the button itself
    // still run, so the first step comes at once and the repeats follow.
    arrow->addEventListener(MouseEvent::MOUSE_DOWN, step);
    arrow->addEventListener(SimpleEvent::CLICK_REPEAT, step);
    return arrow;
}

void SimpleScrollbar::placeThumb() {
    if (!thumb)
        return;
    const double fraction = maxRange == minRange ? 0 : (position - minRange) / (maxRange - minRange);
    // setRange can leave the position outside the new range, so the clamp keeps the thumb on its
    // track. An empty range puts it at the top.
    thumb->setY(trackStart + std::clamp(toInt(fraction * trackLength), 0, trackLength));
}

// Runs on the press and on each repeat. Once the thumb has reached the pointer neither test holds,
// so a held press pages no further.
void SimpleScrollbar::page() {
    if (!thumb)
        return;
    if (mouseY() > thumb->y() + thumb->height())
        setPos(position + PageIncrement);
    else if (mouseY() < thumb->y())
        setPos(position - PageIncrement);
}

void SimpleScrollbar::onBarClick(Event& event) {
    event.stopPropagation();
    page();
    paging->start();
    setCapture(true);
}

void SimpleScrollbar::onThumbHold(MouseEvent& event) {
    setCapture(true);
    // Moves are measured from this fixed start rather than from the last event, so rounding
    // doesn't build up during a drag.
    drag = Drag{toInt(position), toInt(event.stageY)};
    dispatchEvent(SimpleEvent(SimpleEvent::SCROLLING));
}

void SimpleScrollbar::onMouseMove(MouseEvent& event) {
    if (!drag)
        return;
    event.stopPropagation();
    // The drag stays active after snapping back, so returning within the margin takes it up again
    // from the same start.
    if (mouseX() < -DragMargin || mouseX() > barWidth_ + DragMargin) {
        position = drag->startPosition;
        placeThumb();
    } else if (trackLength > 0) {
        // Pixels become range units: with a range of 0 to 99 and a track of 152, dragging 76 down
        // adds 76 * 99 / 152 = 49.5. The check above avoids dividing by zero when the parts fill
        // the bar.
        setPos(drag->startPosition + (toInt(event.stageY) - drag->startY) * (maxRange - minRange) / trackLength);
    }
}

void SimpleScrollbar::onMouseUp(Event& event) {
    if (drag || paging->repeating())
        event.stopPropagation();
    letGo();
}

void SimpleScrollbar::letGo() {
    setCapture(false);
    paging->stop();
    // One release can arrive here through several listeners. Clearing the drag before the event
    // goes out means that DONESCROLLING is sent once for each drag.
    if (std::exchange(drag, std::nullopt))
        dispatchEvent(SimpleEvent(SimpleEvent::DONESCROLLING));
}

// Adds or removes the stage listeners. The stage is remembered in captor, so release acts on the
// one that was captured, and does nothing if there was none.
void SimpleScrollbar::setCapture(bool on) {
    const std::pair<const char*, Listener> listeners[] = {
        {MouseEvent::MOUSE_MOVE, method(this, &SimpleScrollbar::onMouseMove)},
        {MouseEvent::MOUSE_UP, method(this, &SimpleScrollbar::onMouseUp)},
    };
    if (on)
        captor = stage();
    if (!captor)
        return;
    for (const auto& [type, listener] : listeners) {
        // Over empty space the stage is itself the target, and there is no capture phase.
        for (const bool capturePhase : {true, false}) {
            if (on)
                captor->addEventListener(type, listener, capturePhase);
            else
                captor->removeEventListener(type, listener, capturePhase);
        }
    }
}

} // namespace zqf
