/*
 * Holds the default stylesheet and answers style lookups for the widgets. A SimpleStyle resolves
 * its source through getStylesheet once, when it is made, and then reads keys from that Dict. The
 * sheet is shared by all styles and is built on the first call to getStylesheet. The drawing
 * helpers read their colours and line widths through the same lookup, so a prefixed variant
 * changes them without code of its own.
 */
#include "zqf/ui/SimpleStyle.h"

#include "runtime/display/Graphics.h"
#include "zqf/console/Console.h"

namespace zqf {

namespace {

struct Box {
    std::uint32_t color;
    std::uint32_t borderColor;
    int borderWidth;
    double borderAlpha;
};

Ref<Dict> stylesheet;

// Writes the five keys that drawBackground and drawBorder read. The prefix is joined directly to
// the key, so "hover" gives "hoverbgcolor", the form in which get looks it up.
void setBox(const Value& style, const std::string& prefix, const Box& box) {
    style.set(prefix + "bgcolor", box.color);
    style.set(prefix + "bgalpha", 1);
    style.set(prefix + "bordercolor", box.borderColor);
    style.set(prefix + "borderwidth", box.borderWidth);
    style.set(prefix + "borderalpha", box.borderAlpha);
}

Value textStyle(int size, const char* align, bool multiline) {
    const Value style =
        Value::record({{"font", "Arial"}, {"size", size}, {"color", 0xFFFFFF}, {"alpha", 1}, {"align", align}});
    if (multiline)
        style.set("multiline", true);
    return style;
}

// Stores only the name of the text style, which the widget looks up in the sheet when it draws.
Value textBoxStyle(const char* textStyleName) {
    const Value style = Value::record({{"textstyle", textStyleName}});
    setBox(style, "", {0xDDDDDD, 0x000000, 2, 1});
    return style;
}

Value buttonStyle() {
    const Value style =
        Value::record({{"labelstyle", "buttontext"}, {"paddinghorizontal", 10}, {"paddingvertical", 4}});
    for (const char* offset : {"labeloffsetx", "labeloffsety", "textoffsetx", "textoffsety"})
        style.set(offset, 0);
    setBox(style, "", {0xA0A0FF, 0xFFFFFF, 2, 1});
    setBox(style, "hover", {0xC0C0FF, 0xFFFF00, 4, 0.5});
    setBox(style, "down", {0x7070FF, 0xFFFFFF, 2, 1});
    return style;
}

// The two arrows and the thumb use the same part record. It has no width, since the scrollbar
// supplies its own.
Value scrollbarStyle() {
    const Value part = Value::record({{"height", 16}});
    setBox(part, "", {0xEEEEEE, 0x000000, 2, 1});
    setBox(part, "hover", {0xAAAAAA, 0x000000, 4, 0.5});
    setBox(part, "down", {0x888888, 0x000000, 2, 1});
    return Value::record({{"width", 16},
                          {"bgcolor", 0xAAAAAA},
                          {"bgalpha", 1},
                          {"uparrow", part},
                          {"downarrow", part},
                          {"vthumb", part}});
}

} // namespace

void SimpleStyle::init() {
    stylesheet = Dict::fromObject(Value::record({
        {"text", textStyle(12, "left", false)},
        {"buttontext", textStyle(12, "center", false)},
        {"bodytext", textStyle(12, "left", true)},
        {"mobilebodytext", textStyle(20, "left", true)},
        {"log", textBoxStyle("bodytext")},
        {"mobilelog", textBoxStyle("mobilebodytext")},
        {"textfield", textBoxStyle("text")},
        {"button", buttonStyle()},
        {"scrollbar", scrollbarStyle()},
    }));
}

Ref<Dict> SimpleStyle::getStylesheet(const Value& source) {
    if (!stylesheet)
        init();
    // Handled before the lookup, so that a nil source gives a Dict without an error in the
    // console.
    if (source.isNil() || source.isRecord())
        return Dict::fromObject(source);
    const Ref<Dict> style = Dict::from(source.isString() ? stylesheet->getProp(source.toString()) : source);
    if (!style)
        Console::error("Couldn't find stylesheet: " + source.toString());
    return style;
}

SimpleStyle SimpleStyle::withPrefix(std::string keyPrefix) const {
    SimpleStyle variant = *this;
    // Replaces any earlier prefix instead of adding to it.
    variant.prefix = std::move(keyPrefix);
    return variant;
}

// Tries the prefixed key, then the plain key, then the fallback. For a button with the prefix
// "hover", "bgcolor" is found as "hoverbgcolor", while "labelstyle" has no hover form and gives
// the plain "buttontext". Without a Dict the fallback is returned directly.
Value SimpleStyle::get(const std::string& key, const Value& fallback) const {
    return dict ? dict->get(prefix + key, dict->get(key, fallback)) : fallback;
}

TextFormat SimpleStyle::textFormat() const {
    return {.font = get("font", "Arial").toString(),
            .size = getInt("size", 12),
            .color = get("color", 0xFFFFFF).toUint(),
            .align = parseTextAlign(get("align", "left").toString())};
}

void SimpleStyle::drawBackground(Graphics& graphics, int width, int height, std::uint32_t defaultColor,
                                 double defaultAlpha) const {
    graphics.beginFill(get("bgcolor", defaultColor).toUint(), get("bgalpha", defaultAlpha).toNumber());
    graphics.drawRect(0, 0, width, height);
    graphics.endFill();
}

void SimpleStyle::drawBorder(Graphics& graphics, int width, int height) const {
    const double line = get("borderwidth", 2).toNumber();
    // Written as a negation so that NaN, which fails every comparison, draws no border either.
    if (!(line > 0))
        return;
    graphics.lineStyle(line, get("bordercolor", 0xFFFFFF).toUint(), get("borderalpha", 1).toNumber());
    // A line is centred on its path, so the path is inset by half the line to keep the border
    // inside the box. With a 100 by 30 box and a line of 4, the rectangle starts at 2, 2 and
    // measures 96 by 26.
    graphics.drawRect(line / 2, line / 2, width - line, height - line);
    graphics.noLine();
}

} // namespace zqf
