// A style of the debug widgets. A key that it lacks is looked up in the style that contains it.
#pragma once

#include "runtime/text/TextFormat.h"
#include "zqf/Dict.h"

namespace runtime {
class Graphics;
}

namespace zqf {

class SimpleStyle {
public:
    // Rebuilds the sheet.
    static void init();
    // Takes a dotted name in the sheet, a Dict, or a record. Anything else but nil is logged and gives null.
    static Ref<Dict> getStylesheet(const Value& source);

    // A source that gives no style leaves every key at its default.
    explicit SimpleStyle(const Value& source) : dict(getStylesheet(source)) {}

    // The same style, preferring the keys with a prefix such as "hover".
    SimpleStyle withPrefix(std::string keyPrefix) const;
    Value get(const std::string& key, const Value& fallback = {}) const;
    int getInt(const std::string& key, int fallback) const { return get(key, fallback).toInt(); }

    // Font, size, colour and alignment.
    TextFormat textFormat() const;
    void drawBackground(Graphics& graphics, int width, int height, std::uint32_t defaultColor,
                        double defaultAlpha = 1) const;
    void drawBorder(Graphics& graphics, int width, int height) const;

private:
    Ref<Dict> dict;
    std::string prefix;
};

} // namespace zqf
