/*
 * Sets elements into a line of text by leaving gaps of blanks for them. Changes to text, filters
 * or symbols end in updateTexture, which runs the whole layout at once: symbols are matched to
 * tokens, the line is measured in a shared text field, a filled token becomes a run of blanks, and
 * its symbol is moved over that run. The Text child then draws the spaced line, with the symbols
 * in SymbolContainer above it. A centred text has its pivot and the container's place worked out
 * again after each layout.
 */
#include "quelmar/QuelSymbolTextRendered.h"

#include "quelmar/QuelMovie.h"
#include "quelmar/QuelUtils.h"
#include "runtime/text/Locale.h"
#include "runtime/text/TextField.h"
#include "zqf/Util.h"

#include <algorithm>

namespace quelmar {

namespace {

// Shared by all symbol texts and made on first use. It is a different object from the field of the
// same name that QuelTextRendered draws with, so Text can draw while this one is still on the
// overlay.
Ref<TextField> NativeTextField;

// At the size to which the text has shrunk.
double blankWidth(TextField& field, const std::string& text) {
    Util::setText(&field, text);
    size_t blank = toUtf16(text).find(u' ');
    if (blank == std::u16string::npos) {
        field.setText(" ");
        blank = 0;
    }
    const std::optional<Rectangle> box = field.getCharBoundaries(static_cast<int>(blank));
    // The caller divides by this, so a missing or empty box gives 1 instead of 0.
    return box && box->width > 0 ? box->width : 1;
}

/// Holds the measuring field on the overlay for as long as a layout runs.
class OnOverlay {
public:
    OnOverlay(DisplayObjectContainer* overlay, TextField& field) : overlay(overlay), field(field) {
        if (overlay)
            overlay->addChild(&field);
    }
    ~OnOverlay() {
        if (overlay && field.parent() == overlay)
            overlay->removeChild(&field);
    }
    OnOverlay(const OnOverlay&) = delete;
    OnOverlay& operator=(const OnOverlay&) = delete;

private:
    DisplayObjectContainer* overlay;
    TextField& field;
};

} // namespace

QuelSymbol::QuelSymbol(const Ref<QuelElement>& asset) : Asset(asset) {
    addChild(asset);
    update();
}

void QuelSymbol::update() {
    // A rasterised text has no texture to be measured by until it has drawn itself.
    if (const auto text = Asset.as<QuelTextRendered>())
        text->textWidth();
    const Rectangle size = QuelUtils::getAssetDimensions(Asset);
    Width = size.width;
    Height = size.height;
    if (!Asset->name.empty())
        name = Asset->name;
    // The holder carries the position in the line, so the element itself stays at its origin.
    Asset->setX(0);
    Asset->setY(0);
}

QuelSymbolTextRendered::QuelSymbolTextRendered(double width, double height, std::string_view text,
                                               const Elements& symbols, const TextFormat& format)
    : Text(make<QuelTextRendered>(width, height, "", format)), SymbolContainer(make<QuelElementContainer>()),
      OriginalTextStr(text), Width(toInt(width)), Height(toInt(height)) {
    addChild(Text);
    addChild(SymbolContainer);
    // Runs the first layout, even for an empty list; until then Text holds an empty string.
    setSymbols(symbols);
}

Ref<QuelSymbolTextRendered> QuelSymbolTextRendered::fromTextField(const Ref<TextField>& field,
                                                                  const Elements& symbols) {
    auto text = make<QuelSymbolTextRendered>(field->width(), field->height(), field->text(), symbols,
                                             field->defaultTextFormat());
    text->setFilters(field->filters());
    text->setX(field->x());
    text->setY(field->y());
    text->setRotation(field->rotation());
    return text;
}

void QuelSymbolTextRendered::setText(std::string_view text) {
    if (text == OriginalTextStr)
        return;
    OriginalTextStr = text;
    updateTexture();
}

void QuelSymbolTextRendered::setFilters(FilterList filters) {
    Text->setFilters(std::move(filters));
    updateTexture();
}

void QuelSymbolTextRendered::addSymbol(const Ref<QuelElement>& element) {
    addSymbolAt(element, static_cast<int>(OriginalSymbols.size()));
}

void QuelSymbolTextRendered::addSymbolAt(const Ref<QuelElement>& element, int index) {
    if (!element)
        return;
    const auto symbol = make<QuelSymbol>(element);
    // The place in this list decides which free token a symbol gets when no token has its name. An
    // index outside is clamped, so 9 in a list of 2 appends.
    OriginalSymbols.insert(OriginalSymbols.begin() + std::clamp<ptrdiff_t>(index, 0, std::ssize(OriginalSymbols)),
                           symbol);
    SymbolContainer->addChild(symbol);
    updateTexture();
}

void QuelSymbolTextRendered::removeSymbol(const Ref<QuelElement>& element) {
    removeSymbolAt(getSymbol(element));
}

void QuelSymbolTextRendered::removeSymbolAt(int index) {
    if (index < 0 || index >= std::ssize(OriginalSymbols))
        return;
    OriginalSymbols[index]->removeFromParent();
    OriginalSymbols.erase(OriginalSymbols.begin() + index);
    updateTexture();
}

void QuelSymbolTextRendered::setSymbols(const Elements& elements) {
    for (const Ref<QuelSymbol>& symbol : std::exchange(OriginalSymbols, {}))
        symbol->removeFromParent();
    for (const Ref<QuelElement>& element : elements)
        if (element)
            SymbolContainer->addChild(OriginalSymbols.emplace_back(make<QuelSymbol>(element)));
    updateTexture();
}

void QuelSymbolTextRendered::updateSymbol(const Ref<QuelElement>& element) {
    if (const int index = getSymbol(element); index >= 0) {
        OriginalSymbols[index]->update();
        updateTexture();
    }
}

void QuelSymbolTextRendered::center() {
    Centered = true;
    Text->center();
    // Text->center() moves the pivot only when no redraw is pending. Asking for the width forces a
    // pending one, so the offsets read below fit the current text. With the text at x 0, scale 1
    // and a pivot of 50, the symbols move to -50.
    Text->textWidth();
    // The text's pivot, whichever way it is aligned, is where the symbols' origin has gone.
    SymbolContainer->setX(Text->x() - Text->offsetX() * Text->scaleX());
    SymbolContainer->setY(Text->y() - Text->offsetY() * Text->scaleY());
}

// Holders of other kinds are dropped by the next layout, so adding one has no lasting effect. A
// QuelTextRendered passes as a QuelImage.
bool QuelSymbolTextRendered::isValidSymbol(const QuelSymbol& symbol) {
    const Ref<QuelElement> asset = symbol.asset();
    return asset.as<QuelImage>() || asset.as<QuelElementContainer>() || asset.as<QuelMovie>();
}

int QuelSymbolTextRendered::getSymbol(const Ref<QuelElement>& element) const {
    const auto found = std::ranges::find_if(OriginalSymbols, [&](const auto& s) { return element == s->asset(); });
    return found == OriginalSymbols.end() ? -1 : static_cast<int>(found - OriginalSymbols.begin());
}

void QuelSymbolTextRendered::updateTexture() {
    setSpacesForSymbols();
    if (Centered)
        center();
}

std::vector<QuelSymbolTextRendered::Slot> QuelSymbolTextRendered::initSymbolInsertStrings() const {
    // Pieces at even places are plain text and those at odd places are token names: "A %coin% B"
    // splits into "A ", "coin" and " B", giving the slots {"A ", "%COIN%"} and {" B", ""}.
    const std::vector<std::string> pieces = split(OriginalTextStr, "%");
    std::vector<Slot> slots;
    for (size_t i = 0; i < pieces.size(); i += 2) {
        const bool hasToken = i + 1 < pieces.size();
        slots.push_back({pieces[i], hasToken ? '%' + toLocaleUpperCase(pieces[i + 1], Util::LocaleId) + '%' : ""});
    }
    return slots;
}

std::vector<QuelSymbolTextRendered::Slot> QuelSymbolTextRendered::initSymbols() {
    for (const Ref<QuelSymbol>& symbol : OriginalSymbols) {
        // Hidden until setSpacesForSymbols finds a place, so a valid symbol without a token stays
        // invisible but remains in the list.
        symbol->visible = false;
        if (!isValidSymbol(*symbol))
            symbol->removeFromParent();
    }
    std::erase_if(OriginalSymbols, [](const auto& symbol) { return !isValidSymbol(*symbol); });

    std::vector<Slot> slots = initSymbolInsertStrings();
    std::vector<QuelSymbol*> unmatched;
    // Runs backwards so that unmatched ends with the earliest symbol and pop_back below hands them
    // out in list order. Of two symbols with the same name, the later one therefore takes the
    // first matching token.
    for (auto symbol = OriginalSymbols.rbegin(); symbol != OriginalSymbols.rend(); ++symbol) {
        const std::string& symbolName = (*symbol)->name;
        const std::string key = '%' + toLocaleUpperCase(symbolName) + '%';
        const auto slot = std::ranges::find_if(slots, [&](const Slot& s) { return !s.symbol && s.token == key; });
        if (!symbolName.empty() && slot != slots.end())
            slot->symbol = *symbol;
        else
            unmatched.push_back(*symbol);
    }
    for (Slot& slot : slots) {
        if (!slot.symbol && !slot.token.empty() && !unmatched.empty()) {
            slot.symbol = unmatched.back();
            unmatched.pop_back();
        }
    }
    return slots;
}

TextField& QuelSymbolTextRendered::prepareField() {
    if (!NativeTextField)
        NativeTextField = make<TextField>();
    QuelTextRendered::resetField(*NativeTextField, Width, Height, false);
    textFormat().target.reset();
    NativeTextField->setDefaultTextFormat(textFormat());
    NativeTextField->setFilters(QuelUtils::scaleFilters(filters(), QuelUtils::ScreenPixelDensity));
    return *NativeTextField;
}

void QuelSymbolTextRendered::setSpacesForSymbols() {
    std::vector<Slot> slots = initSymbols();
    TextField& field = prepareField();
    const OnOverlay measuring(MeasuringOverlay.get(), field);
    std::string withTokens;
    // Filled tokens count towards the length here, because the gaps that replace them are not
    // known until the width of a blank is.
    for (const Slot& slot : slots)
        withTokens += slot.before + (slot.symbol ? slot.token : "");
    const double blank = blankWidth(field, withTokens);

    std::string spaced;
    for (Slot& slot : slots) {
        spaced += slot.before;
        // Taken before the blanks are added, so it points at the first blank of the gap: after "A
        // " it is 2.
        slot.characterIndex = utf16Length(spaced);
        // A symbol 40 wide with blanks of 8 gets 5 of them.
        if (slot.symbol)
            spaced.append(std::max(0, toInt(slot.symbol->width() / blank)), ' ');
    }
    Util::setText(&field, spaced);

    for (const Slot& slot : slots) {
        const std::optional<Rectangle> box = field.getCharBoundaries(slot.characterIndex);
        // Without a box there is nowhere to put the symbol, which then stays hidden.
        if (!slot.symbol || !box)
            continue;
        // Half the width is added because the holder's origin is taken as the symbol's middle: a
        // gap at 30 and a width of 40 at scale 1 give 50.
        slot.symbol->setX(box->x + slot.symbol->width() * slot.symbol->scaleX() / 2);
        slot.symbol->setY(box->center().y);
        slot.symbol->visible = true;
    }
    Text->setText(spaced);
    Text->textWidth();
}

} // namespace quelmar
