/*
 * Turns text into glyph outlines and advances, measured in ems, with Pango, Fontconfig and Cairo.
 * A text is cut into runs that the Latin face can draw and runs for the CJK face of the region;
 * each run is shaped with that one face, and its glyphs are added to a common result. Finished
 * texts, loaded faces and traced outlines are cached in the single instance. Indexes in the result
 * count UTF-16 units, although Pango works on UTF-8 bytes.
 */
#include "runtime/text/Shaper.h"

#include "runtime/core/Strings.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <stdexcept>

namespace runtime {

namespace {

// Names the font directories itself and includes no system configuration, so fonts and rules set
// up elsewhere on the machine do not alter the text.
constexpr const char* FONT_CONFIGURATION = R"(<fontconfig>
    <dir>/usr/share/fonts/opentype/mplus</dir>
    <dir>/usr/share/fonts/opentype/noto</dir>
    <cachedir>/var/cache/fontconfig</cachedir>
    <cachedir prefix="xdg">fontconfig</cachedir>
</fontconfig>)";

// In the order of LatinWeight and of CjkRegion.
constexpr std::string_view LATIN_FACES[] = {"M PLUS 1, Medium", "M PLUS 1, Bold", "M PLUS 1, Heavy"};
constexpr std::string_view CJK_FACES[] = {"Noto Sans CJK JP, Bold", "Noto Sans CJK KR, Bold", "Noto Sans CJK SC, Bold"};

// The Latin face has some kana and kanji too; using them would mix two designs in one word.
constexpr char16_t FIRST_CJK_UNIT = 0x2E80;
// When this many are held, shape drops them all and starts again.
constexpr size_t MAX_RECENT_TEXTS = 2048;
// Faces are loaded at OUTLINE_SIZE, so dividing Pango's lengths by this gives ems: a glyph half as
// wide as the size has an advance of 0.5.
constexpr double PANGO_UNITS_PER_EM = Shaper::OUTLINE_SIZE * PANGO_SCALE;

// The map keeps its own reference to the configuration, so ours is released on both ways out.
PangoFontMap* makeFontMap() {
    FcConfig* config = FcConfigCreate();
    FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(FONT_CONFIGURATION), FcTrue);
    FcConfigBuildFonts(config);
    const FcFontSet* fonts = FcConfigGetFonts(config, FcSetSystem);
    if (!fonts || fonts->nfont == 0) {
        FcConfigDestroy(config);
        throw std::runtime_error("no fonts found: install fonts-mplus and fonts-noto-cjk");
    }
    PangoFontMap* map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(map), config);
    FcConfigDestroy(config);
    return map;
}

// Converts a byte offset in UTF-8 to a count of UTF-16 units. Continuation bytes add nothing and
// the lead of a four-byte character adds two: in "aé😀b" the b is at byte 7, and 1 + 1 + 2 gives
// unit 4.
size_t unitsBefore(std::string_view utf8, size_t byte) {
    size_t units = 0;
    for (const unsigned char c : utf8.substr(0, byte))
        units += c >= 0xF0 ? 2 : (c & 0xC0) != 0x80;
    return units;
}

} // namespace

Shaper& Shaper::instance() {
    // Never destroyed: layouts point at its outlines until the process ends.
    static Shaper* shaper = new Shaper;
    return *shaper;
}

Shaper::Shaper() {
    PangoFontMap* map = makeFontMap();
    context = pango_font_map_create_context(map);
    g_object_unref(map);
    // Rounding and hinting would fit the glyphs to the pixels of one size. Without them the
    // measures can be scaled to any size.
    pango_context_set_round_glyph_positions(context, false);
    pango_context_set_language(context, pango_language_from_string("en"));

    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);

    // Nothing is drawn on this surface; Cairo just needs one for a context that can trace paths.
    // The context keeps it alive after our reference is gone.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    tracer = cairo_create(surface);
    cairo_surface_destroy(surface);
}

// Loads a face at its first use; a null description marks a new entry.
const Shaper::Face& Shaper::face(std::string_view description) {
    Face& face = faces[description];
    if (!face.description) {
        face.description = pango_font_description_from_string(std::string(description).c_str());
        pango_font_description_set_absolute_size(face.description, PANGO_UNITS_PER_EM);
        face.font = pango_context_load_font(context, face.description);
    }
    return face;
}

// Means that the Latin face draws the unit, so digits and punctuation can count too. Both halves
// of a surrogate pair lie above the limit, which keeps a pair within one run.
bool Shaper::isLatin(char16_t unit, LatinWeight weight) {
    return unit < FIRST_CJK_UNIT && pango_font_has_char(face(LATIN_FACES[static_cast<int>(weight)]).font, unit);
}

// The reference holds until a later call clears the cache, so a caller that keeps the result must
// copy it. The outlines it points to are not dropped with it.
const ShapedText& Shaper::shape(std::u16string_view text, const Typeface& typeface, bool kerning) {
    std::tuple key{typeface.weight, typeface.region, kerning, std::u16string(text)};
    if (const auto known = recent.find(key); known != recent.end())
        return known->second;
    if (recent.size() >= MAX_RECENT_TEXTS)
        recent.clear();

    ShapedText result;
    // One advance for each UTF-16 unit, starting at 0. Units without a glyph of their own, such as
    // the second half of a pair, stay at 0.
    result.advances.resize(text.size());
    // "Hi漢字" gives the runs 0 to 2 and 2 to 4. The inner loop tests the first unit again, so each
    // run takes at least one.
    for (size_t begin = 0, end = 0; begin < text.size(); begin = end) {
        const bool latin = isLatin(text[begin], typeface.weight);
        while (end < text.size() && isLatin(text[end], typeface.weight) == latin)
            ++end;
        const Face& runFace =
            face(latin ? LATIN_FACES[static_cast<int>(typeface.weight)] : CJK_FACES[static_cast<int>(typeface.region)]);
        shapeRun(text.substr(begin, end - begin), begin, runFace, kerning, result);
    }
    return recent.emplace(std::move(key), std::move(result)).first->second;
}

void Shaper::shapeRun(std::u16string_view run, size_t offset, const Face& face, bool kerning, ShapedText& result) {
    const std::string utf8 = toUtf8(run);
    PangoAttrList* attributes = pango_attr_list_new();
    pango_attr_list_insert(attributes, pango_attr_font_desc_new(face.description));
    // Pango may not pick another font for a character that the face lacks; it is marked as missing
    // and handled below.
    pango_attr_list_insert(attributes, pango_attr_fallback_new(false));
    // Without ligatures every character has a box of its own.
    pango_attr_list_insert(attributes, pango_attr_font_features_new(kerning ? "liga=0" : "liga=0,kern=0"));
    GList* items = pango_itemize(context, utf8.data(), 0, static_cast<int>(utf8.size()), attributes, nullptr);
    PangoGlyphString* glyphs = pango_glyph_string_new();

    for (GList* link = items; link; link = link->next) {
        const auto* item = static_cast<PangoItem*>(link->data);
        pango_shape(utf8.data() + item->offset, item->length, &item->analysis, glyphs);
        for (int i = 0; i < glyphs->num_glyphs; ++i) {
            const PangoGlyphInfo& info = glyphs->glyphs[i];
            if (info.glyph == PANGO_GLYPH_EMPTY && info.geometry.width == 0)
                continue;
            // Clusters count bytes from the start of their item, and items from the start of the
            // run. Both are added before the conversion, and `offset` then moves the index from
            // the run to the whole text.
            const size_t index = offset + unitsBefore(utf8, item->offset + glyphs->log_clusters[i]);
            // Several glyphs can belong to one character, so the advance adds up. With widths 0.5
            // and 0.1, the second glyph is placed at 0.5 and the character takes 0.6.
            double& advance = result.advances.at(index);
            // A missing character is drawn as glyph 0, the font's own sign for it, and takes one
            // em.
            const bool missing = info.glyph & PANGO_GLYPH_UNKNOWN_FLAG;
            if (info.glyph != PANGO_GLYPH_EMPTY)
                result.glyphs.push_back({outline(item->analysis.font, missing ? 0 : info.glyph), index,
                                         advance + info.geometry.x_offset / PANGO_UNITS_PER_EM,
                                         info.geometry.y_offset / PANGO_UNITS_PER_EM});
            advance += missing ? 1 : info.geometry.width / PANGO_UNITS_PER_EM;
        }
    }

    pango_glyph_string_free(glyphs);
    g_list_free_full(items, [](gpointer item) { pango_item_free(static_cast<PangoItem*>(item)); });
    pango_attr_list_unref(attributes);
}

// Traces each glyph once per font, at the origin and at OUTLINE_SIZE to the em, not in ems like
// the positions. The cache owns the path and callers only borrow it.
const cairo_path_t* Shaper::outline(PangoFont* font, PangoGlyph glyph) {
    cairo_path_t*& path = outlines[{font, glyph}];
    if (!path) {
        // The key must stay this font's address.
        g_object_ref(font);
        const cairo_glyph_t placed{glyph, 0, 0};
        cairo_new_path(tracer);
        cairo_set_scaled_font(tracer, pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(font)));
        cairo_glyph_path(tracer, &placed, 1);
        path = cairo_copy_path(tracer);
    }
    return path;
}

} // namespace runtime
