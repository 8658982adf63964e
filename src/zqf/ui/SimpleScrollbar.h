// The vertical scrollbar of the debug widgets: two arrows, a thumb, and a track that pages.
#pragma once

#include "runtime/display/InputEvents.h"
#include "runtime/display/Sprite.h"
#include "zqf/ui/SimpleStyle.h"

namespace zqf {

class AutoRepeat;
class SimplePushbutton;

class SimpleScrollbar : public Sprite {
public:
    // A drag that strays this far to the side snaps back.
    static inline int DragMargin = 80;

    explicit SimpleScrollbar(int length, const Value& style = "scrollbar");

    void draw();
    void setLength(int newLength);
    int barWidth() const { return barWidth_; }
    // Ignored when the minimum is above the present maximum. Leaves the position alone.
    void setRange(double min, double max);
    double getPos() const { return position; }
    // Sends SimpleEvent::SCROLLED, changed or not.
    void setPos(double newPosition);

    double ArrowIncrement = 1;
    double PageIncrement = 10;

private:
    struct Drag {
        int startPosition;
        int startY;
    };

    Ref<SimplePushbutton> addPart(const char* styleKey, int width);
    Ref<SimplePushbutton> addArrow(const char* styleKey, int direction);
    void placeThumb();
    void page();
    void onBarClick(Event& event);
    void onThumbHold(MouseEvent& event);
    void onMouseMove(MouseEvent& event);
    void onMouseUp(Event& event);
    void letGo();
    void setCapture(bool on);

    SimpleStyle style;
    Ref<SimplePushbutton> thumb;
    Ref<AutoRepeat> paging;
    Weak<Stage> captor;
    std::optional<Drag> drag;
    double minRange = 0;
    double maxRange = 99;
    double position = 0;
    int length;
    int barWidth_ = 0;
    int trackStart = 0;
    int trackLength = 0;
};

} // namespace zqf
