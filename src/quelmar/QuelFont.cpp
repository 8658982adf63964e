/*
 * Rasterises a set of characters with their filters onto one text field and cuts that sheet into a
 * texture per character. buildFont spaces the characters widely enough for the filters, makes an
 * atlas from the sheet and hands each cut-out to addCharacter. A font filled only through
 * addCharacter owns no atlas, and getAtlas then borrows that of a glyph.
 */
#include "quelmar/QuelFont.h"

#include "quelmar/QuelTextureAtlas.h"
#include "quelmar/QuelTextureSource.h"
#include "quelmar/QuelUtils.h"
#include "runtime/text/TextField.h"

#include <cmath>

namespace quelmar {

namespace {

// In pixels of the glyph sheet.
constexpr double GLYPH_GAP = 8;
constexpr double GLYPH_MARGIN = 2;
constexpr double SHEET_WRAP_WIDTH = 2000;

Ref<TextField> makeGlyphSheet(std::string_view characters, const TextFormat& format, bool embedFonts) {
    auto sheet = make<TextField>();
    sheet->setAutoSize(TextFieldAutoSize::Left);
    sheet->setDefaultTextFormat(format);
    sheet->setEmbedFonts(embedFonts);
    double wrapWidth = SHEET_WRAP_WIDTH;
    for (const char16_t character : toUtf16(characters)) {
        sheet->appendText(toUtf8({&character, 1}));
        if (sheet->width() > wrapWidth) {
            sheet->appendText("\n");
            // The width is that of the widest line and stays above 2000 after a line break. Unless
            // the limit rose with it, each further character would get a line of its own.
            wrapWidth = sheet->width();
        }
    }
    if (sheet->textWidth() == 0)
        sheet->setEmbedFonts(false);
    return sheet;
}

} // namespace

Ref<QuelFont> QuelFont::buildFont(std::string_view characters, const TextFormat& format, bool embedFonts,
                                  const FilterList& filters) {
    const double density = QuelUtils::ScreenPixelDensity;
    const FilterList scaledFilters = QuelUtils::scaleFilters(filters, density);
    const auto [left, right] = QuelUtils::getFilterMargins(scaledFilters);
    // The outline and shadow of a comma hang below the line.
    const double overhang = std::max(0.0, filterReach(scaledFilters) - GLYPH_MARGIN);
    const TextFormat sheetFormat{
        .font = format.font,
        .size = format.size.value_or(*TextFormat::initial().size) * density,
        .color = format.color,
        .bold = format.bold,
        .italic = format.italic,
        .underline = format.underline,
        .leading = GLYPH_GAP + overhang,
        .blockIndent = left,
        .letterSpacing = GLYPH_GAP + left + right,
        // The neighbours on the sheet are not those in a text.
        .kerning = false,
    };
    const Ref<TextField> sheet = makeGlyphSheet(characters, sheetFormat, embedFonts);
    sheet->setFilters(scaledFilters);

    auto font = make<QuelFont>(-GLYPH_MARGIN - std::ceil(left + right) / density);
    font->Atlas = make<QuelTextureAtlas>(make<DisplayObjectTextureSource>(
        sheet, std::ceil(sheet->width()), std::ceil(sheet->height()) + overhang, true, density));
    // Read back from the sheet, because the line breaks added there shift the indices that
    // getCharBoundaries takes.
    const std::u16string text = toUtf16(sheet->text());
    for (int i = 0; i < sheet->length(); ++i) {
        const std::optional<Rectangle> box = sheet->getCharBoundaries(i);
        if (!box)
            continue;
        const double x = std::floor(box->x - left - GLYPH_MARGIN);
        const double y = std::floor(box->y - GLYPH_MARGIN);
        // The gap goes and a margin comes on at either side: a box 40 wide is cut 40 - 8 + 4 = 36
        // wide.
        const double width = std::ceil(box->width - GLYPH_GAP + 2 * GLYPH_MARGIN);
        const double height = std::ceil(box->height + 2 * GLYPH_MARGIN) + overhang;
        font->addCharacter(text[i], font->Atlas->addTexture(toUtf8(text.substr(i, 1)), x, y, width, height));
    }
    // The textures include the overhang, but that room for shadows must not push lines of text
    // apart. The floor of 0 serves a font that got no glyphs.
    font->Height = std::max(0.0, font->Height - overhang / density);
    return font;
}

void QuelFont::addCharacter(char16_t character, const Ref<QuelTexture>& texture) {
    Characters[character] = texture;
    Height = std::max(Height, texture->Height());
}

QuelTexture* QuelFont::glyph(char16_t character) const {
    const auto entry = Characters.find(character);
    return entry == Characters.end() ? nullptr : entry->second.get();
}

Ref<QuelTextureAtlas> QuelFont::getAtlas() const {
    if (Atlas || Characters.empty())
        return Atlas;
    return Characters.begin()->second->Atlas;
}

void QuelFont::dispose() {
    // Only an atlas made by buildFont is disposed; one that getAtlas borrows from a glyph is left
    // alone.
    if (Atlas)
        Atlas->dispose();
    Atlas = nullptr;
    Characters.clear();
    Height = 0;
}

} // namespace quelmar
