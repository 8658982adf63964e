/*
 * Builds a table of text styles and answers requests for formats and filters from it. Most styles
 * come from named text fields of one clip; the two button styles are made in code, with fonts
 * taken from that clip. init() has to run before the first request, because until then every style
 * counts as unknown. Filters are chosen by text size, through bands that are tried in order.
 */
#include "game_lib/locale/TextStyles.h"

#include "runtime/display/ClipLibrary.h"
#include "runtime/text/TextField.h"
#include "zqf/Util.h"

#include <cmath>
#include <map>

namespace game_lib {

namespace {

/// The filters of a style for the sizes below a limit.
struct Band {
    // The limit is exclusive: with limits 40 and 60, a size of 40 belongs to the second band.
    double below;
    FilterList filters;
};

struct Style {
    TextFormat format;
    // Ordered by rising limit, with INFINITY last, so that the first match is the right one and
    // each finite size finds a band.
    std::vector<Band> bands;
};

struct SheetStyle {
    TextStyles::Id id;
    const char* formatField;
    /// Without them the format's field gives the filters for every size.
    std::vector<std::pair<double, const char*>> filterFields{};
};

// Keep the limits of a row rising, since the first one above the size decides. RED_GAME at size 30
// fails 20 and 30, passes 40 and gets "red_medium".
const SheetStyle SHEET_STYLES[] = {
    {TextStyles::YELLOW_GAME,
     "yellow_small",
     {{40, "yellow_small"}, {60, "yellow_medium"}, {INFINITY, "yellow_large"}}},
    {TextStyles::RED_GAME,
     "red_small",
     {{20, "red_tiny"}, {30, "red_small"}, {40, "red_medium"}, {INFINITY, "red_large"}}},
    {TextStyles::BROWN_GAME,
     "brown_small",
     {{20, "brown_tiny"}, {30, "brown_small"}, {40, "brown_medium"}, {INFINITY, "brown_large"}}},
    {TextStyles::BROWN_STANDARD, "brown_std"},
    {TextStyles::IVORY_STANDARD, "ivory_std"},
    {TextStyles::IVORY_OUTLINE, "ivory_outline"},
    {TextStyles::PLAY_CARD_SCORE, "score_base"},
    {TextStyles::CLEAR_COLUMN_SCORE, "score_stack"},
    {TextStyles::CLEAR_BOARD_SCORE, "score_clear_all"},
    {TextStyles::VIGA_OUTLINE, "ivory_outline_FP"},
    {TextStyles::VIGA_STANDARD, "ivory_std_FP"},
};

constexpr uint32_t FALLBACK_COLOR = 0x808080;

// Keyed by plain int because callers pass a style as a number, which need not be one of the ids.
std::map<int, Style> styles;

Style buttonStyle(const std::string& font) {
    const GlowFilter outline{.color = 0x000000, .alpha = 0.66, .blurX = 5, .blurY = 5, .strength = 10};
    const DropShadowFilter shadow{
        .distance = 2.5, .angle = 45, .color = 0x000000, .alpha = 0.5, .blurX = 3, .blurY = 3};
    return {{.font = font, .size = 26, .color = 0xFFFFFF, .align = TextAlign::Center}, {{INFINITY, {outline, shadow}}}};
}

Style readStyle(const Clip& sheet, const SheetStyle& source) {
    const auto filtersOf = [&](const char* name) {
        TextField& field = *sheet.get<TextField>(name);
        // This works on the field itself, so it must come before filters() is read for the style
        // to store the result.
        Util::fixBevelFilters(&field);
        return field.filters();
    };
    Style style{sheet.get<TextField>(source.formatField)->defaultTextFormat(), {}};
    for (const auto& [below, name] : source.filterFields)
        style.bands.push_back({below, filtersOf(name)});
    // A style without size limits gets one endless band, so getTextFilters() needs no special case
    // for it.
    if (style.bands.empty())
        style.bands.push_back({INFINITY, filtersOf(source.formatField)});
    return style;
}

} // namespace

void TextStyles::init() {
    const Ref<Clip> sheet = ClipLibrary::create("link_textStyles");
    for (const SheetStyle& source : SHEET_STYLES)
        styles[source.id] = readStyle(*sheet, source);
    // The fonts can be read only after the loop has filled these styles, and the button styles
    // only after the fonts. Both formats must name a font, as the optional is dereferenced
    // unchecked.
    EMBEDDED_FONT_STANDARD = *styles[BROWN_STANDARD].format.font;
    EMBEDDED_FONT_GAME = EMBEDDED_FONT_BUTTON = *styles[BROWN_GAME].format.font;
    styles[GENERIC_BUTTON] = buttonStyle(EMBEDDED_FONT_STANDARD);
    styles[NEW_GENERIC_BUTTON] = buttonStyle(EMBEDDED_FONT_BUTTON);

    // A font of the sheet that has no stand-in is reported now, and not with the first text that uses it.
    for (const Ref<DisplayObject>& child : std::vector(sheet->children()))
        Util::setText(dynamic_cast<TextField*>(child.get()), "X");
}

TextFormat TextStyles::getTextFormat(int style, double size, std::optional<TextAlign> align) {
    const auto known = styles.find(style);
    const TextFormat base = known != styles.end() ? known->second.format
                                                  : TextFormat{.font = EMBEDDED_FONT_STANDARD, .color = FALLBACK_COLOR};
    // Bold, italic and underline are set to false outright, so whatever the clip's field has for
    // them does not reach the text.
    return {.font = base.font,
            .size = size != 0 ? size : base.size,
            .color = base.color,
            .bold = false,
            .italic = false,
            .underline = false,
            .align = align ? align : base.align};
}

// The size is compared as passed: a size of 0 selects the first band, and the style's own size is
// not looked up.
FilterList TextStyles::getTextFilters(int style, double size) {
    if (const auto known = styles.find(style); known != styles.end())
        for (const Band& band : known->second.bands)
            if (size < band.below)
                return band.filters;
    return {};
}

} // namespace game_lib
