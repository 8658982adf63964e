#include "runtime/text/TextLayout.h"

#include <unicode/brkiter.h>
#include <unicode/uscript.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

namespace runtime {

namespace {

// In ems, the same for every face, and such that capitals, digits and ideographs stand in the middle of the line.
constexpr double ASCENT = 0.96;
constexpr double LINE_HEIGHT = 1.2;
constexpr double UNDERLINE_OFFSET = 0.1;
constexpr double UNDERLINE_THICKNESS = 0.07;
constexpr double ITALIC_SLANT = 0.2;

constexpr double DEFAULT_TAB_WIDTH = 36;
// Keeps a line that fits exactly from wrapping over a rounding error.
constexpr double FIT_TOLERANCE = 1e-6;
// A last line of East Asian text under this share of the line above it reads as a scrap left over.
constexpr double SHORT_TAIL = 0.5;
// Halvings of the search for the narrowest room that needs no more lines.
constexpr int EVENING_STEPS = 8;

bool isControl(char16_t unit) {
    return unit < u' ';
}

UScriptCode scriptOf(char16_t unit) {
    UErrorCode status = U_ZERO_ERROR;
    return uscript_getScript(unit, &status);
}

bool isHangul(char16_t unit) {
    return scriptOf(unit) == USCRIPT_HANGUL;
}

/// Also the marks that these scripts share, such as the long vowel mark of katakana.
bool isIdeographicOrKana(char16_t unit) {
    return uscript_hasScript(unit, USCRIPT_HAN) || uscript_hasScript(unit, USCRIPT_HIRAGANA) ||
           uscript_hasScript(unit, USCRIPT_KATAKANA);
}

bool isEastAsian(char16_t unit) {
    return isIdeographicOrKana(unit) || isHangul(unit);
}

// ICU's breakers are made once for the whole program; a build without the rules cannot lay out text at all.
icu::BreakIterator& made(icu::BreakIterator* breaker, const char* rules) {
    if (!breaker)
        throw std::runtime_error(std::string("ICU has no ") + rules + " rules");
    return *breaker;
}

icu::BreakIterator& lineBreaker() {
    static UErrorCode status = U_ZERO_ERROR;
    static icu::BreakIterator* const breaker =
        icu::BreakIterator::createLineInstance(icu::Locale("en@lb=strict"), status);
    return made(breaker, "line breaking");
}

// Chinese and Japanese have no spaces between words: ICU finds the words with its dictionary.
icu::BreakIterator& wordBreaker() {
    static UErrorCode status = U_ZERO_ERROR;
    static icu::BreakIterator* const breaker = icu::BreakIterator::createWordInstance(icu::Locale("ja"), status);
    return made(breaker, "word breaking");
}

/// Where a line may not end for a reader of Chinese or Japanese, though the line breaking rules allow it: inside a
/// word that ICU's dictionary finds, and before the hiragana that follow a kanji or a katakana word, which the
/// dictionary counts as words of their own but a reader keeps with it as endings and particles. The entry at `at`
/// is for the place before `text[at]`.
std::unique_ptr<bool[]> placesInsideWords(std::u16string_view text) {
    const icu::UnicodeString alias(false, text.data(), static_cast<int32_t>(text.size()));
    icu::BreakIterator& words = wordBreaker();
    words.setText(alias);
    std::vector<bool> boundary(text.size() + 1);
    for (int32_t at = words.first(); at != icu::BreakIterator::DONE; at = words.next())
        boundary[at] = true;

    auto inside = std::make_unique<bool[]>(text.size() + 1);
    for (size_t at = 1; at < text.size(); ++at) {
        if (!isIdeographicOrKana(text[at - 1]) || !isIdeographicOrKana(text[at]))
            continue;
        const UScriptCode before = scriptOf(text[at - 1]);
        const bool ending = scriptOf(text[at]) == USCRIPT_HIRAGANA &&
                            (before == USCRIPT_HAN || before == USCRIPT_KATAKANA || text[at - 1] == u'ー');
        inside[at] = ending || !boundary[at];
    }
    return inside;
}

/// The last place up to `limit` where a line that starts with `text` may end; 0 when there is none. A line may end
/// between any two ideographs; with `insideWords`, the places inside words counted from the start of `text`, one of
/// those is taken only where no other fits, and then `splitsAWord` is set.
size_t lastBreak(std::u16string_view text, size_t limit, const bool* insideWords, bool& splitsAWord) {
    const icu::UnicodeString alias(false, text.data(), static_cast<int32_t>(text.size()));
    icu::BreakIterator& breaker = lineBreaker();
    breaker.setText(alias);
    std::optional<int32_t> insideAWord;
    for (int32_t at = breaker.preceding(static_cast<int32_t>(limit) + 1); at > 0; at = breaker.previous()) {
        // Korean is written with spaces, and its words are kept whole.
        const bool insideKoreanWord = isHangul(text[at]) && text[at - 1] != u' ';
        if (insideKoreanWord || static_cast<size_t>(at) > limit)
            continue;
        if (insideWords && insideWords[at]) {
            insideAWord = insideAWord.value_or(at);
            continue;
        }
        return at;
    }
    splitsAWord = splitsAWord || insideAWord;
    return insideAWord.value_or(0);
}

double tabAdvance(double x, const TextFormat& format) {
    for (const double stop : *format.tabStops)
        if (stop > x)
            return stop - x;
    return DEFAULT_TAB_WIDTH - std::fmod(x, DEFAULT_TAB_WIDTH);
}

/// Moves an upright baseline onto a pixel edge, which keeps the feet of the letters sharp.
double snapToPixel(cairo_t* cairo, double y) {
    cairo_matrix_t matrix;
    cairo_get_matrix(cairo, &matrix);
    if (matrix.yx != 0 || matrix.yy == 0)
        return y;
    return (std::round(y * matrix.yy + matrix.y0) - matrix.y0) / matrix.yy;
}

} // namespace

void setSourceColor(cairo_t* cairo, uint32_t color) {
    cairo_set_source_rgb(cairo, (color >> 16 & 0xFF) / 255.0, (color >> 8 & 0xFF) / 255.0, (color & 0xFF) / 255.0);
}

TextLayout::TextLayout(const StyledText& text, const TextFormat& emptyFormat, const Options& layoutOptions)
    : options(layoutOptions), units(options.masked ? std::u16string(text.size(), u'*') : text.units()),
      cells(text.size()) {
    size_t begin = 0;
    for (const StyledText::Run& run : text.runs()) {
        shapeRun(begin, run.end, run.format);
        begin = run.end;
    }
    std::ranges::stable_sort(glyphs, {}, &ShapedText::Glyph::index);

    for (begin = 0; begin <= units.size();) {
        const size_t end = std::min(units.find(u'\n', begin), units.size());
        breakParagraph(begin, end, text.empty() ? emptyFormat : text.formatAt(begin));
        begin = end + 1;
    }
    alignLines();
}

void TextLayout::shapeRun(size_t begin, size_t end, const TextFormat& format) {
    const double size = *format.size > 0 ? *format.size : 0;
    for (size_t i = begin; i < end; ++i)
        cells[i].style = {size, *format.color, *format.italic, *format.underline};
    const Typeface typeface = Typeface::named(*format.font, *format.bold);
    if (size == 0 || (options.embeddedOnly && !typeface.embedded))
        return;

    while (begin < end) {
        const size_t stop = std::find_if(units.begin() + begin, units.begin() + end, isControl) - units.begin();
        const ShapedText& shaped =
            Shaper::instance().shape(std::u16string_view(units).substr(begin, stop - begin), typeface, *format.kerning);
        for (size_t i = 0; i < shaped.advances.size(); ++i)
            if (shaped.advances[i] != 0)
                cells[begin + i].advance = shaped.advances[i] * size + *format.letterSpacing;
        for (const ShapedText::Glyph& glyph : shaped.glyphs)
            glyphs.push_back({glyph.outline, begin + glyph.index, glyph.x * size, glyph.y * size});
        begin = stop + 1;
    }
}

void TextLayout::breakParagraph(size_t begin, size_t end, const TextFormat& format) {
    Breaking breaking;
    Wrap wrap = wrapParagraph(begin, end, format, breaking);
    const bool eastAsian = std::any_of(units.begin() + begin, units.begin() + end, isEastAsian);
    if (!eastAsian || wrap.lines.size() < 2 || wrap.splitsAWord)
        return addLines(wrap, format);

    // Between words where that costs no line.
    const std::unique_ptr<bool[]> insideWords =
        placesInsideWords(std::u16string_view(units).substr(begin, end - begin));
    const Wrap byWords = wrapParagraph(begin, end, format, {.insideWords = insideWords.get()});
    if (byWords.lines.size() == wrap.lines.size() && !byWords.splitsAWord) {
        breaking.insideWords = insideWords.get();
        wrap = byWords;
    }
    // A scrap alone on the last line: the narrowest room that keeps the count of lines evens them out.
    const size_t count = wrap.lines.size();
    if (wrap.lines[count - 1].width < SHORT_TAIL * wrap.lines[count - 2].width) {
        double fits = 0;
        double tooNarrow = std::ranges::max(wrap.lines, {}, &Line::width).width;
        for (int step = 0; step < EVENING_STEPS; ++step) {
            const double narrower = (fits + tooNarrow) / 2;
            const Wrap tried = wrapParagraph(begin, end, format, {narrower, breaking.insideWords});
            (tried.lines.size() == count && !tried.splitsAWord ? fits : tooNarrow) = narrower;
        }
        breaking.narrower = fits;
    }
    // Each wrap places the cells for its own lines, so the chosen one is made again.
    addLines(wrapParagraph(begin, end, format, breaking), format);
}

TextLayout::Wrap TextLayout::wrapParagraph(size_t begin, size_t end, const TextFormat& format,
                                           const Breaking& breaking) {
    Wrap wrap;
    double indent = *format.indent;
    const size_t paragraph = begin;
    do {
        Line line{.begin = begin, .x = *format.leftMargin + *format.blockIndent + indent, .align = *format.align};
        line.margins = line.x + *format.rightMargin;
        const double room =
            options.wrap && options.width ? *options.width - line.margins - breaking.narrower : INFINITY;
        const bool* insideWords = breaking.insideWords ? breaking.insideWords + (begin - paragraph) : nullptr;
        line.end = fillLine(begin, end, room, format, insideWords, wrap.splitsAWord);

        size_t inkEnd = line.end;
        while (options.wrap && inkEnd > begin && units[inkEnd - 1] == u' ')
            --inkEnd;
        if (inkEnd > begin)
            line.width = cells[inkEnd - 1].x + cells[inkEnd - 1].advance;
        wrap.lines.push_back(line);
        begin = line.end;
        indent = 0;
    } while (begin < end);
    return wrap;
}

void TextLayout::addLines(const Wrap& wrap, const TextFormat& format) {
    for (const Line& line : wrap.lines)
        addLine(line, format);
}

/// Places characters until the room is used up, and gives the end of the line. Blanks may hang over the edge.
size_t TextLayout::fillLine(size_t begin, size_t end, double room, const TextFormat& format, const bool* insideWords,
                            bool& splitsAWord) {
    double x = 0;
    for (size_t i = begin; i < end; ++i) {
        Cell& cell = cells[i];
        if (units[i] == u'\t')
            cell.advance = tabAdvance(x, format);
        cell.x = x;
        x += cell.advance;
        if (x > room + FIT_TOLERANCE && i > begin && units[i] != u' ' && cell.advance > 0) {
            const size_t wordEnd =
                lastBreak(std::u16string_view(units).substr(begin, end - begin), i - begin, insideWords, splitsAWord);
            if (wordEnd > 0)
                return begin + wordEnd;
            splitsAWord = true;
            return i;
        }
    }
    return end;
}

void TextLayout::addLine(Line line, const TextFormat& format) {
    double size = line.begin == line.end ? *format.size : 0;
    for (size_t i = line.begin; i < line.end; ++i)
        size = std::max(size, cells[i].style.size);
    line.top = nextTop;
    line.height = std::max(size * LINE_HEIGHT, options.minLineHeight);
    line.baseline = line.top + line.height / 2 + size * (ASCENT - LINE_HEIGHT / 2);
    nextTop = line.bottom() + *format.leading;
    lines_.push_back(line);
}

void TextLayout::alignLines() {
    const double width = options.width.value_or(neededWidth());
    for (Line& line : lines_) {
        const double spare = std::max(0.0, width - line.margins - line.width);
        if (line.align == TextAlign::Center)
            line.x += std::min(spare, (spare + blankTail(line)) / 2);
        else if (line.align == TextAlign::Right)
            line.x += spare;
    }
}

/// Full-width punctuation leaves the end of its cell empty, which would make a centred line look pushed to the left.
double TextLayout::blankTail(const Line& line) const {
    constexpr std::u16string_view PUNCTUATION = u"！？。、，：";
    const bool punctuated = line.end > line.begin && PUNCTUATION.find(units[line.end - 1]) != PUNCTUATION.npos;
    return punctuated ? cells[line.end - 1].advance / 2 : 0;
}

const TextLayout::Line& TextLayout::lineOf(size_t index) const {
    return *std::prev(std::ranges::upper_bound(lines_, index, {}, &Line::begin));
}

double TextLayout::textWidth() const {
    return std::ranges::max(lines_, {}, &Line::width).width;
}

double TextLayout::neededWidth() const {
    double width = 0;
    for (const Line& line : lines_)
        width = std::max(width, line.width + line.margins);
    return width;
}

double TextLayout::xOf(size_t index) const {
    const Line& line = lineOf(index);
    return index == line.begin ? line.x : line.x + cells[index - 1].x + cells[index - 1].advance;
}

size_t TextLayout::indexAt(double x, double y) const {
    const auto below = std::ranges::find_if(lines_, [&](const Line& line) { return y < line.bottom(); });
    const Line& line = below == lines_.end() ? lines_.back() : *below;
    for (size_t i = line.begin; i < line.end; ++i)
        if (cells[i].advance > 0 && x < line.x + cells[i].x + cells[i].advance / 2)
            return i;
    return line.end;
}

void TextLayout::draw(cairo_t* cairo, size_t firstLine, double bottom) const {
    cairo_set_fill_rule(cairo, CAIRO_FILL_RULE_WINDING);
    for (size_t i = firstLine; i < lines_.size() && lines_[i].top < bottom; ++i)
        drawLine(cairo, lines_[i]);
}

void TextLayout::drawLine(cairo_t* cairo, const Line& line) const {
    const double baseline = snapToPixel(cairo, line.baseline);
    cairo_matrix_t fieldSpace;
    cairo_get_matrix(cairo, &fieldSpace);

    auto glyph = std::ranges::lower_bound(glyphs, line.begin, {}, &ShapedText::Glyph::index);
    for (; glyph != glyphs.end() && glyph->index < line.end; ++glyph) {
        const Cell& cell = cells[glyph->index];
        const Style& style = cell.style;
        const double scale = style.size / Shaper::OUTLINE_SIZE;
        const double slant = style.italic ? -ITALIC_SLANT * scale : 0;
        const cairo_matrix_t placement{scale, 0, slant, scale, line.x + cell.x + glyph->x, baseline + glyph->y};
        cairo_transform(cairo, &placement);
        cairo_append_path(cairo, glyph->outline);
        cairo_set_matrix(cairo, &fieldSpace);
        setSourceColor(cairo, style.color);
        cairo_fill(cairo);
        if (style.underline) {
            cairo_rectangle(cairo, line.x + cell.x, baseline + style.size * UNDERLINE_OFFSET, cell.advance,
                            style.size * UNDERLINE_THICKNESS);
            cairo_fill(cairo);
        }
    }
}

} // namespace runtime
