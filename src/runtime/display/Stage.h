// The top of the live display list. The host feeds it input and frames, and it routes them as events.
#pragma once

#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/InputEvents.h"

namespace runtime {

class Stage : public DisplayObjectContainer {
public:
    Stage(int width, int height);

    // In pixels.
    int stageWidth() const { return stageWidth_; }
    int stageHeight() const { return stageHeight_; }
    // Sends "resize" when the size differs.
    void resize(int width, int height);

    // The host paces its frames to this.
    double frameRate = 60;
    double contentsScaleFactor = 1;
    std::string quality = "high";

    // Key events go to the focused object, or to the stage when there is none.
    InteractiveObject* focus() const;
    void setFocus(InteractiveObject* object);

    // The interactive object that a pointer there would reach: the stage itself when it hits none.
    InteractiveObject* targetAt(Point point);
    Point pointer() const { return pointer_; }
    bool wantsHandCursor() const;

    // For the host. Positions are stage pixels; a listener's exception is reported as uncaught and goes no further.
    // Steps the playing clips, then sends "enterFrame" to every display object that listens, on the stage or off it.
    void advanceFrame();
    void pointerMove(double x, double y);
    // clickCount is 2 for the second press of a double click.
    void pointerDown(double x, double y, int clickCount = 1);
    void pointerUp(double x, double y);
    void pan(double offsetX, double offsetY);
    // False when a listener prevented the default; the text that the key then types is dropped.
    bool keyDown(int keyCode, int charCode = 0);
    bool keyUp(int keyCode, int charCode = 0);
    void textInput(const std::string& text);

private:
    Ref<InteractiveObject> hover(Point point);
    void showButtonState(InteractiveObject* object) const;
    void sendPointer(InteractiveObject* target, std::string_view type) const;
    bool sendKey(std::string_view type, int keyCode, int charCode);
    void focusNext();

    int stageWidth_;
    int stageHeight_;
    Point pointer_;
    Weak<InteractiveObject> hovered;
    Weak<InteractiveObject> pressed;
    Weak<InteractiveObject> focus_;
    bool buttonDown = false;
    bool secondClick = false;
    bool typingPrevented = false;
};

} // namespace runtime
