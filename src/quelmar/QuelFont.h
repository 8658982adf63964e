// A few characters rasterised once into one atlas, for numbers that change often. QuelText draws with it.
#pragma once

#include "quelmar/Prelude.h"
#include "runtime/display/Filter.h"
#include "runtime/text/TextFormat.h"

#include <map>

namespace quelmar {

class QuelTexture;
class QuelTextureAtlas;

class QuelFont : public Object {
public:
    explicit QuelFont(double defaultSpacing = 0) : DefaultSpacing(defaultSpacing) {}

    // The format and the filters are in design units; the glyphs are made at the screen's density.
    static Ref<QuelFont> buildFont(std::string_view characters, const TextFormat& format, bool embedFonts = true,
                                   const FilterList& filters = {});

    void addCharacter(char16_t character, const Ref<QuelTexture>& texture);
    // Null for a character that the font lacks.
    QuelTexture* glyph(char16_t character) const;
    Ref<QuelTextureAtlas> getAtlas() const;
    void dispose();

    // The letter spacing that texts start with. It takes back the margins round each glyph.
    double DefaultSpacing;
    // The tallest glyph's, and so the line height.
    double Height = 0;

private:
    std::map<char16_t, Ref<QuelTexture>> Characters;
    Ref<QuelTextureAtlas> Atlas;
};

} // namespace quelmar
