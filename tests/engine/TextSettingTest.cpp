/*
 * Checks how Util::setText, setHtmlText and setMaskText fit a string into a field or clip, and
 * which format and filters TextStyles hands out. Most tests build a field with makeField, set a
 * text through Util and read the outcome back from the same field, so later steps depend on what
 * earlier texts left behind. Where the look matters, the result is drawn into a Bitmap and its ink
 * or pixels are measured.
 */
#include "game_lib/locale/TextStyles.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/BitmapObject.h"
#include "runtime/display/ClipLibrary.h"
#include "runtime/text/TextField.h"
#include "zqf/Util.h"

#include <gmock/gmock.h>

using namespace game_lib;

namespace {

constexpr const char* KOREAN_FONT = "HY헤드라인B";
constexpr const char* LONG_TEXT = "A label that is far too long for the little box that it was given";

class TextSetting : public testing::Test {
protected:
    TextSetting() { Util::initValidSystemFonts(); }

    static Ref<TextField> makeField(double width, double height, double size, bool multiline = false) {
        auto field = make<TextField>();
        field->setName("label");
        // The size goes in through the default format. The tests expect a field to return to it
        // when a short text follows one that had to shrink.
        field->setDefaultTextFormat({.font = "M PLUS 1", .size = size});
        field->setBoxSize(width, height);
        field->setMultiline(multiline);
        field->setWordWrap(multiline);
        return field;
    }

    static double sizeAfter(TextField* field, std::string_view text) {
        // The object setText returns is dropped and the size is read from the field itself, so
        // this helper does not suit rotated fields, whose text moves into a bitmap copy.
        Util::setText(field, text);
        return *field->getTextFormat().size;
    }
};

} // namespace

TEST_F(TextSetting, ALongLabelShrinksAndTheNextShortOneIsFullSizeAgain) {
    const auto field = makeField(150, 50, 36);
    field->setFilters({GlowFilter{.blurX = 8}});
    EXPECT_LT(sizeAfter(field, "PLAY AGAIN"), 30);
    // The upper limit keeps 16 of the 150 units free, twice the glow's blurX of 8. The lower limit
    // catches a label that shrank further than it had to.
    EXPECT_THAT(field->textWidth(), testing::AllOf(testing::Le(150 - 16), testing::Gt(110)));
    const auto bitmap = make<Bitmap>(150, 50);
    bitmap->draw(*field);
    // The 36 is the full size, not the shrunk one: the middle of the letters must stay at 2 + 21.6
    // = 23.6 from the top, however small they became.
    EXPECT_NEAR(bitmap->inkBounds().center().y, 2 + 36 * 0.6, 1);
    EXPECT_EQ(sizeAfter(field, LONG_TEXT), 8);
    // An empty text in between must not make the field forget its full size of 36.
    Util::setText(field, "");
    EXPECT_EQ(sizeAfter(field, "OK"), 36);

    field->setBorderColor(0);
    // A size set from outside becomes the new full size, so the short text stays at 60 instead of
    // going back to 36.
    field->setTextFormat({.size = 60});
    EXPECT_EQ(sizeAfter(field, "OK"), 60);
    // A start of 9 is left alone, even though the same text brought 36 down to 8.
    EXPECT_EQ(sizeAfter(makeField(50, 50, 9), LONG_TEXT), 9);
}

TEST_F(TextSetting, SeveralLinesShrinkByTwoDownToTwelve) {
    // Sizes fall in steps of two and never pass below 12: 14 takes one step, 31 takes nine to
    // reach 13, and 13 stays because the next step would be 11.
    for (const auto& [from, to] : {std::pair{13, 13}, {14, 12}, {31, 13}})
        EXPECT_EQ(sizeAfter(makeField(60, 30, from, true), LONG_TEXT), to);
    const auto field = makeField(300, 100, 40, true);
    const double size = sizeAfter(field, LONG_TEXT);
    // The text must leave 0.3 of its size free in the box, so at size 20 the limit would be 94.
    // Setting the next larger size by hand must break that limit, which proves that shrinking
    // stopped at the first size that fits.
    EXPECT_LE(field->textHeight(), 100 - 0.3 * size);
    field->setTextFormat({.size = size + 2});
    EXPECT_GT(field->textHeight(), 100 - 0.3 * (size + 2));
}

TEST_F(TextSetting, ABoxThatFollowsItsTextNeverShrinksIt) {
    for (const bool multiline : {false, true}) {
        const auto field = makeField(60, 30, 30, multiline);
        field->setAutoSize(TextFieldAutoSize::Left);
        field->setFilters({GlowFilter{}});
        EXPECT_EQ(sizeAfter(field, LONG_TEXT), 30);
    }
}

TEST_F(TextSetting, ChoosesTheLanguagesFontOrAStandIn) {
    Util::addSystemFontMapping("Berlin Sans FB Bold", {"Arial", "Futura", "Absent"});
    const auto field = makeField(400, 50, 20);
    field->setDefaultTextFormat({.font = "Berlin Sans FB Bold", .bold = true});
    Util::setText(field, "Ärger\nÉ");
    EXPECT_TRUE(field->embedFonts());
    // In the embedded font the Ä is expected in lower case while the É keeps its case.
    EXPECT_EQ(field->text(), "ärger\nÉ");

    // The Hangul comes with false as third argument. The field must leave the embedded fonts, keep
    // the capital Ä and drop the bold of its default format.
    Util::setText(field, "Ä 레벨", false);
    EXPECT_FALSE(field->embedFonts());
    EXPECT_EQ(field->text(), "Ä 레벨");
    EXPECT_EQ(field->getTextFormat().font, "Futura");
    EXPECT_EQ(field->getTextFormat().bold, false);

    Util::addFontMapping("Futura", "Arial", false);
    Util::addFontMapping("*", KOREAN_FONT, false);
    Util::setText(field, "OK");
    // With both mappings in place, even plain Latin text ends up in the font of the "*" entry, not
    // in Arial.
    EXPECT_EQ(field->getTextFormat().font, KOREAN_FONT);
    EXPECT_EQ(Util::findValidSystemFont("Absent"), "Arial");
}

TEST_F(TextSetting, RotatedDeviceTextIsReplacedByOneCopy) {
    const auto parent = make<Sprite>();
    const auto field = makeField(120, 40, 24);
    parent->addChild(field);
    // The parent is turned, not the field, so setText has to take the rotation of ancestors into
    // account.
    parent->setRotation(30);
    Util::setText(field, "하나");
    const auto copy = Util::setText(field, "둘").as<BitmapObject>();
    ASSERT_TRUE(copy);
    // Two texts were set, yet there is one copy, placed just below the field. The field itself is
    // emptied so that the text is not drawn twice.
    EXPECT_THAT(parent->children(), testing::ElementsAre(copy, field));
    EXPECT_EQ(copy->name(), "label_bitmap");
    EXPECT_EQ(copy->boundsInParent(), field->boundsInParent());
    EXPECT_FALSE(copy->bitmap()->inkBounds().isEmpty());
    EXPECT_EQ(field->text(), "");
    // One pixel to a unit of the parent, whatever the field's own scale.
    field->setScale(0.5);
    const auto half = Util::setText(field, "넷").as<BitmapObject>();
    // The 120 x 40 field at scale 0.5 covers 60 x 20 units of its parent. The scale goes into the
    // bitmap's size, and the copy itself stays at scale 1.
    EXPECT_EQ(half->bitmap()->rect(), (Rectangle{0, 0, 60, 20}));
    EXPECT_EQ(half->scaleX(), 1);
    EXPECT_EQ(half->boundsInParent(), field->boundsInParent());
    field->setScale(1);

    // With false as fourth argument the field keeps its text and is turned by -30 against the
    // parent's 30, so the letters stand upright. The earlier copy has to go, leaving one child.
    EXPECT_EQ(Util::setText(field, "셋", true, false), field);
    EXPECT_EQ(field->rotation(), -30);
    EXPECT_EQ(parent->numChildren(), 1);
}

TEST_F(TextSetting, HtmlTextScalesItsFieldOnlyWhenItOverflows) {
    const auto field = makeField(200, 50, 30);
    Util::setHtmlText(field, "<b>Fits</b>");
    EXPECT_EQ(field->scaleX(), 1);
    EXPECT_EQ(field->autoSize(), TextFieldAutoSize::None);
    Util::setHtmlText(field, LONG_TEXT);
    EXPECT_EQ(field->autoSize(), TextFieldAutoSize::Left);
    // Autosizing lets the box grow with its text, so a width of 200 shows that the field was
    // scaled back to its old width.
    EXPECT_NEAR(field->width(), 200, 0.01);
}

TEST_F(TextSetting, AGradientShowsOnlyThroughCentredLettersInEitherKindOfFont) {
    ClipLibrary::define("caption", R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:clip="urn:tamblo:clip">
        <rect clip:name="inst_gradient" width="400" height="100" fill="#ff0000"/>
        <clip:text name="inst_text" w="400" h="100" size="80" color="#0000ff"/></svg>)");
    const Ref<Clip> clip = ClipLibrary::create("caption");
    // The first text returns at the end, so a mask left over from the ideographs would show up in
    // the last round.
    for (const char* text : {"HIH", "開日開", "HIH"}) {
        Util::setMaskText(clip, text);
        const auto bitmap = make<Bitmap>(400, 100);
        bitmap->draw(*clip);
        const Rectangle ink = bitmap->inkBounds();
        EXPECT_THAT(ink.width, testing::AllOf(testing::Gt(100), testing::Lt(240))) << text;
        EXPECT_LT(Point::distance(ink.center(), {200, 50}), 3) << text;
        // The mask is a bitmap for some texts only. For others the cast gives null and the size
        // check is skipped.
        if (const auto* letters = dynamic_cast<BitmapObject*>(clip->getChildByName("mask_text"))) {
            EXPECT_EQ(letters->bitmap()->rect(), (Rectangle{0, 0, 410, 110})) << text;
        }
        // The low 16 bits hold green and blue. All must be zero, because the letters' own blue may
        // not show, only the red rectangle behind them.
        EXPECT_TRUE(std::ranges::all_of(std::span(bitmap->pixels(), 400 * 100), [](uint32_t pixel) {
            return (pixel & 0xFFFF) == 0;
        })) << text;
    }
}

TEST_F(TextSetting, StylesPickTheirFiltersBySize) {
    // This has to run before init(), since it checks the grey that is returned while no styles are
    // loaded.
    EXPECT_EQ(TextStyles::getTextFormat(TextStyles::YELLOW_GAME).color, 0x808080u);
    TextStyles::init();
    const Ref<Clip> sheet = ClipLibrary::create("link_textStyles");
    // Each row holds a style, a size and the field in the sheet whose filters must come back.
    // Sizes sit on both sides of a limit: style 0 changes between 39 and 40, style 1 between 19
    // and 20.
    const std::tuple<int, double, const char*> bands[] = {
        {0, 0, "yellow_small"},  {0, 39, "yellow_small"}, {0, 40, "yellow_medium"},
        {0, 60, "yellow_large"}, {1, 19, "red_tiny"},     {1, 20, "red_small"},
        {2, 39, "brown_medium"}, {2, 40, "brown_large"},  {9, 99, "score_clear_all"},
    };
    for (const auto& [style, size, name] : bands)
        EXPECT_EQ(TextStyles::getTextFilters(style, size), sheet->get<TextField>(name)->filters()) << name;

    const TextFormat yellow = TextStyles::getTextFormat(TextStyles::YELLOW_GAME, 45, TextAlign::Left);
    EXPECT_EQ(std::tuple(yellow.color, yellow.size, yellow.align), std::tuple(0xFDDA0Du, 45, TextAlign::Left));
    EXPECT_EQ(TextStyles::getTextFormat(TextStyles::GENERIC_BUTTON).font, "M PLUS 1");
    EXPECT_TRUE(TextStyles::getTextFilters(13).empty());
}
