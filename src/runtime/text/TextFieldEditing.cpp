/*
 * Handles the caret, the selection and the player's typing. The selection runs between `anchor`,
 * where it began, and `caret`, which moves; when they are equal nothing is selected. Keys, typed
 * text and pointer either move these two through `setSelection` or change the text through
 * `replaceSelection`.
 */
#include "runtime/text/TextField.h"

#include "runtime/core/Strings.h"
#include "runtime/display/InputEvents.h"
#include "runtime/text/TextLayout.h"

#include <unicode/utf16.h>

#include <algorithm>

namespace runtime {

namespace {

constexpr uint32_t SELECTION_COLOR = 0x9CCBF2;
constexpr double CARET_WIDTH = 1.5;

// The last matching entry decides. "a-z^m" accepts "a" but refuses "m", since each "^" switches
// between accepting and refusing. A leading "^" starts from everything permitted, so "^" alone
// refuses nothing, while an empty rule permits nothing.
bool permits(std::u16string_view rule, char16_t unit) {
    bool permitted = rule.starts_with(u'^');
    bool including = true;
    for (size_t i = 0; i < rule.size(); ++i) {
        if (rule[i] == u'^') {
            including = !including;
            continue;
        }
        // A backslash makes the next character literal, so "^", "-" and the backslash itself can
        // be listed.
        if (rule[i] == u'\\' && i + 1 < rule.size())
            ++i;
        const char16_t first = rule[i];
        if (i + 2 < rule.size() && rule[i + 1] == u'-')
            i += 2;
        if (unit >= first && unit <= rule[i])
            permitted = including;
    }
    return permitted;
}

} // namespace

int TextField::selectionBeginIndex() const {
    return std::min(anchor, caret);
}

int TextField::selectionEndIndex() const {
    return std::max(anchor, caret);
}

void TextField::setSelection(int anchorIndex, int caretIndex) {
    anchor = std::clamp(anchorIndex, 0, length());
    caret = std::clamp(caretIndex, 0, length());
    contentChanged();
}

void TextField::focusChanged(bool focused) {
    hasFocus = focused;
    contentChanged();
}

void TextField::keyPressed(int keyCode) {
    if (type != TextFieldType::Input)
        return;
    const auto moveCaret = [this](int index) { setSelection(index, index); };
    const bool selecting = anchor != caret;
    switch (keyCode) {
    // With a selection, the arrow keys collapse it to its edge on that side instead of stepping.
    case keys::LEFT: return moveCaret(selecting ? selectionBeginIndex() : neighbourOfCaret(-1));
    case keys::RIGHT: return moveCaret(selecting ? selectionEndIndex() : neighbourOfCaret(1));
    case keys::HOME: return moveCaret(static_cast<int>(layout().lineOf(caret).begin));
    case keys::END: return moveCaret(static_cast<int>(layout().lineOf(caret).end));
    case keys::ENTER:
        if (multiline_)
            replaceSelection(u"\n");
        return;
    case keys::BACKSPACE:
    case keys::DELETE:
        // Selecting the neighbour first lets one path delete both cases. At the end of the text
        // the neighbour is the caret itself, so nothing changes and no event is sent.
        if (!selecting)
            anchor = neighbourOfCaret(keyCode == keys::BACKSPACE ? -1 : 1);
        if (anchor != caret)
            replaceSelection({});
        return;
    }
}

void TextField::textTyped(const std::string& text) {
    std::u16string typed = toUtf16(text);
    const std::u16string rule = toUtf16(restrict.value_or("^"));
    // Control characters are dropped whatever the rule says, so line breaks enter by the Enter key
    // alone.
    std::erase_if(typed, [&](char16_t unit) { return unit < u' ' || !permits(rule, unit); });
    if (type == TextFieldType::Input && !typed.empty())
        replaceSelection(typed);
}

void TextField::onPointer(MouseEvent& event) {
    const bool pressed = event.type == MouseEvent::MOUSE_DOWN;
    // A press places the caret even when `selectable` is off; dragging to select needs it on.
    if (type != TextFieldType::Input || !(pressed || (event.buttonDown && selectable)))
        return;
    const Point point = globalToLocal({event.stageX, event.stageY});
    const Point origin = textOrigin();
    const int index = static_cast<int>(layout().indexAt(point.x - origin.x, point.y - origin.y));
    setSelection(pressed ? index : anchor, index);
}

int TextField::neighbourOfCaret(int direction) const {
    const int index = std::clamp(caret + direction, 0, length());
    // Stepping onto the second half of a surrogate pair goes one unit further, so the caret never
    // splits a character: from 1, with a pair at 1 and 2, it moves to 3.
    const bool insidePair = index > 0 && index < length() && U16_IS_TRAIL(content.units()[index]);
    return insidePair ? index + direction : index;
}

void TextField::replaceSelection(std::u16string_view text) {
    const int begin = selectionBeginIndex();
    content.replace(begin, selectionEndIndex(), text, defaultFormat);
    // Both indexes are set before `textChanged`, which limits them to the new length. The event
    // comes last, so listeners see the finished state.
    anchor = caret = begin + static_cast<int>(text.size());
    textChanged();
    dispatchEvent(Event::CHANGE);
}

void TextField::drawSelection(cairo_t* cairo) const {
    const TextLayout& lines = layout();
    // Coordinates are the layout's own, as `drawContent` has already moved the origin. One
    // rectangle per unit lets a selection span several lines.
    for (int i = selectionBeginIndex(); i < selectionEndIndex(); ++i)
        cairo_rectangle(cairo, lines.xOf(i), lines.lineOf(i).top, lines.advanceOf(i), lines.lineOf(i).height);
    setSourceColor(cairo, SELECTION_COLOR);
    cairo_fill(cairo);

    cairo_rectangle(cairo, lines.xOf(caret), lines.lineOf(caret).top, CARET_WIDTH, lines.lineOf(caret).height);
    setSourceColor(cairo, textColor());
    cairo_fill(cairo);
}

} // namespace runtime
