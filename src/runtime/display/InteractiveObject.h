// A display object that can be the target of pointer and key events.
#pragma once

#include "runtime/display/DisplayObject.h"

namespace runtime {

class InteractiveObject : public DisplayObject {
public:
    bool mouseEnabled = true;
    // With mouseEnabled off: a hit counts for the parent, unless something below takes it. Else it passes through.
    bool hitCountsForParent = false;
    // Whether a second click soon after the first is sent as "doubleClick" in place of "click".
    bool doubleClickEnabled = false;
    // Shows the hand cursor over the object and its descendants.
    bool buttonMode = false;
    bool tabEnabled = false;

    // Whether a press gives it the keyboard focus.
    virtual bool takesFocus() const { return false; }
    // What the focused object does with typing, unless a listener prevented the key's default.
    virtual void keyPressed(int /*keyCode*/) {}
    virtual void textTyped(const std::string& /*text*/) {}
    virtual void focusChanged(bool /*focused*/) {}
};

} // namespace runtime
