/*
 * Maps font names to the faces that Shaper draws with. A single table serves the lookup by name,
 * the list of fonts and the glyph test.
 */
#include "runtime/text/Font.h"

#include "runtime/core/Strings.h"
#include "runtime/text/Shaper.h"
#include "runtime/text/Typeface.h"

#include <algorithm>

namespace runtime {

namespace {

enum class Listing { Embedded, Device, Both };

// The weight picks the Latin face, and the region picks the face for Chinese, Japanese and Korean
// characters.
struct Alias {
    std::string_view name;
    Listing listing;
    LatinWeight weight;
    CjkRegion region = CjkRegion::Japan;
};

// The fonts of the art are device fonts too, so that a text with a foreign letter keeps its look.
constexpr Alias ALIASES[] = {
    {"M PLUS 1", Listing::Both, LatinWeight::Black},
    {"M PLUS 1 Bold", Listing::Both, LatinWeight::Bold},
    {"GameDisplay", Listing::Both, LatinWeight::Black},
    {"Berlin Sans FB Bold", Listing::Embedded, LatinWeight::Black},
    {"Futura", Listing::Device, LatinWeight::Black},
    {"Arial", Listing::Device, LatinWeight::Medium},
    {"Verdana", Listing::Device, LatinWeight::Medium},
    {"TT-JTC江戸文字「風雲」P", Listing::Device, LatinWeight::Black, CjkRegion::Japan},
    {"HY헤드라인B", Listing::Device, LatinWeight::Black, CjkRegion::Korea},
    {"方正琥珀简体", Listing::Device, LatinWeight::Black, CjkRegion::China},
};

} // namespace

// An unknown name gives the default Typeface. Bold only ever raises the weight, which relies on
// LatinWeight running from light to heavy: "Arial" goes from Medium to Bold, while "Futura" stays
// Black.
Typeface Typeface::named(std::string_view fontName, bool bold) {
    Typeface typeface;
    if (const auto alias = std::ranges::find(ALIASES, fontName, &Alias::name); alias != std::end(ALIASES))
        typeface = {alias->weight, alias->region, alias->listing != Listing::Device};
    if (bold)
        typeface.weight = std::max(typeface.weight, LatinWeight::Bold);
    return typeface;
}

std::vector<Font> Font::enumerateFonts() {
    std::vector<Font> fonts;
    for (const Alias& alias : ALIASES) {
        if (alias.listing != Listing::Device)
            fonts.push_back({std::string(alias.name), FontType::Embedded});
        if (alias.listing != Listing::Embedded)
            fonts.push_back({std::string(alias.name), FontType::Device});
    }
    return fonts;
}

// A device font answers false for any text, and an embedded one true for an empty text. The test
// goes by UTF-16 units, so a character outside the basic plane fails: its surrogate halves lie
// above the range that isLatin accepts.
bool Font::hasGlyphs(std::string_view text) const {
    const LatinWeight weight = Typeface::named(fontName).weight;
    return fontType == FontType::Embedded &&
           std::ranges::all_of(toUtf16(text), [&](char16_t unit) { return Shaper::instance().isLatin(unit, weight); });
}

} // namespace runtime
