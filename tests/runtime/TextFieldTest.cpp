#include "runtime/text/TextField.h"

#include "runtime/display/Bitmap.h"
#include "runtime/display/InputEvents.h"
#include "runtime/text/Font.h"
#include "runtime/text/Locale.h"

#include <gtest/gtest.h>

using namespace runtime;

namespace {

constexpr const char* JAPANESE = "TT-JTC江戸文字「風雲」P";
constexpr const char* KOREAN = "HY헤드라인B";
constexpr const char* CHINESE = "方正琥珀简体";

// The two default formats are laid over each other: the first gives font and size, the second
// changes only the members that the caller set. A test therefore names just what differs.
Ref<TextField> makeField(const std::string& text, const TextFormat& format = {}, double width = 400,
                         double height = 200) {
    auto field = make<TextField>();
    field->setDefaultTextFormat({.font = "M PLUS 1", .size = 40});
    field->setDefaultTextFormat(format);
    field->setBoxSize(width, height);
    field->setText(text);
    return field;
}

Ref<Bitmap> picture(const TextField& field) {
    auto bitmap = make<Bitmap>(500, 300);
    bitmap->draw(field);
    return bitmap;
}

// Keeps the top of the last box seen and records an index when the next box has another top. Units
// without a box, such as line breaks, are passed over, so a blank line adds no start. The initial
// -1 makes the first box count.
std::vector<int> lineStarts(const TextField& field) {
    std::vector<int> starts;
    double top = -1;
    for (int i = 0; i < field.length(); ++i)
        if (const auto box = field.getCharBoundaries(i); box && std::exchange(top, box->y) != box->y)
            starts.push_back(i);
    return starts;
}

} // namespace

TEST(TextField, CapitalsAndIdeographsStandInTheMiddleOfAOneLineBox) {
    const std::pair<const char*, const char*> samples[] = {
        {"M PLUS 1", "HIGH 100"}, {JAPANESE, "開始画面"}, {KOREAN, "한국어를"}, {CHINESE, "开始简体"}};
    for (const auto& [font, text] : samples) {
        // The height is one line of 48 and two gutters of 2, 52 in all, so the ink has to centre
        // on 26, and on 200 across.
        const auto field = makeField(text, {.font = font, .align = TextAlign::Center}, 400, 40 * 1.2 + 4);
        const Rectangle ink = picture(*field)->inkBounds();
        EXPECT_NEAR(ink.center().x, 200, 2) << text;
        EXPECT_NEAR(ink.center().y, 26, 1.5) << text;
    }
}

TEST(TextField, EachLanguageHasItsOwnGlyphs) {
    const auto pixels = [](const char* text, const char* font) {
        const auto bitmap = picture(*makeField(text, {.font = font}));
        return std::vector(bitmap->pixels(), bitmap->pixels() + bitmap->width() * bitmap->height());
    };
    // Two boxes for missing glyphs would look alike.
    EXPECT_FALSE(pixels("한", KOREAN) == pixels("글", KOREAN));
    // Both fonts get the same code point, so a difference in the pixels can come only from the
    // font.
    EXPECT_FALSE(pixels("骨", JAPANESE) == pixels("骨", CHINESE));
    EXPECT_TRUE(pixels("Play 7", KOREAN) == pixels("Play 7", "M PLUS 1"));
}

TEST(TextField, WrapsBetweenWordsAndBetweenIdeographs) {
    // Of the 190 units 186 remain inside the gutters, room for four ideographs of 40. The full
    // stop may not begin a line, so it takes the character before it down and the break moves from
    // 4 to 3. A word too long for the line is cut at 4, and a carriage return with its line feed
    // counts as one unit.
    const std::pair<const char*, std::vector<int>> cases[] = {
        {"one two three", {0, 8}}, {"あいうえおかき", {0, 4}}, {"あいうえ。かき", {0, 3}},
        {"하나 둘셋넷", {0, 3}},   {"WWWWWWW", {0, 4}},        {"a\r\n\nb", {0, 3}},
    };
    for (const auto& [text, starts] : cases) {
        const auto field = makeField(text, {}, 190);
        field->setWordWrap(true);
        EXPECT_EQ(lineStarts(*field), starts) << text;
        EXPECT_EQ(field->maxScrollH(), 0) << text;
    }
}

// A Latin line takes all the words that fit, even when one is left over for the last line. Chinese and Japanese
// lines end between words, and in these and in Korean a scrap left over is drawn up into an even pair of lines.
TEST(TextField, EastAsianLinesEndBetweenWordsAndLeaveNoScrap) {
    // The Chinese text has 16 units and breaks at 9: seven ideographs and two digits stand above
    // seven characters, where a full first line would leave only the end below.
    const std::tuple<const char*, double, std::vector<int>> cases[] = {
        {"Earn 12 more stars to play this world!", 640, {0, 32}},
        {"再获得12颗星即可进入这个世界！", 540, {0, 9}},
        {"あと12個の星でこのワールドを遊べます！", 560, {0, 10}},
        {"あと12個の星でこのワールドを遊べます！", 400, {0, 8, 15}},
        {"별을 12개 더 모으면 이 월드를 플레이할 수 있어요!", 760, {0, 15}},
    };
    for (const auto& [text, width, starts] : cases) {
        const auto field = makeField(text, {}, width, 300);
        field->setWordWrap(true);
        EXPECT_EQ(lineStarts(*field), starts) << text << " at " << width;
    }
}

TEST(TextField, OverflowCountsGuttersAndMarginsAndIsClipped) {
    const auto field = makeField("Overflow", {.leftMargin = 5, .rightMargin = 7});
    // Two gutters make 4 and the margins 5 + 7 make 12. At this width nothing overflows, and half
    // a unit less already counts as 1.
    const double exact = field->textWidth() + 4 + 12;
    field->setWidth(exact);
    EXPECT_EQ(field->maxScrollH(), 0);
    field->setWidth(exact - 0.5);
    EXPECT_EQ(field->maxScrollH(), 1);
    field->setWidth(60);
    EXPECT_EQ(field->scaleX(), 1);
    EXPECT_LE(picture(*field)->inkBounds().right(), 60);
}

TEST(TextField, CharacterBoxesCountUtf16UnitsAndIncludeLetterSpacing) {
    const auto field = makeField("あい\nう", {.leading = 3, .blockIndent = 5, .letterSpacing = 10});
    // The second character starts at gutter 2 + indent 5 + one advance of 40 + 10, which is 57.
    // The second line starts at 2 + 48 + 3 = 53, and the text height is 48 + 3 + 48 = 99. Index 2
    // is the line break and 4 is past the end, so neither has a box.
    EXPECT_EQ(field->getCharBoundaries(1), (Rectangle{57, 2, 50, 48}));
    EXPECT_EQ(field->getCharBoundaries(2), std::nullopt);
    EXPECT_EQ(field->getCharBoundaries(3), (Rectangle{7, 53, 50, 48}));
    EXPECT_EQ(field->getCharBoundaries(4), std::nullopt);
    EXPECT_EQ(field->textHeight(), 99);
}

TEST(TextField, AutoSizeKeepsItsAnchor) {
    // Two ideographs and the gutters make 84. In the original width of 400 that leaves 316 on the
    // left when the right edge stays put, and half of it, 158, when the centre does.
    const std::pair<TextFieldAutoSize, double> cases[] = {
        {TextFieldAutoSize::Left, 0}, {TextFieldAutoSize::Center, 158}, {TextFieldAutoSize::Right, 316}};
    for (const auto& [mode, x] : cases) {
        const auto field = makeField("あ");
        field->setAutoSize(mode);
        field->appendText("い");
        EXPECT_EQ(field->boundsInParent(), (Rectangle{x, 0, 84, 52}));
    }
}

TEST(TextField, OnlyEmbeddedFontsShowWhileTheFlagIsSet) {
    const auto field = makeField("Text", {.font = "Arial"});
    field->setEmbedFonts(true);
    EXPECT_EQ(field->textWidth(), 0);
    EXPECT_TRUE(picture(*field)->inkBounds().isEmpty());
    field->setTextFormat({.font = "GameDisplay"});
    EXPECT_GT(field->textWidth(), 0);

    const Font font{"GameDisplay", FontType::Embedded};
    EXPECT_TRUE(font.hasGlyphs("Größe, 1/3…"));
    EXPECT_FALSE(font.hasGlyphs("1 레벨"));
}

TEST(TextField, FormatsApplyToRangesAndLeaveUnsetMembersAlone) {
    const auto field = makeField("");
    field->setHtmlText("I<font color='#ff0000'>I<b>&lt;</b></font><br>x<oops");
    // The entity becomes one character, the br a line break, and the tag that never closes stays
    // as plain text.
    EXPECT_EQ(field->text(), "II<\nx<oops");
    field->setTextFormat({.target = "mark"}, 0, 2);
    EXPECT_EQ(field->getTextFormat(1).color, 0xFF0000u);
    EXPECT_EQ(field->getTextFormat(1).target, "mark");
    EXPECT_EQ(field->getTextFormat(2).bold, true);
    // Over the whole text a member has a value only where all of it agrees: the colours differ,
    // the size does not.
    EXPECT_EQ(field->getTextFormat().color, std::nullopt);
    EXPECT_EQ(field->getTextFormat().size, 40);
    const Point red = field->getCharBoundaries(1)->center();
    EXPECT_EQ(picture(*field)->getPixel32(int(red.x), int(red.y)), 0xFFFF0000);
    EXPECT_THROW(field->setTextFormat({}, 0, 99), std::out_of_range);
}

TEST(TextField, ScrollsByLines) {
    const auto field = makeField("1\n2\n3\n4\n5", {}, 100, 100);
    int notices = 0;
    field->addEventListener(TextField::SCROLL, closure([&] { ++notices; }));
    // Inside the gutters 96 units hold two lines of 48, so of five lines the fourth is the last
    // that can stand on top. 99 is cut to 4, and setting 4 again changes nothing and sends no
    // second notice.
    field->setScrollV(99);
    field->setScrollV(4);
    EXPECT_EQ(field->scrollV(), 4);
    EXPECT_EQ(notices, 1);
    field->setText("1");
    EXPECT_EQ(field->scrollV(), 1);
}

TEST(TextField, TypingEditsAtTheCaretAndHonoursTheRestriction) {
    const auto field = makeField("");
    field->textTyped("ignored");
    field->type = TextFieldType::Input;
    // The caret at the front lets everything through except what follows it, here the backtick and
    // the digits. Of the typed text a, c and the emoji remain; one backspace removes the emoji
    // whole, though it is two UTF-16 units.
    field->restrict = "^`0-9";
    field->textTyped("a`1c😀");
    field->keyPressed(keys::BACKSPACE);
    field->keyPressed(keys::LEFT);
    field->textTyped("b");
    EXPECT_EQ(field->text(), "abc");

    // The press puts the caret before the b and the drag runs past the end of the text, so typing
    // replaces "bc".
    field->dispatchEvent(MouseEvent(MouseEvent::MOUSE_DOWN, field->getCharBoundaries(1)->x + 1, 20));
    field->dispatchEvent(MouseEvent(MouseEvent::MOUSE_MOVE, 390, 20, true));
    field->textTyped("WW");
    EXPECT_EQ(field->text(), "aWW");

    field->setDisplayAsPassword(true);
    EXPECT_EQ(field->textWidth(), makeField("***")->textWidth());
    EXPECT_EQ(field->text(), "aWW");
}

TEST(Locale, FormatsNumbersAndCaseWithoutTheMachinesLocale) {
    for (const char* id : {"", "i-default", "xx-YY", "not a locale"})
        EXPECT_EQ(NumberFormatter(id).actualLocaleIDName(), "en-US") << id;
    EXPECT_EQ(NumberFormatter("ja-JP").formatInt(-1234567), "-1,234,567");
    NumberFormatter german("de-DE");
    EXPECT_EQ(german.groupingSeparator(), ".");
    EXPECT_EQ(german.formatNumber(1234.5), "1.234,50");
    german.trailingZeros = false;
    EXPECT_EQ(german.formatNumber(1234.5), "1.234,5");
    EXPECT_TRUE(DateTimeFormatter("ko-KR").format(1.5e12).starts_with("2017년 7월"));
    EXPECT_EQ(toLocaleUpperCase("straße i", "en-US"), "STRASSE I");
    EXPECT_EQ(toLocaleUpperCase("i", "tr-TR"), "İ");
}
