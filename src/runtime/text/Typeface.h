#pragma once

#include <string_view>

namespace runtime {

enum class LatinWeight { Medium, Bold, Black };
/// Decides the regional form of the Han characters.
enum class CjkRegion { Japan, Korea, China };

/// The pair of shipped faces behind a font name: one for Latin text, one for everything else.
struct Typeface {
    LatinWeight weight = LatinWeight::Medium;
    CjkRegion region = CjkRegion::Japan;
    bool embedded = false;

    /// An unknown name gives the plain sans-serif.
    static Typeface named(std::string_view fontName, bool bold = false);
};

} // namespace runtime
