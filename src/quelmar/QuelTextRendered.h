// A text in any font, shrunk to fit a box and drawn into a texture of its own. It redraws only when it has changed.
#pragma once

#include "quelmar/QuelImage.h"
#include "runtime/display/Filter.h"
#include "runtime/text/TextFormat.h"

namespace runtime {
class Bitmap;
class TextField;
} // namespace runtime

namespace quelmar {

class QuelTextRendered : public QuelImage {
public:
    // The box is cut to whole design units. With useLocale the language's font replaces the format's.
    QuelTextRendered(double width, double height, std::string_view text, TextFormat format, bool multiline = false,
                     bool useLocale = true);

    // Takes over the field's box, text, format, filters and place.
    static Ref<QuelTextRendered> fromTextField(const Ref<TextField>& field, bool useLocale = true);
    // Clears everything that an earlier use left in a shared measuring field.
    static void resetField(TextField& field, double width, double height, bool multiline);

    const std::string& text() const { return Text; }
    void setText(std::string_view text);
    const FilterList& filters() const { return Filters; }
    void setFilters(FilterList filters);
    // Call forceRedraw after changing it.
    TextFormat& textFormat() { return Format; }
    void forceRedraw() { RequiresRedraw = true; }

    // The size of the laid-out text.
    double textWidth();
    double textHeight();
    // The inked area, filters included, in pixels; and its size in design units.
    Rectangle getPixelBounds();
    double pixelWidth();
    double pixelHeight();

    // Keeps the pivot at the centre of this and every later text.
    void center() override;
    // Whether leaving the stage frees the texture, as it does by default.
    void setDisposable(bool disposable) { Disposable = disposable; }

    void render(const Matrix& parentMatrix, double scale, double parentAlpha) override;
    QuelElement* hitTest(double, double) override { return nullptr; }
    std::string toString() const;

    // What callers add to the element's position for the font of the language in which it was made.
    // The fonts of all four languages share their metrics, so it is 0 for each.
    int OFFFONTX = 0;
    int OFFFONTY = 0;

protected:
    void bind() override;
    void dispose() override;

private:
    void updateTexture();
    TextFormat drawingFormat(const FilterList& scaledFilters) const;
    void drawField(const TextField& field);
    void centerPivot();

    TextFormat Format;
    std::string Text;
    FilterList Filters;
    int Width;
    int Height;
    double TextWidth = 0;
    double TextHeight = 0;
    bool Multiline;
    bool UseLocale;
    bool RequiresRedraw = true;
    bool Centered = false;
    bool Disposable = true;
    Ref<Bitmap> bitmap;
};

} // namespace quelmar
