// Shows one of three objects as the pointer hovers and presses; a fourth gives the area that reacts.
#pragma once

#include "runtime/display/InteractiveObject.h"

#include <array>

namespace runtime {

class SimpleButton : public InteractiveObject {
public:
    SimpleButton(DisplayObject* up, DisplayObject* over, DisplayObject* down, DisplayObject* hit);
    ~SimpleButton() override;

    // A disabled button stays up; mouseEnabled decides whether it gets events.
    bool enabled = true;

    void setStates(DisplayObject* up, DisplayObject* over, DisplayObject* down, DisplayObject* hitArea);
    DisplayObject* upState() const { return states[Up].get(); }
    DisplayObject* overState() const { return states[Over].get(); }
    DisplayObject* downState() const { return states[Down].get(); }
    DisplayObject* hitTestState() const { return hit.get(); }

    std::span<const Ref<DisplayObject>> shownChildren() const override;

private:
    friend class Stage;
    enum State { Up, Over, Down };

    void show(State next);
    void releaseStates();

    std::array<Ref<DisplayObject>, 3> states;
    Ref<DisplayObject> hit;
    State state = Up;
};

} // namespace runtime
