// The one-line input field of the debug widgets. It reports the enter, tab, up and down keys as SimpleEvents.
#pragma once

#include "runtime/display/InputEvents.h"
#include "runtime/display/Sprite.h"
#include "runtime/text/TextField.h"
#include "zqf/ui/SimpleStyle.h"

namespace runtime {
class Shape;
}

namespace zqf {

class SimpleTextField : public Sprite {
public:
    SimpleTextField(int width, int height, const Value& style = "textfield");

    void draw();
    void clear() { setInput(""); }
    std::string getInput() const { return Text->text(); }
    int getInputLength() const { return Text->length(); }
    void setInput(std::string_view text) { Text->setText(text); }
    void setCaretIndex(int index) { Text->setSelection(index, index); }
    void setTextColor(std::uint32_t color);

    const Ref<TextField> Text;
    bool Active = true;
    // The characters whose key events go on to the parents. All others end here.
    std::vector<int> EventPassthroughCodes;

private:
    void applyFormat(const TextFormat& format);
    void onFocus() { HasFocus = true; }
    void onFocusLost() { HasFocus = false; }
    void onKeyDown(KeyboardEvent& event);

    SimpleStyle style;
    Ref<Shape> border;
    int boxWidth;
    int boxHeight;
    bool HasFocus = false;
};

} // namespace zqf
