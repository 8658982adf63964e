// One line of rasterised text with elements set into it, where the text holds tokens such as "%coin%".
#pragma once

#include "quelmar/QuelElementContainer.h"
#include "quelmar/QuelTextRendered.h"
#include "runtime/display/DisplayObjectContainer.h"

namespace quelmar {

// Holds one element of a symbol text, and knows its size.
class QuelSymbol : public QuelElementContainer {
public:
    explicit QuelSymbol(const Ref<QuelElement>& asset);

    QuelElement* asset() const { return Asset; }
    double width() const { return Width; }
    double height() const { return Height; }
    // Measures the element again and takes its name.
    void update();

private:
    Ref<QuelElement> Asset;
    double Width = 0;
    double Height = 0;
};

// Elements fill the token of their name, or else the free tokens in order. Tokens that stay empty vanish.
class QuelSymbolTextRendered : public QuelElementContainer {
public:
    using Elements = std::vector<Ref<QuelElement>>;

    // The display-list container that the measuring field joins while a layout runs, set by the application.
    static inline Weak<DisplayObjectContainer> MeasuringOverlay;

    QuelSymbolTextRendered(double width, double height, std::string_view text, const Elements& symbols,
                           const TextFormat& format);
    static Ref<QuelSymbolTextRendered> fromTextField(const Ref<TextField>& field, const Elements& symbols);

    const std::string& text() const { return OriginalTextStr; }
    void setText(std::string_view text);
    const FilterList& filters() const { return Text->filters(); }
    void setFilters(FilterList filters);
    TextFormat& textFormat() { return Text->textFormat(); }
    double textWidth() { return Text->textWidth(); }
    double textHeight() { return Text->textHeight(); }

    void addSymbol(const Ref<QuelElement>& element);
    void addSymbolAt(const Ref<QuelElement>& element, int index);
    void removeSymbol(const Ref<QuelElement>& element);
    void removeSymbolAt(int index);
    void setSymbols(const Elements& elements);
    // For an element that has changed its size or name.
    void updateSymbol(const Ref<QuelElement>& element);
    bool hasSymbol(const Ref<QuelElement>& element) const { return getSymbol(element) >= 0; }

    void center();
    void forceRedraw() { Text->forceRedraw(); }
    QuelElement* hitTest(double, double) override { return nullptr; }

private:
    // A token, the text before it, and the symbol that fills it. The last slot holds only the end of the text.
    struct Slot {
        std::string before;
        std::string token;
        QuelSymbol* symbol = nullptr;
        int characterIndex = 0;
    };

    static bool isValidSymbol(const QuelSymbol& symbol);
    // The index of the element's first holder, or -1.
    int getSymbol(const Ref<QuelElement>& element) const;
    void updateTexture();
    std::vector<Slot> initSymbolInsertStrings() const;
    std::vector<Slot> initSymbols();
    void setSpacesForSymbols();
    TextField& prepareField();

    Ref<QuelTextRendered> Text;
    Ref<QuelElementContainer> SymbolContainer;
    std::string OriginalTextStr;
    std::vector<Ref<QuelSymbol>> OriginalSymbols;
    int Width;
    int Height;
    bool Centered = false;
};

} // namespace quelmar
