/*
 * Turns the host's pointer, key and frame calls into events for objects of the display list.
 * Pointer moves, presses and releases go through hover, which runs the hit test, updates the
 * hovered object and sends the out and over events before the caller sends its own. Keys go to the
 * focus, and a prevented key press also mutes the text that follows it. The hovered, pressed and
 * focused objects are held weakly, so they may be gone by the next call.
 */
#include "runtime/display/Stage.h"

#include "runtime/core/Error.h"
#include "runtime/display/Clip.h"
#include "runtime/display/SimpleButton.h"

#include <algorithm>

namespace runtime {
namespace {

// Art that is hit has no target of its own, and leaves it to an ancestor.
struct Hit {
    bool touched = false;
    InteractiveObject* target = nullptr;
};

// Tests bare geometry, without regard to visibility, masking or mouse settings. Masks and hit
// areas need this, because hitTest passes over objects that are invisible or serve as masks.
bool covers(const DisplayObject& object, Point local) {
    return object.hitsContent(local) || std::ranges::any_of(object.shownChildren(), [&](const auto& child) {
               return covers(*child, child->matrix().inverted().transformPoint(local));
           });
}

Hit hitTest(DisplayObject& object, Point inParent);

Hit hitInside(DisplayObject& object, Point local) {
    if (auto* button = dynamic_cast<SimpleButton*>(&object)) {
        DisplayObject* area = button->hitTestState();
        return {area && covers(*area, area->matrix().inverted().transformPoint(local))};
    }
    auto* interactive = dynamic_cast<InteractiveObject*>(&object);
    auto children = object.shownChildren();
    bool touched = false;
    // Goes backwards, so that a later child wins over an earlier one at the same point.
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        Hit hit = hitTest(**child, local);
        // A container's own art hides the children below it, as long as the container takes input.
        bool blocks = hit.touched && interactive && interactive->mouseEnabled && !child->as<InteractiveObject>() &&
                      !dynamic_cast<Stage*>(&object);
        if (hit.target || blocks)
            return hit;
        touched |= hit.touched;
    }
    return {touched || object.hitsContent(local)};
}

Hit hitTest(DisplayObject& object, Point inParent) {
    // A determinant of 0, as from a scale of 0, leaves no inverse to bring the point into local
    // space.
    if (!object.visible() || object.isMask() || object.matrix().determinant() == 0)
        return {};
    Point local = object.matrix().inverted().transformPoint(inParent);
    if (object.mask() && !covers(*object.mask(), object.maskMatrix().inverted().transformPoint(local)))
        return {};
    Hit hit = hitInside(object, local);
    auto* interactive = dynamic_cast<InteractiveObject*>(&object);
    if (!hit.touched || !interactive)
        return hit;
    auto* container = dynamic_cast<DisplayObjectContainer*>(&object);
    // A child's target stands only while mouseChildren is true. Otherwise the container answers
    // for it if mouseEnabled is set; failing that, hitCountsForParent decides whether an ancestor
    // may still count the touch.
    if (hit.target && container && container->mouseChildren)
        return hit;
    return interactive->mouseEnabled ? Hit{true, interactive} : Hit{interactive->hitCountsForParent};
}

// Lists stops depth first, parents before their children. A container without tabChildren can
// still be a stop itself, since its parent's loop adds it before descending.
void collectTabStops(const DisplayObject& object, std::vector<InteractiveObject*>& stops) {
    if (const auto* container = dynamic_cast<const DisplayObjectContainer*>(&object);
        container && !container->tabChildren)
        return;
    for (const auto& child : object.shownChildren()) {
        if (!child->visible())
            continue;
        if (auto interactive = child.as<InteractiveObject>();
            interactive && interactive->tabEnabled && interactive->takesFocus())
            stops.push_back(interactive);
        collectTabStops(*child, stops);
    }
}

} // namespace

Stage::Stage(int width, int height) : stageWidth_(width), stageHeight_(height) {}

void Stage::resize(int width, int height) {
    if (width == stageWidth_ && height == stageHeight_)
        return;
    stageWidth_ = width;
    stageHeight_ = height;
    dispatchEvent(Event::RESIZE);
}

void Stage::advanceFrame() {
    // The floor of 1 keeps a zero or negative rate from breaking the division: a rate of 24 steps
    // 1/24 second, a rate of 0 a whole second.
    Clip::advancePlayingClips(1 / std::max(1.0, frameRate));
    broadcastEnterFrame();
}

InteractiveObject* Stage::targetAt(Point point) {
    InteractiveObject* target = hitTest(*this, point).target;
    return target ? target : this;
}

bool Stage::wantsHandCursor() const {
    // The object may have left the stage since the last hover, so each step up checks that it is
    // still on this one.
    for (DisplayObject* object = hovered; object && object->stage() == this; object = object->parent())
        if (static_cast<InteractiveObject*>(object)->buttonMode)
            return true;
    return false;
}

void Stage::sendPointer(InteractiveObject* target, std::string_view type) const {
    MouseEvent event(type, pointer_.x, pointer_.y, buttonDown);
    Point local = target->globalToLocal(pointer_);
    event.localX = local.x;
    event.localY = local.y;
    guarded([&] { target->dispatchEvent(event); });
}

void Stage::showButtonState(InteractiveObject* object) const {
    auto* button = dynamic_cast<SimpleButton*>(object);
    if (!button)
        return;
    // Down needs a press that began on this button; a pointer dragged onto it from elsewhere with
    // the button held shows Over.
    if (hovered != object || !button->enabled)
        button->show(SimpleButton::Up);
    else
        button->show(buttonDown && pressed == object ? SimpleButton::Down : SimpleButton::Over);
}

Ref<InteractiveObject> Stage::hover(Point point) {
    pointer_ = point;
    Ref<InteractiveObject> target = targetAt(point);
    Ref<InteractiveObject> left = hovered;
    if (target == left)
        return target;
    // Set before the looks are chosen, because showButtonState compares against it: the button
    // that was left goes Up, and the new one goes Over or Down.
    hovered = target;
    showButtonState(left);
    showButtonState(target);
    if (left && left != this)
        sendPointer(left, MouseEvent::MOUSE_OUT);
    if (target != this)
        sendPointer(target, MouseEvent::MOUSE_OVER);
    return target;
}

void Stage::pointerMove(double x, double y) {
    sendPointer(hover({x, y}), MouseEvent::MOUSE_MOVE);
}

void Stage::pointerDown(double x, double y, int clickCount) {
    Ref<InteractiveObject> target = hover({x, y});
    // Reads pressed before the next line replaces it, so a second press counts only on the object
    // that took the first.
    secondClick = clickCount == 2 && pressed == target;
    pressed = target;
    buttonDown = true;
    showButtonState(target);
    guarded([&] { setFocus(target->takesFocus() ? target.get() : nullptr); });
    sendPointer(target, MouseEvent::MOUSE_DOWN);
}

void Stage::pointerUp(double x, double y) {
    Ref<InteractiveObject> target = hover({x, y});
    // The exchange clears buttonDown before showButtonState reads it, which takes the look from
    // Down back to Over. A click needs press and release on the same target.
    bool clicked = std::exchange(buttonDown, false) && pressed == target;
    showButtonState(target);
    sendPointer(target, MouseEvent::MOUSE_UP);
    if (clicked)
        sendPointer(target, secondClick && target->doubleClickEnabled ? MouseEvent::DOUBLE_CLICK : MouseEvent::CLICK);
}

void Stage::pan(double offsetX, double offsetY) {
    guarded([&] { targetAt(pointer_)->dispatchEvent(PanEvent(offsetX, offsetY)); });
}

InteractiveObject* Stage::focus() const {
    // An object taken off the stage stays in focus_ but does not count as the focus while it is
    // away.
    return focus_ && focus_->stage() == this ? focus_.get() : nullptr;
}

void Stage::setFocus(InteractiveObject* object) {
    Ref<InteractiveObject> previous = focus_;
    if (previous == object)
        return;
    focus_ = object;
    if (previous) {
        previous->focusChanged(false);
        previous->dispatchEvent(FocusEvent(FocusEvent::FOCUS_OUT));
    }
    // A FOCUS_OUT listener may have moved the focus itself. That inner call has then sent its own
    // events, and this object must not be told that it gained the focus.
    if (object && focus_ == object) {
        object->focusChanged(true);
        object->dispatchEvent(FocusEvent(FocusEvent::FOCUS_IN));
    }
}

void Stage::focusNext() {
    std::vector<InteractiveObject*> stops;
    collectTabStops(*this, stops);
    if (stops.empty())
        return;
    // With three stops and the focus on the last, next is 3 and wraps to 0. When the focus is null
    // or no stop, the search gives the end, so next is 4 and wraps to the first as well.
    size_t next = std::ranges::find(stops, focus()) - stops.begin() + 1;
    setFocus(stops[next < stops.size() ? next : 0]);
}

bool Stage::sendKey(std::string_view type, int keyCode, int charCode) {
    KeyboardEvent event(type, keyCode, charCode);
    InteractiveObject* target = focus() ? focus() : this;
    guarded([&] { target->dispatchEvent(event); });
    return !event.isDefaultPrevented();
}

bool Stage::keyDown(int keyCode, int charCode) {
    // The flag lasts until text arrives or a key event resets it: textInput clears it as it drops
    // the text, and keyUp clears it when no text came.
    typingPrevented = !sendKey(KeyboardEvent::KEY_DOWN, keyCode, charCode);
    if (typingPrevented)
        return false;
    guarded([&] {
        if (keyCode == keys::TAB)
            focusNext();
        else if (focus())
            focus()->keyPressed(keyCode);
    });
    return true;
}

bool Stage::keyUp(int keyCode, int charCode) {
    typingPrevented = false;
    return sendKey(KeyboardEvent::KEY_UP, keyCode, charCode);
}

void Stage::textInput(const std::string& text) {
    if (!std::exchange(typingPrevented, false) && focus())
        guarded([&] { focus()->textTyped(text); });
}

} // namespace runtime
