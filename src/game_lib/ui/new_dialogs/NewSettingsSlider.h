// A knob that is dragged along a bar, for a value from 0 to 1.
#pragma once

#include "game_lib/Prelude.h"
#include "quelmar/QuelElementContainer.h"

namespace runtime {
class Stage;
}

namespace game_lib {

class NewSettingsSlider : public QuelElementContainer {
public:
    enum Direction { HORIZONTAL, VERTICAL };

    // Bar and knob are instances of the template with their origins at their top left, and keep their places in it.
    NewSettingsSlider(std::string_view templateName, std::string_view barName, std::string_view knobName,
                      Direction direction = HORIZONTAL, std::optional<Rectangle> touchArea = {});

    // Called when the finger lifts.
    Callback<double> onChanged;

    double value() const { return _value; }
    void setValue(double value);
    void cleanup();

private:
    void onMouseDown(MouseEvent& event);
    void onMouseMove(MouseEvent& event);
    void onMouseUp();
    void moveKnobTo(Point point);
    void endDrag();

    Ref<QuelImage> _bar;
    Ref<QuelImage> _button;
    // Where the knob's middle can go.
    Rectangle _touchArea;
    Direction direction;
    double _value = 0;
    // Set during a drag.
    Weak<Stage> _touchStage;
};

} // namespace game_lib
