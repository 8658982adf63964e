#pragma once

#include "runtime/text/Typeface.h"

#include <cairo.h>
#include <pango/pango.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace runtime {

/// A piece of one line as glyphs, measured in ems so that it serves for every font size.
struct ShapedText {
    struct Glyph {
        /// `Shaper::OUTLINE_SIZE` units to the em, with the origin on the baseline. It lives for the whole run.
        const cairo_path_t* outline;
        /// The character that the glyph belongs to, and its place from that character's origin.
        size_t index;
        double x;
        double y;
    };

    std::vector<Glyph> glyphs;
    /// One for each UTF-16 unit.
    std::vector<double> advances;
};

/// Turns characters into glyph outlines with Pango, from a private list of fonts that no desktop setting can change.
/// Nothing is hinted: text scales exactly, so it wraps alike at every screen density.
class Shaper {
public:
    static constexpr double OUTLINE_SIZE = 1000;

    static Shaper& instance();

    /// Whether the Latin face draws this character.
    bool isLatin(char16_t unit, LatinWeight weight);
    /// The result is valid until the next call.
    const ShapedText& shape(std::u16string_view text, const Typeface& typeface, bool kerning);

private:
    struct Face {
        PangoFontDescription* description = nullptr;
        PangoFont* font = nullptr;
    };

    Shaper();

    const Face& face(std::string_view description);
    void shapeRun(std::u16string_view run, size_t offset, const Face& face, bool kerning, ShapedText& result);
    const cairo_path_t* outline(PangoFont* font, PangoGlyph glyph);

    PangoContext* context = nullptr;
    cairo_t* tracer = nullptr;
    std::map<std::string_view, Face> faces;
    std::map<std::pair<PangoFont*, PangoGlyph>, cairo_path_t*> outlines;
    std::map<std::tuple<LatinWeight, CjkRegion, bool, std::u16string>, ShapedText> recent;
};

} // namespace runtime
