#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace runtime {

enum class FontType { Embedded, Device };

/// A font name that text fields can use. Every name is an alias of the faces that the game ships with, so text
/// measures the same on every machine. A name may be listed twice, once with each type.
struct Font {
    std::string fontName;
    FontType fontType = FontType::Device;

    static std::vector<Font> enumerateFonts();

    /// Whether this is an embedded font with a glyph of its own for every character.
    bool hasGlyphs(std::string_view text) const;
};

} // namespace runtime
