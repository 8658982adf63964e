// A styled label of the debug widgets.
#pragma once

#include "runtime/text/TextField.h"
#include "zqf/ui/SimpleStyle.h"

namespace zqf {

class SimpleStaticText : public TextField {
public:
    // A width or height of 0 follows the text.
    explicit SimpleStaticText(std::string_view text, int width = 0, int height = 0, const Value& style = "text");

    void draw();

private:
    SimpleStyle style;
    int fixedWidth;
    int fixedHeight;
};

} // namespace zqf
