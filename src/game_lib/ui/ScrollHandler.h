// The physics behind TouchScroll, for one element. Speeds are in points per displayed frame.
#pragma once

#include "game_lib/ui/TouchScroll.h"

namespace runtime {
class MouseEvent;
class Stage;
} // namespace runtime

namespace zqf {
class GenericEaser;
}

namespace game_lib {

class ScrollHandler : public Object {
public:
    ScrollHandler(QuelElement* element, int windowLength, int contentLength, TouchScrollOptions options);

    void setContentHeight(int contentLength);
    void setPos(double position);
    // One that is still running ends first, as if it had been stopped.
    void autoScrollTo(double target, double seconds, bool ease, Completion<> onComplete);
    void stopAutoScroll();
    void setPaused(bool paused) { Paused = paused; }
    void setBoundCheck(bool on) { BoundCheck = on; }
    void setUpdateFunction(Callback<> onUpdate) { options.onUpdate = std::move(onUpdate); }
    void cleanup();

private:
    double scrollObjPos() const;
    void setScrollObjPos(double position);
    double pointerPosition() const;
    double lowerBound() const { return std::min(WindowHeight - ContentHeight, 0); }
    double withinRange(double position, double slack = 0) const;
    void updateScroll(double distance);

    void onMouseDown();
    void onMouseMove(MouseEvent& event);
    void onMouseUp();
    void onFrame();
    // These two return whether the content has come to rest.
    bool coast();
    bool settle();
    void setSnapPoint(bool animated);
    double getSnapPointClosestTo(double target) const;
    void onAutoScrollEnd();

    Weak<QuelElement> ScrollObj;
    Weak<Stage> EventStage;
    // With the snap points in descending order.
    TouchScrollOptions options;
    int WindowHeight;
    int ContentHeight;
    double Drag;

    int LastPos = 0;
    int MouseDownPos = 0;
    int LastFramePos = 0;
    double Velocity = 0;
    double SnapDestination = 0;
    // Between a press and the start of its drag.
    bool TriggerMouseDown = false;
    bool Dragging = false;
    // A snap is wanted once the content has slowed down; and it is under way.
    bool TriggerSnap = false;
    bool ShouldSnap = false;
    bool BoundCheck = true;
    bool Paused = false;
    Ref<GenericEaser> AutoScrollAnim;
    Completion<> onAutoScrollDone;
};

} // namespace game_lib
