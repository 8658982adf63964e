/*
 * Shows lines of text beside a scrollbar and keeps the two in step: the text's scroll event moves
 * the bar, and the bar's event scrolls the text. A new line is scrolled into view unless the bar
 * is in use.
 */
#include "zqf/ui/SimpleLog.h"

#include "zqf/ui/SimpleEvent.h"
#include "zqf/ui/SimpleScrollbar.h"
#include "zqf/ui/SimpleStaticText.h"

namespace zqf {

SimpleLog::SimpleLog(int width, int height, const Value& styleSource)
    : style(styleSource), text(make<SimpleStaticText>("", width, height, style.get("textstyle", "bodytext"))),
      boxWidth(width), boxHeight(height) {
    text->setMultiline(true);
    text->setWordWrap(true);
    text->selectable = true;
    text->addEventListener(TextField::SCROLL, method(this, &SimpleLog::syncScrollbar));
    draw();
}

// Puts the same text field back, with its contents, but makes a new scrollbar for the current
// height.
void SimpleLog::draw() {
    graphics.clear();
    style.drawBackground(graphics, boxWidth, boxHeight, 0xB0B0B0);
    style.drawBorder(graphics, boxWidth, boxHeight);
    removeChildren();
    addChild(text);
    addScrollbar();
    // The bar's left edge is the text's width: a box of 300 with a bar of 16 leaves 284. So the
    // bar must be placed first.
    text->setBoxSize(VScrollBar->x(), boxHeight);
    syncScrollbar();
}

void SimpleLog::setDims(int width, int height) {
    boxWidth = width;
    boxHeight = height;
    draw();
}

void SimpleLog::addItem(std::string_view line, std::uint32_t color) {
    // Taken before the append, so that only the new line gets the color: after 10 characters, "ab"
    // and its line break cover 10 to 13.
    const int start = text->length();
    text->appendText(std::string(line) + "\n");
    text->setTextFormat({.color = color == STYLE_COLOR ? text->defaultTextFormat().color : color}, start,
                        text->length());
    if (!pinned)
        text->setScrollV(text->maxScrollV());
}

void SimpleLog::clear() {
    text->setText("");
    text->setScrollV(1);
    syncScrollbar();
}

std::string SimpleLog::getText() const {
    return text->text();
}

std::string SimpleLog::getSelected() const {
    // The selection's indices don't count bytes, so substr on the string would not do.
    return utf16Substring(getText(), text->selectionBeginIndex(), text->selectionEndIndex());
}

void SimpleLog::addScrollbar() {
    VScrollBar = make<SimpleScrollbar>(boxHeight, style.get("scrollbar", "scrollbar"));
    VScrollBar->setX(boxWidth - VScrollBar->barWidth());
    VScrollBar->addEventListener(SimpleEvent::SCROLLED,
                                 closure(this, [this] { text->setScrollV(toInt(VScrollBar->getPos())); }));
    VScrollBar->addEventListener(SimpleEvent::SCROLLING, closure(this, [this] { pinned = true; }));
    VScrollBar->addEventListener(SimpleEvent::DONESCROLLING, closure(this, [this] { pinned = false; }));
    addChild(VScrollBar);
}

void SimpleLog::syncScrollbar() {
    // Scroll positions start at 1, so a text that fits has the range 1 to 1.
    VScrollBar->setRange(1, text->maxScrollV());
    VScrollBar->setPos(text->scrollV());
}

} // namespace zqf
