/*
 * Wraps an input text field in a styled box and filters its key presses. Focus events from the
 * inner field bubble up and set HasFocus, which onKeyDown checks before it translates a key or
 * stops it.
 */
#include "zqf/ui/SimpleTextField.h"

#include "runtime/display/Shape.h"
#include "zqf/ui/SimpleEvent.h"

#include <algorithm>

namespace zqf {

namespace {

constexpr std::pair<int, const char*> KEY_EVENTS[] = {
    {keys::ENTER, SimpleEvent::ENTER},
    {keys::TAB, SimpleEvent::TAB},
    {keys::UP, SimpleEvent::UP},
    {keys::DOWN, SimpleEvent::DOWN},
};

} // namespace

SimpleTextField::SimpleTextField(int width, int height, const Value& style)
    : Text(make<TextField>()), style(style), border(make<Shape>()), boxWidth(width), boxHeight(height) {
    Text->type = TextFieldType::Input;
    Text->tabEnabled = false;
    Text->setBoxSize(width, height);
    addChild(Text);
    // Added after the text, so the border is drawn over it.
    addChild(border);
    addEventListener(FocusEvent::FOCUS_IN, method(this, &SimpleTextField::onFocus));
    addEventListener(FocusEvent::FOCUS_OUT, method(this, &SimpleTextField::onFocusLost));
    addEventListener(KeyboardEvent::KEY_DOWN, method(this, &SimpleTextField::onKeyDown));
    draw();
}

void SimpleTextField::draw() {
    graphics.clear();
    style.drawBackground(graphics, boxWidth, boxHeight, 0xA0A0FF);
    border->graphics.clear();
    style.drawBorder(border->graphics, boxWidth, boxHeight);

    const SimpleStyle textStyle(style.get("textstyle", "text"));
    // Applies the whole style format again, so a colour from setTextColor lasts only until the
    // next draw.
    applyFormat(textStyle.textFormat());
    Text->setAlpha(textStyle.get("alpha", 1).toNumber());
}

void SimpleTextField::setTextColor(std::uint32_t color) {
    applyFormat({.color = color});
}

void SimpleTextField::applyFormat(const TextFormat& format) {
    Text->setDefaultTextFormat(format);
    Text->setTextFormat(format);
}

void SimpleTextField::onKeyDown(KeyboardEvent& event) {
    // An inactive or unfocused field leaves the event alone. A passthrough character also returns
    // here, so it sends no SimpleEvent. It is matched by character code, while the table above is
    // matched by key code.
    if (!Active || !HasFocus || std::ranges::count(EventPassthroughCodes, event.charCode) > 0)
        return;
    for (const auto& [keyCode, type] : KEY_EVENTS)
        if (event.keyCode == keyCode)
            dispatchEvent(SimpleEvent(type));
    event.stopPropagation();
}

} // namespace zqf
