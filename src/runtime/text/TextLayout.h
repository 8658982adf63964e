#pragma once

#include "runtime/text/Shaper.h"
#include "runtime/text/StyledText.h"

#include <optional>
#include <vector>

namespace runtime {

void setSourceColor(cairo_t* cairo, uint32_t color);

/// Styled text broken into lines and placed, with the origin at the top left of the first line.
class TextLayout {
public:
    struct Options {
        /// The room for a line and its margins. None: as much as the widest needs.
        std::optional<double> width;
        bool wrap = false;
        bool embeddedOnly = false;
        bool masked = false;
        /// A lower line is padded above and below.
        double minLineHeight = 0;
    };

    struct Line {
        /// The line's characters, without the line break.
        size_t begin = 0;
        size_t end = 0;
        double x = 0;
        double top = 0;
        double width = 0;
        double height = 0;
        double baseline = 0;
        /// Margins and indents on both sides together.
        double margins = 0;
        TextAlign align = TextAlign::Left;

        double bottom() const { return top + height; }
    };

    /// `emptyFormat` shapes the one line of an empty text.
    TextLayout(const StyledText& text, const TextFormat& emptyFormat, const Options& options);

    /// There is always at least one.
    const std::vector<Line>& lines() const { return lines_; }
    const Line& lineOf(size_t index) const;
    double textWidth() const;
    /// The room that the widest line needs, margins included.
    double neededWidth() const;

    /// The left edge of a character; `index` may be the end of a line.
    double xOf(size_t index) const;
    double advanceOf(size_t index) const { return cells[index].advance; }
    /// The gap between characters that is nearest to a point.
    size_t indexAt(double x, double y) const;

    /// Draws from `firstLine` on, as long as the lines begin above `bottom`.
    void draw(cairo_t* cairo, size_t firstLine, double bottom) const;

private:
    struct Style {
        double size;
        uint32_t color;
        bool italic;
        bool underline;
    };

    struct Cell {
        /// From the start of the line.
        double x = 0;
        double advance = 0;
        Style style{};
    };

    void shapeRun(size_t begin, size_t end, const TextFormat& format);
    /// How a paragraph is broken into lines: by default, as many characters to a line as fit.
    struct Breaking {
        /// Taken off the room of every line.
        double narrower = 0;
        /// For Chinese and Japanese, the places inside words, from the start of the paragraph: a line ends there only
        /// where no word fits.
        const bool* insideWords = nullptr;
    };
    struct Wrap {
        std::vector<Line> lines;
        /// A line ends inside a word, as no break that is allowed fitted.
        bool splitsAWord = false;
    };

    void breakParagraph(size_t begin, size_t end, const TextFormat& format);
    Wrap wrapParagraph(size_t begin, size_t end, const TextFormat& format, const Breaking& breaking);
    void addLines(const Wrap& wrap, const TextFormat& format);
    size_t fillLine(size_t begin, size_t end, double room, const TextFormat& format, const bool* insideWords,
                    bool& splitsAWord);
    void addLine(Line line, const TextFormat& format);
    void alignLines();
    double blankTail(const Line& line) const;
    void drawLine(cairo_t* cairo, const Line& line) const;

    Options options;
    std::u16string units;
    std::vector<Cell> cells;
    /// In the order of their characters.
    std::vector<ShapedText::Glyph> glyphs;
    std::vector<Line> lines_;
    double nextTop = 0;
};

} // namespace runtime
