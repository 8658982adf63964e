/*
 * Holds a field's text, formats and box, and derives every metric from a layout built on demand.
 * Setters that affect the layout end in `layoutChanged`, which drops the cached one, refits an
 * auto-sized box at once and reports the change. New text goes through `textChanged` first, so
 * that caret and selection fit it. Drawing, scrolling and measuring then all read the same cached
 * layout.
 */
#include "runtime/text/TextField.h"

#include "runtime/core/Numbers.h"
#include "runtime/core/Strings.h"
#include "runtime/display/InputEvents.h"
#include "runtime/text/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace runtime {

namespace {

// Keeps rounding residue from counting as overflow: an excess of 1e-9 would otherwise be rounded
// up to a whole unit of scroll.
constexpr double FIT_TOLERANCE = 1e-6;

/// Every kind of line ending becomes one line feed.
std::u16string normalised(std::string_view text) {
    std::u16string result;
    char16_t previous = 0;
    for (const char16_t unit : toUtf16(text)) {
        // `previous` holds the raw unit, so "\r\n" gives one line feed and "\n\r" gives two.
        if (unit != u'\n' || previous != u'\r')
            result += unit == u'\r' ? u'\n' : unit;
        previous = unit;
    }
    return result;
}

// Converts a size in the parent's units to the field's own: 200 at scale 2 or -2 gives 100. At
// scale 0 the length is taken as it is.
double unscaled(double length, double scale) {
    return scale == 0 ? length : length / std::abs(scale);
}

} // namespace

TextField::TextField() {
    addEventListener(MouseEvent::MOUSE_DOWN, method(this, &TextField::onPointer));
    addEventListener(MouseEvent::MOUSE_MOVE, method(this, &TextField::onPointer));
}

TextField::~TextField() = default;

std::string TextField::text() const {
    return toUtf8(content.units());
}

void TextField::setText(std::string_view text) {
    content = {};
    content.append(normalised(text), defaultFormat);
    textChanged();
}

void TextField::appendText(std::string_view text) {
    // The index past the end picks the last character's format. It is passed as a copy, so
    // `append` holds no reference into the runs it changes.
    content.append(normalised(text), content.empty() ? defaultFormat : TextFormat(content.formatAt(content.size())));
    textChanged();
}

void TextField::setHtmlText(std::string_view html) {
    content = StyledText::fromHtml(toUtf8(normalised(html)), defaultFormat);
    textChanged();
}

int TextField::length() const {
    return static_cast<int>(content.size());
}

void TextField::setDefaultTextFormat(const TextFormat& format) {
    defaultFormat.apply(format);
    // Existing characters keep their formats, but an empty field is laid out with the default
    // format and must be measured again.
    if (content.empty())
        layoutChanged();
}

// With `begin` 3 and no `end` the range is 3-4; with both absent it is the whole text, which may
// be empty. Asking for the single character at `length()` throws.
std::pair<size_t, size_t> TextField::formatRange(int begin, int end) const {
    if (end < 0)
        end = begin < 0 ? length() : begin + 1;
    begin = std::max(begin, 0);
    if (begin > end || end > length())
        throw std::out_of_range("text range " + std::to_string(begin) + "-" + std::to_string(end) +
                                " is outside the text of " + name());
    return {begin, end};
}

TextFormat TextField::getTextFormat(int begin, int end) const {
    if (content.empty())
        return defaultFormat;
    const auto [from, to] = formatRange(begin, end);
    return content.commonFormat(from, to);
}

void TextField::setTextFormat(const TextFormat& format, int begin, int end) {
    const auto [from, to] = formatRange(begin, end);
    content.applyFormat(from, to, format);
    layoutChanged();
}

uint32_t TextField::textColor() const {
    // Relies on every run and the default format having a colour set.
    return *(content.empty() ? defaultFormat : content.formatAt(0)).color;
}

void TextField::setTextColor(uint32_t color) {
    defaultFormat.color = color;
    setTextFormat({.color = color});
}

void TextField::setWidth(double width) {
    setBoxSize(unscaled(width, scaleX()), boxHeight);
}

void TextField::setHeight(double height) {
    setBoxSize(boxWidth, unscaled(height, scaleY()));
}

// A width or height that is not finite leaves that side as it was; negative ones become 0.
void TextField::setBoxSize(double width, double height) {
    if (std::isfinite(width))
        boxWidth = std::max(0.0, width);
    if (std::isfinite(height))
        boxHeight = std::max(0.0, height);
    layoutChanged();
}

void TextField::setMultiline(bool multiline) {
    multiline_ = multiline;
}

void TextField::setWordWrap(bool wordWrap) {
    setLayoutFlag(wordWrap_, wordWrap);
}

void TextField::setAutoSize(TextFieldAutoSize autoSize) {
    autoSize_ = autoSize;
    layoutChanged();
}

void TextField::setEmbedFonts(bool embedFonts) {
    setLayoutFlag(embedFonts_, embedFonts);
}

void TextField::setDisplayAsPassword(bool masked) {
    setLayoutFlag(displayAsPassword_, masked);
}

void TextField::setBorder(bool border) {
    border_ = border;
    contentChanged();
}

void TextField::setBorderColor(uint32_t color) {
    borderColor_ = color;
    contentChanged();
}

void TextField::holdLineHeight() {
    // A box 20 high holds at most 16. The cached layout stays, so the value takes effect at the
    // next rebuild, such as a format change, and `textChanged` clears it.
    if (numLines() == 1)
        heldLineHeight = std::min(textHeight(), boxHeight - 2 * GUTTER);
}

double TextField::textWidth() const {
    return layout().textWidth();
}

double TextField::textHeight() const {
    return content.empty() ? 0 : layout().lines().back().bottom();
}

int TextField::numLines() const {
    return static_cast<int>(layout().lines().size());
}

int TextField::maxScrollH() const {
    return std::max(0, toInt(std::ceil(layout().neededWidth() + 2 * GUTTER - boxWidth - FIT_TOLERANCE)));
}

int TextField::scrollV() const {
    return firstLine == 1 ? 1 : std::min(firstLine, maxScrollV());
}

void TextField::setScrollV(int line) {
    const int before = scrollV();
    firstLine = std::clamp(line, 1, maxScrollV());
    if (firstLine == before)
        return;
    contentChanged();
    dispatchEvent(SCROLL);
}

int TextField::maxScrollV() const {
    const auto& lines = layout().lines();
    const double highestTop = lines.back().bottom() + 2 * GUTTER - boxHeight - FIT_TOLERANCE;
    const auto first = std::ranges::lower_bound(lines, highestTop, {}, &TextLayout::Line::top);
    return std::min(static_cast<int>(first - lines.begin()) + 1, numLines());
}

std::optional<Rectangle> TextField::getCharBoundaries(int index) const {
    if (index < 0 || index >= length() || content.units()[index] == u'\n')
        return std::nullopt;
    const TextLayout::Line& line = layout().lineOf(index);
    return Rectangle{GUTTER + layout().xOf(index), GUTTER + line.top, layout().advanceOf(index), line.height};
}

void TextField::drawContent(cairo_t* cairo) const {
    if (DrawnFieldObserver)
        DrawnFieldObserver(*this);
    cairo_save(cairo);
    cairo_new_path(cairo);
    if (border_) {
        // The half-unit inset keeps the stroke, 1 wide and centred on its path, inside the box and
        // so inside its bounds.
        cairo_rectangle(cairo, 0.5, 0.5, boxWidth - 1, boxHeight - 1);
        cairo_set_line_width(cairo, 1);
        setSourceColor(cairo, borderColor_);
        cairo_stroke(cairo);
    }
    cairo_rectangle(cairo, 0, 0, boxWidth, boxHeight);
    cairo_clip(cairo);
    const Point origin = textOrigin();
    cairo_translate(cairo, origin.x, origin.y);
    // The selection goes beneath the letters, so it must be drawn first.
    if (hasFocus)
        drawSelection(cairo);
    layout().draw(cairo, scrollV() - 1, boxHeight - GUTTER - origin.y);
    cairo_restore(cairo);
}

const TextLayout& TextField::layout() const {
    if (!cachedLayout) {
        TextLayout::Options options{.wrap = wordWrap_,
                                    .embeddedOnly = embedFonts_,
                                    .masked = displayAsPassword_,
                                    .minLineHeight = heldLineHeight};
        // An auto-sized field without wrapping gets no width, since its box follows the text. This
        // also keeps the cached layout valid when `fitBoxToText` changes `boxWidth`.
        if (wordWrap_ || autoSize_ == TextFieldAutoSize::None)
            options.width = boxWidth - 2 * GUTTER;
        cachedLayout = std::make_unique<TextLayout>(content, defaultFormat, options);
    }
    return *cachedLayout;
}

void TextField::setLayoutFlag(bool& flag, bool value) {
    if (std::exchange(flag, value) != value)
        layoutChanged();
}

void TextField::textChanged() {
    // Must precede `layoutChanged`, which may rebuild the layout at once with this value.
    heldLineHeight = 0;
    anchor = std::min(anchor, length());
    caret = std::min(caret, length());
    if (content.empty())
        firstLine = 1;
    layoutChanged();
}

void TextField::layoutChanged() {
    cachedLayout.reset();
    if (autoSize_ != TextFieldAutoSize::None)
        fitBoxToText();
    contentChanged();
}

void TextField::fitBoxToText() {
    boxHeight = textHeight() + 2 * GUTTER;
    if (wordWrap_)
        return;
    const double width = layout().neededWidth() + 2 * GUTTER;
    // Positive when the box shrinks. From 100 to 60 frees 40: Right moves by 40 and Center by 20,
    // keeping the right edge or the middle in place.
    const double freed = std::exchange(boxWidth, width) - width;
    if (autoSize_ == TextFieldAutoSize::Left)
        return;
    const double shift = autoSize_ == TextFieldAutoSize::Center ? freed / 2 : freed;
    // The shift is in the field's own units; the matrix turns it into the parent's, also when
    // scaled or rotated.
    setPosition(x() + shift * matrix().a, y() + shift * matrix().b);
}

Point TextField::textOrigin() const {
    // While the player types, the line slides so that the caret stays in the box.
    const double slide = hasFocus ? std::max(0.0, layout().xOf(caret) + 2 * GUTTER - boxWidth) : 0;
    return {GUTTER - slide, GUTTER - layout().lines()[scrollV() - 1].top};
}

} // namespace runtime
