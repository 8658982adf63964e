/*
 * Puts texts into fields in a font that can draw them and makes them fit. Plain text goes through
 * layOutText, which chooses the font, recalls the field's first size and shrinks the letters; HTML
 * text shares the choice of font but is scaled as a whole. Both rest on the font tables kept here,
 * so initValidSystemFonts must run before addSystemFontMapping, and both before texts are set.
 * Text in a device font may be drawn into a bitmap when it is rotated or has to act as a mask.
 */
#include "zqf/Util.h"

#include "runtime/display/BitmapObject.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Stage.h"
#include "runtime/text/Font.h"
#include "runtime/text/TextField.h"
#include "zqf/console/Console.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace zqf {

namespace {

struct FontMappingInfo {
    std::string Font;
    bool Embedded;
};

// Outranks the entries in FontMapping once it is set.
std::optional<FontMappingInfo> CatchAllFontMapping;
std::map<std::string, FontMappingInfo> FontMapping;
// Leads from a font that is not installed to a device font that is.
std::map<std::string, std::string> SystemFontMapping;
std::map<std::string, Font> ValidSystemFonts;
std::map<std::string, Font> ValidEmbeddedFonts;

/// The hyperlink target that marks a field whose border colour holds its initial font size.
constexpr const char* SIZE_MARK = "fixed";

constexpr double MULTILINE_STEP = 2;
constexpr double MULTILINE_MIN_SIZE = 12;
constexpr double MULTILINE_SIDE_ROOM = 6;
// A single line that starts below this size is left alone, though a step down from a larger size
// may land between the minimum and this.
constexpr double SINGLE_LINE_SHRINKS_FROM = 10;
constexpr double SINGLE_LINE_MIN_SIZE = 8;
constexpr double LEVEL_TOLERANCE = 0.01;

constexpr double DEVICE_MASK_SHRINK = 0.9;
constexpr double DEVICE_MASK_MARGIN = 5;

constexpr std::pair<std::string_view, std::string_view> LOWERED_CAPITALS[] = {
    {"À", "à"}, {"Ë", "ë"}, {"Ä", "ä"}, {"Ö", "ö"}, {"Ü", "ü"},
};

/// Holds a field level while it is measured.
class Levelled {
public:
    explicit Levelled(TextField& measured) : field(measured), rotation(field.rotation()) { field.setRotation(0); }
    ~Levelled() { field.setRotation(rotation); }

private:
    // Must stay declared before the rotation, which is initialised through it.
    TextField& field;
    double rotation;
};

std::string withLoweredCapitals(std::string text) {
    for (const auto& [capital, small] : LOWERED_CAPITALS)
        text = replaceAll(text, capital, small);
    return text;
}

// The first character speaks for the whole text. An empty field has no character to ask, so its
// default format is used.
TextFormat startFormat(const TextField& field) {
    return field.length() > 0 ? field.getTextFormat(0) : field.defaultTextFormat();
}

void remapFont(TextField& field, TextFormat& format) {
    std::optional<FontMappingInfo> mapping = CatchAllFontMapping;
    if (const auto entry = FontMapping.find(*format.font); !mapping && entry != FontMapping.end())
        mapping = entry->second;
    if (!mapping)
        return;
    format.font = mapping->Font;
    // This is provisional: both callers go on to chooseFont, which sets the flag again according
    // to the glyphs.
    field.setEmbedFonts(mapping->Embedded);
}

/// Keeps the embedded font when it can draw the whole text, and falls back to a device font otherwise.
void chooseFont(TextField& field, TextFormat& format, std::string probe) {
    // Line breaks have no glyphs, so they would make a usable embedded font fail the test. A comma
    // stands in for each.
    std::ranges::replace_if(
        probe, [](char c) { return c == '\n' || c == '\r'; }, ',');
    const auto embedded = ValidEmbeddedFonts.find(*format.font);
    field.setEmbedFonts(embedded != ValidEmbeddedFonts.end() && embedded->second.hasGlyphs(probe));
    if (field.embedFonts())
        return;
    format.font = Util::findValidSystemFont(*format.font);
    format.bold = false;
    format.italic = false;
}

// Without this memory each text would start from the size to which the last one was shrunk. A
// field of size 24 that went down to 18 starts at 24 again for the next text. The mark travels in
// the format, so the caller must set that format on the field afterwards. A stored 0 leaves the
// format's size as it is.
void recallInitialSize(TextField& field, TextFormat& format) {
    if (format.target != SIZE_MARK) {
        format.target = SIZE_MARK;
        // The colour now carries a number, so the border must not show.
        field.setBorder(false);
        field.setBorderColor(toUint(*format.size));
    } else if (field.borderColor() > 0) {
        format.size = field.borderColor();
    }
}

/// How many times the font size a multi-line text must leave free at the bottom.
double getDiffOffset(std::string_view font) {
    const std::string& locale = Util::LocaleId;
    if (contains(font, "GameDisplay"))
        return 0.95;
    if ((contains(locale, "ja") || contains(locale, "ko") || contains(locale, "zh")) && contains(font, "Arial"))
        return 1;
    if (contains(locale, "ru") && contains(font, "Impact"))
        return 0.95;
    return 0.3;
}

void shrinkMultiline(TextField& field, const TextFormat& format) {
    const Levelled level(field);
    const double margin = getDiffOffset(*format.font);
    const auto overflows = [&](double size) {
        // Text that cannot break into more lines can overflow sideways, so only then does the
        // width count.
        const bool cannotWrap = field.numLines() == 1 || !field.wordWrap();
        return field.textHeight() > field.height() - size * margin ||
               (cannotWrap && field.textWidth() > field.width() - MULTILINE_SIDE_ROOM);
    };
    // Stops before a step would go below the minimum, so a size of 15 goes to 13 and no further,
    // even if the text still overflows. The free space asked for shrinks along with the size: at
    // 20 and a margin of 0.3 it is 6.
    for (double size = *format.size; overflows(size) && size - MULTILINE_STEP >= MULTILINE_MIN_SIZE;) {
        size -= MULTILINE_STEP;
        // Only the size is given, so font, colour and the rest of the format stay.
        field.setTextFormat({.size = size});
    }
}

void shrinkSingleLine(TextField& field, double size, bool widestFilters) {
    const double filterWidth = Util::getFilterWidth(&field, widestFilters);
    const double width = field.width();
    field.holdLineHeight();
    while ((field.maxScrollH() > 0 || field.textWidth() * field.scaleX() + filterWidth > width) &&
           size >= SINGLE_LINE_SHRINKS_FROM) {
        // Estimates the size from the overflow instead of stepping down: size 20 in a width of 100
        // with 25 to scroll gives 20 * 100 / 125 = 16. The loop then measures again, since letters
        // do not scale exactly.
        const double fitting = std::floor(size * width / (width + field.maxScrollH() + filterWidth));
        const double next = std::max(SINGLE_LINE_MIN_SIZE, fitting);
        // With no scroll and no filters the estimate equals a whole size, and the loop would never
        // end without this exit.
        if (next == size)
            break;
        size = next;
        field.setTextFormat({.size = size});
    }
    field.setDefaultTextFormat({.size = size});
}

void layOutText(TextField& field, std::string text, bool remapFonts, bool widestFilters, bool shrink) {
    // Leaves early, so an empty text changes neither the font nor the remembered size.
    if (text.empty())
        return field.setText("");
    field.selectable = false;
    field.mouseEnabled = false;
    Util::fixBevelFilters(&field);

    TextFormat format = startFormat(field);
    if (remapFonts) {
        remapFont(field, format);
        // Comes before the choice of font, so that the glyphs tested are the ones that will be
        // drawn.
        text = withLoweredCapitals(std::move(text));
    }
    chooseFont(field, format, text);
    recallInitialSize(field, format);
    // New text takes on the default format, so this has to come before setText.
    field.setDefaultTextFormat(format);
    field.setText(text);

    // A box that follows its text never has room to spare, however small the text gets.
    if (!shrink || field.autoSize() != TextFieldAutoSize::None)
        return;
    if (field.multiline())
        shrinkMultiline(field, format);
    else
        shrinkSingleLine(field, *format.size, widestFilters);
}

// Adds up the turns of the object and its ancestors below the stage. A field at -10 inside a clip
// at 10 gives 0 and counts as level.
double totalRotation(const DisplayObject& object) {
    double total = 0;
    for (const DisplayObject* link = &object; link && link != object.stage(); link = link->parent())
        total += link->rotation();
    return total;
}

/// An empty picture of so many pixels, drawn with smoothing.
Ref<BitmapObject> makeCanvas(std::string name, double width, double height) {
    // A mirrored object has a negative scale, hence the absolute value. A bitmap needs at least
    // one pixel each way.
    const auto pixels = [](double length) { return std::max(1, toInt(std::ceil(std::abs(length)))); };
    auto canvas = make<BitmapObject>(make<Bitmap>(pixels(width), pixels(height)), true);
    canvas->setName(std::move(name));
    return canvas;
}

// setText finds an earlier copy by this name, so fields under one parent need different names, or
// one would remove the copy of another.
std::string copyName(const TextField& field) {
    return field.name() + "_bitmap";
}

/// A picture of the field at its scale, one pixel to a unit of its parent, so that it can be turned like any picture.
Ref<DisplayObject> replaceByCopy(TextField& field) {
    const Rectangle box = field.getBounds();
    const double scaleX = field.scaleX();
    const double scaleY = field.scaleY();
    const auto copy = makeCanvas(copyName(field), box.width * scaleX, box.height * scaleY);
    // The offset brings the corner of the scaled box to the bitmap's origin.
    copy->bitmap()->draw(field, Matrix{scaleX, 0, 0, scaleY, -box.x * scaleX, -box.y * scaleY});
    copy->setRotation(field.rotation());
    copy->setPosition(field.x(), field.y());
    // The copy takes the field's place in the stacking order.
    field.parent()->addChildAt(copy, field.parent()->getChildIndex(&field));
    // Emptied only after the drawing, so that the text does not show twice. The field stays in
    // place for the next text.
    field.setText("");
    return copy;
}

void maskWithDeviceText(Clip& clip, TextField& field, const DisplayObject& gradient) {
    Ref<BitmapObject> letters = dynamic_cast<BitmapObject*>(clip.getChildByName("mask_text"));
    if (letters)
        letters->bitmap()->clear();
    else
        letters = makeCanvas("mask_text", gradient.width() + 2 * DEVICE_MASK_MARGIN,
                             gradient.height() + 2 * DEVICE_MASK_MARGIN);
    const Rectangle area = gradient.boundsInParent();
    letters->setPosition(area.x - DEVICE_MASK_MARGIN, area.y - DEVICE_MASK_MARGIN);

    // The smaller letters keep the middle that the full-size ones had, as an embedded font's letters do, so that a
    // placard's title stands in the middle of the screen in every language.
    const double fullHeight = field.textHeight();
    field.setTextFormat({.size = *startFormat(field).size * DEVICE_MASK_SHRINK});
    // Moves the letters down by half of the height they lost: from 40 to 36 that is 2. The field's
    // matrix then leads into the clip's coordinates, and the last shift into those of the bitmap.
    Matrix toLetters{1, 0, 0, 1, 0, (fullHeight - field.textHeight()) / 2};
    toLetters.concat(field.matrix());
    toLetters.translate(-letters->x(), -letters->y());
    letters->bitmap()->draw(field, toLetters);

    // The Alpha mode cuts what lies beneath to the shape of the letters, but only within a parent
    // that is composed as a layer.
    clip.setBlendMode(BlendMode::Layer);
    letters->setBlendMode(BlendMode::Alpha);
    // Also brings a reused bitmap back to the top, since it cuts only what is drawn before it.
    clip.addChild(letters);
}

TextFieldAutoSize autoSizeFor(TextAlign align) {
    if (align == TextAlign::Left)
        return TextFieldAutoSize::Left;
    return align == TextAlign::Right ? TextFieldAutoSize::Right : TextFieldAutoSize::Center;
}

void scaleToFit(TextField& field, TextAlign align) {
    const Levelled level(field);
    // Measured unscaled, or an earlier fit would count twice.
    field.setScale(1);
    const double neededWidth = field.textWidth() + 2 * TextField::GUTTER + Util::getFilterWidth(&field);
    const double neededHeight = field.textHeight() + 2 * TextField::GUTTER;
    // The 1.0 keeps short texts from being enlarged. A field 100 wide that needs 125 is scaled to
    // 0.8 in both directions.
    field.setScale(std::min({1.0, field.width() / neededWidth, field.height() / neededHeight}));
    if (field.scaleY() != 1)
        field.setAutoSize(autoSizeFor(align));
}

} // namespace

void Util::initValidSystemFonts() {
    for (const Font& font : Font::enumerateFonts())
        (font.fontType == FontType::Device ? ValidSystemFonts : ValidEmbeddedFonts)[font.fontName] = font;
}

void Util::addFontMapping(const std::string& fontName, const std::string& replacement, bool embedded) {
    if (fontName == "*")
        CatchAllFontMapping = {replacement, embedded};
    else
        FontMapping[fontName] = {replacement, embedded};
}

void Util::addSystemFontMapping(const std::string& fontName, const std::vector<std::string>& candidates) {
    if (ValidSystemFonts.contains(fontName))
        return;
    for (const std::string& candidate : candidates)
        if (ValidSystemFonts.contains(candidate))
            SystemFontMapping[fontName] = candidate;
}

std::string Util::findValidSystemFont(const std::string& fontName) {
    // "_sans" is a generic name that the platform resolves itself, so it need not be among the
    // listed fonts.
    if (ValidSystemFonts.contains(fontName) || fontName == "_sans")
        return fontName;
    if (const auto mapped = SystemFontMapping.find(fontName); mapped != SystemFontMapping.end())
        return mapped->second;
    Console::error("Couldn't find suitable replacement for " + fontName);
    return "Arial";
}

Ref<DisplayObject> Util::setText(TextField* field, std::string_view text, bool remapFonts, bool rasteriseRotated,
                                 bool widestFilters, bool shrink) {
    if (!field)
        return nullptr;
    DisplayObjectContainer* parent = field->parent();
    // Comes before the exits below, so an old picture goes even when the new text is empty or
    // needs no copy.
    if (DisplayObject* oldCopy = parent ? parent->getChildByName(copyName(*field)) : nullptr)
        oldCopy->removeFromParent();
    layOutText(*field, std::string(text), remapFonts, widestFilters, shrink);
    // Embedded letters can be drawn at an angle, and an input field has to stay a live field.
    if (text.empty() || field->embedFonts() || !parent || field->type == TextFieldType::Input)
        return field;

    const double rotation = totalRotation(*field);
    if (rasteriseRotated && std::abs(rotation) >= LEVEL_TOLERANCE)
        return replaceByCopy(*field);
    // Turns the field against its ancestors: at 5 inside a parent at 10 the total is 15, and the
    // field goes to -10, which is level on screen.
    field->setRotation(field->rotation() - rotation);
    return field;
}

Ref<TextField> Util::setHtmlText(TextField* field, std::string_view html, bool mouseEnabled) {
    if (!field)
        return nullptr;
    TextFormat format = startFormat(*field);
    remapFont(*field, format);
    fixBevelFilters(field);
    chooseFont(*field, format, std::string(html));
    if (!field->embedFonts())
        field->setRotation(0);
    field->setDefaultTextFormat(format);
    field->setHtmlText(html);
    // Tags in the HTML can bring formats of their own, so the chosen one is laid over the whole
    // text again. The fit is measured only after that.
    field->setTextFormat(format);
    scaleToFit(*field, *format.align);
    field->mouseEnabled = mouseEnabled;
    return field;
}

void Util::setMaskText(Clip* clip, std::string_view text, bool remapFonts) {
    if (!clip)
        return;
    TextField* field = clip->find<TextField>("inst_text");
    DisplayObject* gradient = clip->find("inst_gradient");
    // setText may return a copy in place of the field or turn it, but masking needs the field
    // itself. Without both parts there is nothing to mask, and setText copes with a missing field.
    if (field && gradient)
        layOutText(*field, std::string(text), remapFonts, true, true);
    else
        setText(field, text, remapFonts, true, true);
    fixBevelFilters(clip);
    if (!field || !gradient)
        return;

    // The language may have changed since the last text, so each way of masking undoes the other.
    const bool embedded = field->embedFonts();
    // Device letters show through their bitmap, so the field itself is hidden.
    field->setVisible(embedded);
    gradient->setMask(embedded ? field : nullptr);
    if (!embedded)
        maskWithDeviceText(*clip, *field, *gradient);
    else if (DisplayObject* letters = clip->getChildByName("mask_text"))
        letters->removeFromParent();
}

void Util::checkForValidFontWithText(TextField* field, std::string_view text) {
    // Without any text there are no glyphs to test.
    if (!field || (text.empty() && field->length() == 0))
        return;
    TextFormat format = startFormat(*field);
    chooseFont(*field, format, text.empty() ? field->text() : std::string(text));
    if (!field->embedFonts())
        field->setRotation(0);
    // The default covers text set later, and the next call the text already there.
    field->setDefaultTextFormat(format);
    field->setTextFormat(format);
}

void Util::fixBevelFilters(DisplayObject* object) {
    if (!object)
        return;
    FilterList filters = object->filters();
    // Colours are compared as plain numbers, so red weighs most. After a swap the test fails,
    // which makes repeated calls harmless.
    for (Filter& filter : filters)
        if (auto* bevel = std::get_if<BevelFilter>(&filter); bevel && bevel->highlightColor < bevel->shadowColor)
            std::swap(bevel->highlightColor, bevel->shadowColor);
    if (filters != object->filters())
        object->setFilters(std::move(filters));
}

} // namespace zqf
