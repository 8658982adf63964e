// Kinetic scrolling of any element along one axis: dragging, coasting, springing back and snapping.
#pragma once

#include "game_lib/Prelude.h"

namespace quelmar {
class QuelElement;
}

namespace game_lib {

struct TouchScrollOptions {
    // Where presses start a drag; none means the scrolled element itself.
    Weak<QuelElement> touchSource{};
    // Called whenever the content has moved.
    Callback<> onUpdate{};
    bool horizontal = false;
    std::vector<double> snapPoints{};
    // The points repeat, with the smallest as their period.
    bool snapCanLoop = true;
    // Called when the content has come to rest.
    Callback<> onScrollComplete{};
};

// The position is the element's x or y: 0 at the start, and negative towards the end. An element that has no touch
// scrolling ignores every operation but the first.
class TouchScroll {
public:
    TouchScroll() = delete;

    static void setTouchScroll(QuelElement* element, double windowLength, double contentLength,
                               TouchScrollOptions options = {});
    static void clearTouchScroll(QuelElement* element);
    static void setContentHeight(QuelElement* element, double contentLength);
    static void setContentPosition(QuelElement* element, double position);
    static void AutoScrollContentTo(QuelElement* element, double position, double seconds = 1, bool ease = true,
                                    Completion<> onComplete = {});
    static void StopAutoScroll(QuelElement* element);
    // Presses and drags are ignored while paused; movement that is under way goes on.
    static void pauseTouchScroll(QuelElement* element);
    static void resumeTouchScroll(QuelElement* element);
    static void enableBoundCheck(QuelElement* element, bool on);
    static void setUpdateFunction(QuelElement* element, Callback<> onUpdate);
};

} // namespace game_lib
