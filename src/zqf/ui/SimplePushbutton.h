// A styled push button of the debug widgets, which can repeat while it is held.
#pragma once

#include "runtime/display/SimpleButton.h"
#include "zqf/ui/SimpleStyle.h"

namespace zqf {

class AutoRepeat;

class SimplePushbutton : public SimpleButton {
public:
    // The longest press, in milliseconds, that also sends SimpleEvent::CLICK_INSTANT.
    static inline int InstantClickTime = 500;

    // A width or height of 0 comes from the style, or else from the label.
    SimplePushbutton(int width, int height, std::string label = {}, const Value& style = "button");

    void setLabel(std::string text);
    void setClickListener(Callback<> listener) { clickListener = std::move(listener); }
    void draw();

    bool SendRepeatEvents = false;

private:
    Ref<DisplayObject> drawPicture(const SimpleStyle& look);
    Ref<DisplayObject> drawLabel(const SimpleStyle& look);
    void onMouseDown(Event& event);
    void onClick(Event& event);

    SimpleStyle style;
    std::string label;
    int boxWidth;
    int boxHeight;
    std::optional<std::int64_t> LastMouseDownTime;
    Ref<AutoRepeat> RepeatTimer;
    Callback<> clickListener;
};

} // namespace zqf
