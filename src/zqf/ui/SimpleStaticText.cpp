/*
 * Lays out and formats a text field from a style, using a fixed box or one that follows the text.
 */
#include "zqf/ui/SimpleStaticText.h"

namespace zqf {

SimpleStaticText::SimpleStaticText(std::string_view text, int width, int height, const Value& style)
    : style(style), fixedWidth(width), fixedHeight(height) {
    setText(text);
    draw();
}

void SimpleStaticText::draw() {
    TextFormat format = style.textFormat();
    const bool wraps = style.get("multiline").toBool();
    setMultiline(wraps);
    setWordWrap(wraps);
    setEmbedFonts(style.get("embed").toBool());

    if (fixedWidth == 0) {
        // The box hugs the text here, so the style's alignment is replaced by left.
        format.align = TextAlign::Left;
        setAutoSize(TextFieldAutoSize::Left);
    } else {
        // Wrapped text with a fixed width but no height grows downwards. Otherwise the box keeps
        // its size.
        setAutoSize(fixedHeight == 0 && wraps ? TextFieldAutoSize::Left : TextFieldAutoSize::None);
        setWidth(fixedWidth);
        if (fixedHeight != 0)
            setHeight(fixedHeight);
    }

    setDefaultTextFormat(format);
    setTextFormat(format);
    selectable = false;
    setAlpha(style.get("alpha", 1).toNumber());
}

} // namespace zqf
