/*
 * Lays out a string as one image per glyph inside LetterHolder, with the glyph textures of the
 * font. A change of text, centring or width limit runs layOut, which measures the text, sets the
 * holder's pivot and scale, and places the glyphs, reusing the images already there. The optional
 * shadow is a second QuelText behind the letters, which is passed each new text and mask.
 */
#include "quelmar/QuelText.h"

#include "quelmar/QuelImage.h"
#include "quelmar/QuelImageCollection.h"
#include "quelmar/QuelTextureAtlas.h"

namespace quelmar {

namespace {

constexpr int INITIAL_GLYPHS = 8;
constexpr double BLANK_WIDTH_IN_LINES = 0.25;

} // namespace

QuelText::QuelText(const Ref<QuelFont>& font, bool smoothing)
    : LetterSpacing(font->DefaultSpacing), Font(font), Smoothing(smoothing),
      LetterHolder(make<QuelImageCollection>(font->getAtlas(), smoothing, INITIAL_GLYPHS)) {
    addChild(LetterHolder);
    interactive = false;
}

void QuelText::setText(std::string_view text) {
    if (text == Text)
        return;
    Text = text;
    layOut();
    if (DropShadow)
        DropShadow->setText(text);
}

void QuelText::layOut() {
    const double width = getWidth();
    // A text 400 wide under a limit of 200 is scaled by 0.5.
    const double fit = MaxWidth > 0 && width > MaxWidth ? MaxWidth / width : 1;
    LetterHolder->setOffsetX(Centered ? width / 2 : 0);
    LetterHolder->setScale(fit);

    Point pen;
    int count = 0;
    for (const char16_t character : toUtf16(Text)) {
        if (character == u' ' || character == u'\u00A0') {
            // In a font 40 high with a spacing of 2, a blank moves the pen by 12.
            pen.x += Font->Height * BLANK_WIDTH_IN_LINES + LetterSpacing;
        } else if (character == u'\n') {
            pen = {0, pen.y + Font->Height};
        } else if (QuelTexture* glyph = Font->glyph(character)) {
            placeGlyph(count++, glyph, pen);
            pen.x += glyph->Width() + LetterSpacing;
        }
    }
    // Images left over from a longer text are taken from the end, behind those just placed.
    while (LetterHolder->numChildren() > count)
        LetterHolder->removeChildAt(LetterHolder->numChildren() - 1);
    LetterHolder->setUpdateNeeded(true);
}

void QuelText::placeGlyph(int index, QuelTexture* glyph, Point pen) {
    // layOut counts up from 0 by one, so index is at most the number of children and one new image
    // is enough. The cast below relies on LetterHolder having only QuelImage children.
    if (index == LetterHolder->numChildren())
        LetterHolder->addChild(make<QuelImage>(glyph));
    auto& image = static_cast<QuelImage&>(*LetterHolder->getChildAt(index));
    image.setTexture(glyph);
    image.setPosition(pen);
}

double QuelText::getWidth() const {
    // Starts one spacing short, since n glyphs have n - 1 gaps: widths 10 and 12 with a spacing of
    // 2 give 24. A text without glyphs gives minus the spacing.
    double width = -LetterSpacing;
    for (const char16_t character : toUtf16(Text))
        if (const QuelTexture* glyph = Font->glyph(character))
            width += glyph->Width() + LetterSpacing;
    return width;
}

void QuelText::setCentered(bool centered) {
    Centered = centered;
    layOut();
}

void QuelText::center() {
    setCentered(true);
    setOffsetY(textHeight() / 2);
}

void QuelText::setMaxWidth(double width) {
    MaxWidth = width;
    layOut();
}

Ref<QuelText> QuelText::addDropShadow(uint32_t color, double shadowAlpha, double dx, double dy) {
    DropShadow = make<QuelText>(Font, Smoothing);
    // Both values are set before setText, so that its layout already uses them.
    DropShadow->Centered = Centered;
    DropShadow->LetterSpacing = LetterSpacing;
    DropShadow->setText(Text);
    ColorTransform silhouette;
    silhouette.setColor(color);
    DropShadow->setColorTransform(silhouette);
    DropShadow->alpha = shadowAlpha;
    // As a child it already shares this text's pivot.
    DropShadow->setPosition(dx, dy);
    addChildAt(DropShadow, 0);
    return DropShadow;
}

QuelImage* QuelText::mask() const {
    return LetterHolder->mask();
}

void QuelText::setMask(const Ref<QuelImage>& mask) {
    LetterHolder->setMask(mask);
    if (DropShadow)
        DropShadow->setMask(mask);
}

std::string QuelText::toString() const {
    return className() + " \"" + Text + '"';
}

void QuelText::setTintMult(uint32_t color) {
    QuelElementContainer::setTintMult(color);
    // LetterHolder holds the glyphs, so it is given the colour too; the shadow keeps its own.
    LetterHolder->setTintMult(color);
}

void QuelText::setTintAdd(uint32_t color) {
    QuelElementContainer::setTintAdd(color);
    LetterHolder->setTintAdd(color);
}

void QuelText::setColorTransform(const ColorTransform& transform) {
    QuelElementContainer::setColorTransform(transform);
    LetterHolder->setColorTransform(transform);
    // The alpha reaches the glyphs through the tree.
    LetterHolder->alpha = 1;
}

} // namespace quelmar
