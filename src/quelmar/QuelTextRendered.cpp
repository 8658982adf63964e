/*
 * Draws a text through one shared text field into a bitmap and shows that bitmap as the image's
 * texture. Setters only mark the text as changed; render and the measuring getters call
 * updateTexture, which does the pending work in one go. Layout runs in screen pixels, and the
 * measured sizes are divided by the pixel density to give design units. dispose can free the
 * texture, and the next use builds it again from the text, format and filters kept here.
 */
#include "quelmar/QuelTextRendered.h"

#include "quelmar/QuelTextureAtlas.h"
#include "quelmar/QuelTextureSource.h"
#include "quelmar/QuelUtils.h"
#include "runtime/display/Bitmap.h"
#include "runtime/text/TextField.h"
#include "zqf/Util.h"

#include <cmath>

namespace quelmar {

namespace {

Ref<TextField> NativeTextField;

// Without the power-of-two rule the side is rounded up to an even number: 101 gives 102, and 0
// gives 2.
int bitmapSide(int pixels) {
    pixels = std::max(pixels, 1);
    return QuelTextureAtlas::PowerOfTwoRequired ? QuelUtils::getNextPowerOfTwo(pixels) : pixels + pixels % 2;
}

} // namespace

QuelTextRendered::QuelTextRendered(double width, double height, std::string_view text, TextFormat format,
                                   bool multiline, bool useLocale)
    : QuelImage(nullptr), Format(std::move(format)), Text(text), Width(toInt(width)), Height(toInt(height)),
      Multiline(multiline), UseLocale(useLocale) {
    interactive = false;
}

Ref<QuelTextRendered> QuelTextRendered::fromTextField(const Ref<TextField>& field, bool useLocale) {
    // The field's vertical scale goes into the font size, so 20 at a scale of 1.5 becomes 30. The
    // format must have a size.
    TextFormat format = field->defaultTextFormat();
    *format.size *= field->scaleY();
    auto text = make<QuelTextRendered>(field->width(), field->height(), field->text(), std::move(format),
                                       field->multiline(), useLocale);
    text->setFilters(field->filters());
    text->setPosition(field->x(), field->y() + text->OFFFONTY);
    text->setRotation(field->rotation());
    return text;
}

void QuelTextRendered::resetField(TextField& field, double width, double height, bool multiline) {
    field.setText("");
    // The complete format goes first, because the one after it names only the font and leaves the
    // rest unset.
    field.setDefaultTextFormat(TextFormat::initial());
    field.setDefaultTextFormat({.font = "Berlin Sans FB Bold"});
    field.setBoxSize(width, height);
    field.antiAliasType = "advanced";
    field.selectable = false;
    field.setMultiline(multiline);
    field.setWordWrap(multiline);
    field.setEmbedFonts(true);
    field.setBorder(false);
    field.setBorderColor(0);
}

void QuelTextRendered::setText(std::string_view text) {
    if (text == Text)
        return;
    Text = text;
    forceRedraw();
}

void QuelTextRendered::setFilters(FilterList filters) {
    Filters = std::move(filters);
    forceRedraw();
}

// Draws a pending change first, so callers can also use it to force the redraw.
double QuelTextRendered::textWidth() {
    updateTexture();
    return TextWidth;
}

double QuelTextRendered::textHeight() {
    updateTexture();
    return TextHeight;
}

Rectangle QuelTextRendered::getPixelBounds() {
    updateTexture();
    return bitmap->inkBounds();
}

double QuelTextRendered::pixelWidth() {
    return getPixelBounds().width / QuelUtils::ScreenPixelDensity;
}

double QuelTextRendered::pixelHeight() {
    return getPixelBounds().height / QuelUtils::ScreenPixelDensity;
}

void QuelTextRendered::center() {
    Centered = true;
    // A clear flag means that the texture and sizes exist; otherwise updateTexture sets the pivot
    // after drawing.
    if (!RequiresRedraw)
        centerPivot();
}

void QuelTextRendered::centerPivot() {
    // Centre-aligned text sits in the middle of its box, while other text is measured from the
    // left: with a texture 200 wide and a text 80 wide the pivot is at 100 or at 40.
    setOffsetX((Format.align == TextAlign::Center ? FTexture->Width() : TextWidth) / 2);
    setOffsetY(TextHeight / 2);
}

void QuelTextRendered::bind() {
    if (FTexture)
        QuelImage::bind();
}

void QuelTextRendered::dispose() {
    QuelImage::dispose();
    if (!Disposable || !FTexture)
        return;
    bitmap->dispose();
    FTexture->Atlas->dispose();
    // Bitmap and texture are dropped together, since drawField takes a set FTexture as proof that
    // the bitmap exists.
    bitmap = nullptr;
    FTexture = nullptr;
    Binding = nullptr;
    forceRedraw();
}

void QuelTextRendered::render(const Matrix& parentMatrix, double scale, double parentAlpha) {
    // Returns before the drawing, so an empty or hidden text keeps its pending redraw for later.
    if (Text.empty() || !visible)
        return;
    updateTexture();
    QuelImage::render(parentMatrix, scale, parentAlpha);
}

std::string QuelTextRendered::toString() const {
    return className() + " \"" + Text + '"';
}

void QuelTextRendered::updateTexture() {
    if (!RequiresRedraw)
        return;
    if (!NativeTextField)
        NativeTextField = make<TextField>();
    TextField& field = *NativeTextField;
    const double density = QuelUtils::ScreenPixelDensity;
    resetField(field, Width * density, Height * density, Multiline);
    field.setFilters(QuelUtils::scaleFilters(Filters, density));
    field.setDefaultTextFormat(drawingFormat(field.filters()));
    Util::setText(&field, Text, UseLocale);
    TextWidth = field.textWidth() / density;
    TextHeight = field.textHeight() / density;

    drawField(field);
    // Called directly, as center() would not move the pivot while RequiresRedraw is still set.
    if (Centered)
        centerPivot();
    field.setText("");
    RequiresRedraw = false;
}

TextFormat QuelTextRendered::drawingFormat(const FilterList& scaledFilters) const {
    const double density = QuelUtils::ScreenPixelDensity;
    // The margins leave room for what filters draw beside the glyphs. The filters are scaled
    // already, the format's margins are not: at density 2 a margin of 2 and a filter reach of 4.5
    // give max(4, 5) = 5.
    const auto [left, right] = QuelUtils::getFilterMargins(scaledFilters);
    return {
        .font = Format.font,
        .size = Format.size.value_or(*TextFormat::initial().size) * density,
        .color = Format.color,
        .bold = Format.bold,
        .italic = Format.italic,
        .underline = Format.underline,
        .align = Format.align,
        .leftMargin = std::max(Format.leftMargin.value_or(0) * density, std::ceil(left)),
        .rightMargin = std::max(Format.rightMargin.value_or(0) * density, std::ceil(right)),
        .indent = Format.indent,
        .leading = Format.leading.value_or(0) * density,
        .kerning = Format.kerning,
        .tabStops = Format.tabStops,
    };
}

void QuelTextRendered::drawField(const TextField& field) {
    // The box keeps its size after construction, so the bitmap is used again. It is cleared first,
    // or the old text would show through.
    if (FTexture) {
        bitmap->clear();
        bitmap->draw(field);
        FTexture->Atlas->refreshBinding();
        return;
    }
    const double density = QuelUtils::ScreenPixelDensity;
    const int width = toInt(std::ceil(Width * density));
    const int height = toInt(std::ceil(Height * density));
    bitmap = make<Bitmap>(bitmapSide(width), bitmapSide(height));
    bitmap->draw(field);
    const auto atlas = make<QuelTextureAtlas>(make<BitmapTextureSource>(bitmap, density));
    // The texture covers the box only, without the pixels that bitmapSide has added.
    setTexture(atlas->addTexture("text", 0, 0, width, height));
}

} // namespace quelmar
