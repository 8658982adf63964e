// The events that the stage makes of pointer and keyboard input. All of them bubble.
#pragma once

#include "runtime/core/Event.h"

namespace runtime {

namespace keys {
constexpr int BACKSPACE = 8;
constexpr int TAB = 9;
constexpr int ENTER = 13;
constexpr int SPACE = 32;
constexpr int PAGE_UP = 33;
constexpr int PAGE_DOWN = 34;
constexpr int END = 35;
constexpr int HOME = 36;
constexpr int LEFT = 37;
constexpr int UP = 38;
constexpr int RIGHT = 39;
constexpr int DOWN = 40;
constexpr int DELETE = 46;
constexpr int BACKQUOTE = 192;
constexpr int BACK = 16777238;
} // namespace keys

class MouseEvent : public Event {
public:
    static constexpr const char* CLICK = "click";
    static constexpr const char* DOUBLE_CLICK = "doubleClick";
    static constexpr const char* MOUSE_DOWN = "mouseDown";
    static constexpr const char* MOUSE_MOVE = "mouseMove";
    static constexpr const char* MOUSE_OUT = "mouseOut";
    static constexpr const char* MOUSE_OVER = "mouseOver";
    static constexpr const char* MOUSE_UP = "mouseUp";

    // The local position starts as a copy of the stage position. It is right for a target whose
    // space differs from the stage's only after the sender has converted it.
    explicit MouseEvent(std::string_view type, double stageX = 0, double stageY = 0, bool buttonDown = false)
        : Event(type, true), stageX(stageX), stageY(stageY), localX(stageX), localY(stageY), buttonDown(buttonDown) {}

    // Copies as the concrete type, so that the positions and the button state survive when the
    // caller holds only an Event.
    std::unique_ptr<Event> clone() const override { return std::make_unique<MouseEvent>(*this); }

    double stageX;
    double stageY;
    // In the target's space.
    double localX;
    double localY;
    bool buttonDown;
};

class KeyboardEvent : public Event {
public:
    static constexpr const char* KEY_DOWN = "keyDown";
    static constexpr const char* KEY_UP = "keyUp";

    // Without a charCode the event carries 0, so a listener that wants text has to check for that
    // before using it.
    KeyboardEvent(std::string_view type, int keyCode, int charCode = 0)
        : Event(type, true), keyCode(keyCode), charCode(charCode) {}

    std::unique_ptr<Event> clone() const override { return std::make_unique<KeyboardEvent>(*this); }

    int keyCode;
    int charCode;
};

class FocusEvent : public Event {
public:
    static constexpr const char* FOCUS_IN = "focusIn";
    static constexpr const char* FOCUS_OUT = "focusOut";

    explicit FocusEvent(std::string_view type) : Event(type, true) {}

    // Needed even though there are no fields to copy: a clone made by a base class would no longer
    // be a FocusEvent to code that casts it.
    std::unique_ptr<Event> clone() const override { return std::make_unique<FocusEvent>(*this); }
};

// A two-finger drag, or a turn of the wheel.
class PanEvent : public Event {
public:
    static constexpr const char* GESTURE_PAN = "gesturePan";

    // The type is fixed here, unlike in the other events, so a PanEvent cannot be sent under
    // another name.
    PanEvent(double offsetX, double offsetY) : Event(GESTURE_PAN, true), offsetX(offsetX), offsetY(offsetY) {}

    std::unique_ptr<Event> clone() const override { return std::make_unique<PanEvent>(*this); }

    double offsetX;
    double offsetY;
};

} // namespace runtime
