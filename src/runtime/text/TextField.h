#pragma once

#include "runtime/display/InteractiveObject.h"
#include "runtime/text/StyledText.h"
#include "runtime/text/TextFormat.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace runtime {

class MouseEvent;
class TextLayout;

enum class TextFieldAutoSize { None, Left, Center, Right };
enum class TextFieldType { Dynamic, Input };

/// A box of formatted text, optionally editable. Texts are UTF-8, indexes count UTF-16 units, and every metric is
/// current as soon as a change has been made. A line is 1.2 times the font size high, with capitals in its middle.
class TextField : public InteractiveObject {
public:
    /// The empty strip inside each side of the box.
    static constexpr double GUTTER = 2;
    /// Sent when `scrollV` changes. Event::CHANGE is sent when the player has edited the text.
    static constexpr const char* SCROLL = "scroll";

    TextField();
    ~TextField() override;

    /// Told of every field that is drawn, on the screen or into a texture: the rig reads what a player sees.
    static inline std::function<void(const TextField&)> DrawnFieldObserver;

    std::string text() const;
    /// The whole text takes the default format.
    void setText(std::string_view text);
    /// The new text continues in the format of the last character.
    void appendText(std::string_view text);
    /// Understands b, i, u, font, p, a and br; other tags are dropped.
    void setHtmlText(std::string_view html);
    int length() const;

    const TextFormat& defaultTextFormat() const { return defaultFormat; }
    /// Affects text that is set from now on.
    void setDefaultTextFormat(const TextFormat& format);
    /// What the characters from `begin` up to `end` have in common. Without `end`: one character; without both: all.
    TextFormat getTextFormat(int begin = -1, int end = -1) const;
    void setTextFormat(const TextFormat& format, int begin = -1, int end = -1);
    uint32_t textColor() const;
    void setTextColor(uint32_t color);

    /// These resize the box and leave the scale alone.
    void setWidth(double width) override;
    void setHeight(double height) override;
    /// Sizes the box in the field's own units.
    void setBoxSize(double width, double height);

    bool multiline() const { return multiline_; }
    void setMultiline(bool multiline);
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool wordWrap);
    TextFieldAutoSize autoSize() const { return autoSize_; }
    void setAutoSize(TextFieldAutoSize autoSize);
    /// While set, text in a font that is not embedded has no width and is not drawn.
    bool embedFonts() const { return embedFonts_; }
    void setEmbedFonts(bool embedFonts);
    bool displayAsPassword() const { return displayAsPassword_; }
    void setDisplayAsPassword(bool masked);
    bool border() const { return border_; }
    void setBorder(bool border);
    uint32_t borderColor() const { return borderColor_; }
    void setBorderColor(uint32_t color);

    /// Until the next text, a single line keeps the height it has now, as far as the box allows, and smaller letters
    /// stand in its middle.
    void holdLineHeight();

    double textWidth() const;
    double textHeight() const;
    int numLines() const;
    /// How far the widest line overflows the box less its gutters and margins.
    int maxScrollH() const;
    /// The first visible line, from 1.
    int scrollV() const;
    void setScrollV(int line);
    int maxScrollV() const;
    /// The character's advance, letter spacing included, by its line's height. None for a line break.
    std::optional<Rectangle> getCharBoundaries(int index) const;

    int caretIndex() const { return caret; }
    int selectionBeginIndex() const;
    int selectionEndIndex() const;
    void setSelection(int anchorIndex, int caretIndex);

    TextFieldType type = TextFieldType::Dynamic;
    bool selectable = true;
    std::string antiAliasType = "normal";
    /// The characters that may be typed, as in "0-9a-f"; those after a "^" are refused instead. None allows all.
    std::optional<std::string> restrict;

    Rectangle contentBounds() const override { return {0, 0, boxWidth, boxHeight}; }
    void drawContent(cairo_t* cairo) const override;

    bool takesFocus() const override { return type == TextFieldType::Input; }
    void keyPressed(int keyCode) override;
    void textTyped(const std::string& text) override;
    void focusChanged(bool focused) override;

private:
    const TextLayout& layout() const;
    void setLayoutFlag(bool& flag, bool value);
    void textChanged();
    void layoutChanged();
    void fitBoxToText();
    /// The range that the index arguments of the format operations stand for. Throws when it is outside the text.
    std::pair<size_t, size_t> formatRange(int begin, int end) const;
    /// Where the layout's origin lies in the field.
    Point textOrigin() const;

    void onPointer(MouseEvent& event);
    int neighbourOfCaret(int direction) const;
    void replaceSelection(std::u16string_view text);
    void drawSelection(cairo_t* cairo) const;

    StyledText content;
    TextFormat defaultFormat = TextFormat::initial();
    mutable std::unique_ptr<TextLayout> cachedLayout;
    double boxWidth = 100;
    double boxHeight = 100;
    double heldLineHeight = 0;
    TextFieldAutoSize autoSize_ = TextFieldAutoSize::None;
    bool multiline_ = false;
    bool wordWrap_ = false;
    bool embedFonts_ = false;
    bool displayAsPassword_ = false;
    bool border_ = false;
    uint32_t borderColor_ = 0;
    bool hasFocus = false;
    int firstLine = 1;
    int anchor = 0;
    int caret = 0;
};

} // namespace runtime
