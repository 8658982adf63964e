// A scrolling log of coloured lines. It follows new lines unless its thumb is being held.
#pragma once

#include "runtime/display/Sprite.h"
#include "zqf/ui/SimpleStyle.h"

namespace zqf {

class SimpleScrollbar;
class SimpleStaticText;

class SimpleLog : public Sprite {
public:
    static constexpr std::uint32_t STYLE_COLOR = 0xFFFFFFFF;

    SimpleLog(int width, int height, const Value& style = "log");

    void draw();
    void setDims(int width, int height);
    void addItem(std::string_view line, std::uint32_t color = STYLE_COLOR);
    void clear();
    std::string getText() const;
    std::string getSelected() const;

private:
    void addScrollbar();
    void syncScrollbar();

    SimpleStyle style;
    Ref<SimpleStaticText> text;
    Ref<SimpleScrollbar> VScrollBar;
    int boxWidth;
    int boxHeight;
    bool pinned = false;
};

} // namespace zqf
