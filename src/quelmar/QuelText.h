// A text in a bitmap font: one draw call, and no rasterising when it changes.
#pragma once

#include "quelmar/QuelElementContainer.h"
#include "quelmar/QuelFont.h"

namespace quelmar {

class QuelImage;
class QuelImageCollection;

class QuelText : public QuelElementContainer {
public:
    explicit QuelText(const Ref<QuelFont>& font, bool smoothing = true);

    const std::string& text() const { return Text; }
    const std::string& getText() const { return Text; }
    // Characters that the font lacks are skipped.
    void setText(std::string_view text);

    // Only glyphs count: blanks add nothing, and several lines measure as one.
    double getWidth() const;
    double textWidth() const { return getWidth(); }
    double textHeight() const { return Font->Height; }

    bool getCentered() const { return Centered; }
    // Horizontally only.
    void setCentered(bool centered);
    // In both directions.
    void center();
    double getMaxWidth() const { return MaxWidth; }
    // A wider text is scaled down. 0 means no limit.
    void setMaxWidth(double width);

    // The shadow follows later changes of text and mask, and no others.
    Ref<QuelText> addDropShadow(uint32_t color = 0, double shadowAlpha = 0.5, double dx = 5, double dy = 5);
    QuelImage* mask() const;
    void setMask(const Ref<QuelImage>& mask);

    std::string toString() const;
    void setTintMult(uint32_t color) override;
    void setTintAdd(uint32_t color) override;
    void setColorTransform(const ColorTransform& transform) override;

    // Takes effect with the next different text.
    double LetterSpacing;

private:
    void layOut();
    void placeGlyph(int index, QuelTexture* glyph, Point pen);

    Ref<QuelFont> Font;
    std::string Text;
    bool Smoothing;
    bool Centered = false;
    double MaxWidth = 0;
    Ref<QuelImageCollection> LetterHolder;
    Ref<QuelText> DropShadow;
};

} // namespace quelmar
