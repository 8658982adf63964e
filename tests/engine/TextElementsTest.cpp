/*
 * Checks how rendered text, bitmap-font text and text with symbols lay themselves out, redraw and
 * release what they held. Most tests share a fixture that puts a plain backdrop on a scene with
 * two pixels to each design point. They change an element, then either read its properties or
 * measure what was really drawn by finding the box round all that is not backdrop. Fonts and text
 * styles are set up before any element is made, since the tests draw with them.
 */
#include "game_lib/locale/TextStyles.h"
#include "quelmar/QuelRect.h"
#include "quelmar/QuelSymbolTextRendered.h"
#include "quelmar/QuelText.h"
#include "quelmar/QuelTextureAtlas.h"
#include "quelmar/QuelTextureSource.h"
#include "quelmar/QuelUtils.h"
#include "rig/Scene.h"
#include "runtime/display/Sprite.h"
#include "runtime/text/TextField.h"
#include "zqf/Util.h"

#include <algorithm>

#include <gtest/gtest.h>

using namespace rig;
using game_lib::TextStyles;

namespace {

// Without alpha, because ink() compares the lower 24 bits. Whatever a test draws in exactly this
// colour would not be measured.
constexpr uint32_t BACKDROP = 0x6A9AC8;

class TextElements : public testing::Test {
protected:
    TextElements() {
        Util::initValidSystemFonts();
        TextStyles::init();
        // Added first, so it lies behind everything a test adds, and it covers the whole design
        // area.
        scene.add(make<QuelRect>(1024, 768, BACKDROP));
    }

    // The box round everything but the backdrop, in design points.
    Rectangle ink() {
        const Ref<Bitmap> picture = scene.picture();
        // Backdrop pixels are made fully transparent, which leaves inkBounds() with just the drawn
        // elements.
        for (uint32_t& pixel : std::span(picture->editPixels(), picture->width() * picture->height()))
            if ((pixel & 0xFFFFFF) == BACKDROP)
                pixel = 0;
        // The picture is 2048 by 1536 for a design of 1024 by 768, so halving turns pixels into
        // points: a pixel at x 1000 is the point 500.
        return Matrix{.a = 0.5, .d = 0.5}.transformBounds(picture->inkBounds());
    }

    static Ref<QuelImage> icon(const char* name, int width) {
        // Two pixels for each point, as in the scene: an icon 40 points wide gets a bitmap of 80.
        const auto image = make<QuelImage>(QuelUtils::anythingToTexture(make<Bitmap>(2 * width, 20, true, 0xFFFF0000)));
        image->name = name;
        return image;
    }

    Scene scene{{.width = 2048, .height = 1536}};
    const TextFormat format{.font = "M PLUS 1", .size = 40, .color = 0xFFFFFF};
};

} // namespace

TEST_F(TextElements, RenderedTextStaysCentredAsItChangesAndReturnsToTheStage) {
    const auto text = scene.add(make<QuelTextRendered>(200, 100, "800", format));
    text->setFilters(TextStyles::getTextFilters(TextStyles::VIGA_OUTLINE));
    text->setPosition(500, 300);
    text->center();
    const Rectangle narrow = ink();
    text->setText("A MUCH LONGER TEXT");
    const Rectangle shrunk = ink();
    // The long text is scaled down to fit its box of 200 points, so it comes out wider than "800"
    // but less tall.
    EXPECT_GT(shrunk.width, 2 * narrow.width);
    EXPECT_LT(shrunk.height, narrow.height);
    EXPECT_LT(Point::distance(shrunk.center(), {500, 300}), 5);
    EXPECT_NEAR(text->pixelWidth(), shrunk.width, 1);

    // A weak reference does not keep the atlas alive. It must be empty once the text has been
    // drawn anew, or each change would leave a texture behind.
    const Weak<QuelTextureAtlas> firstAtlas = text->texture()->Atlas;
    text->removeFromParent();
    // Changed while off the stage, so the new text has to show up when the element returns, in
    // exactly the place of the first.
    text->setText("800");
    scene.add(text);
    EXPECT_EQ(ink(), narrow);
    EXPECT_FALSE(firstAtlas);
    text->setText("");
    EXPECT_TRUE(ink().isEmpty());
}

TEST_F(TextElements, RenderedTextRedrawsOnlyAfterAChange) {
    // With one pixel to a point, the bitmap's size can be compared with the box directly.
    QuelUtils::ScreenPixelDensity = 1;
    const auto text = make<QuelTextRendered>(101, 33, "7", format);
    EXPECT_FALSE(text->texture());
    // The texture is made on demand, and asking for the width is enough to make it.
    text->textWidth();
    const Ref<Bitmap> bitmap = text->texture()->Atlas->TextureSource.as<BitmapTextureSource>()->Bitmap;
    // Odd sides go up to the next even number: 101 becomes 102 and 33 becomes 34.
    EXPECT_EQ(bitmap->rect(), (Rectangle{0, 0, 102, 34}));
    const uint64_t drawn = bitmap->revision();
    text->setText("7");
    scene.add(text);
    scene.picture();
    EXPECT_EQ(bitmap->revision(), drawn);
    // Setting filters counts as a change even when the list is empty, whereas setting the same
    // text again does not.
    text->setFilters({});
    scene.picture();
    EXPECT_NE(bitmap->revision(), drawn);

    // The flag is static, so it is raised just while this one text is drawn. Its sides then go up
    // to 128 and 64.
    QuelTextureAtlas::PowerOfTwoRequired = true;
    const auto square = make<QuelTextRendered>(101, 33, "7", format);
    square->textWidth();
    QuelTextureAtlas::PowerOfTwoRequired = false;
    EXPECT_EQ(square->texture()->Atlas->TextureSource.as<BitmapTextureSource>()->Bitmap->rect(),
              (Rectangle{0, 0, 128, 64}));
}

// Room that a rasterised text leaves beside its letters for what its filters put there, in pixels.
TEST(TextFilterMargins, AShadowWidensTheSideItFallsToward) {
    struct Case {
        FilterList filters;
        double left;
        double right;
    };
    // A blur needs half its width on both sides, and a shadow's distance moves that room: 10 / 2 -
    // 4 leaves 1 on the left and 5 + 4 gives 9 on the right. A negative side becomes 0, as with 2
    // - 8. Inner glows and bevels need no room, and several filters add up: 3 + 1 and 3 + 9.
    const Case cases[] = {
        {{DropShadowFilter{.distance = 4, .angle = 0, .blurX = 10}}, 1, 9},
        {{DropShadowFilter{.distance = 4, .angle = 180, .blurX = 10}}, 9, 1},
        {{DropShadowFilter{.distance = 8, .angle = 0, .blurX = 4}}, 0, 10},
        {{GlowFilter{.blurX = 6}}, 3, 3},
        {{GlowFilter{.blurX = 6, .inner = true}, BevelFilter{}}, 0, 0},
        {{GlowFilter{.blurX = 6}, DropShadowFilter{.distance = 4, .angle = 0, .blurX = 10}}, 4, 12},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto [left, right] = QuelUtils::getFilterMargins(cases[i].filters);
        EXPECT_NEAR(left, cases[i].left, 1e-9) << i;
        EXPECT_NEAR(right, cases[i].right, 1e-9) << i;
    }
}

TEST_F(TextElements, RenderedTextTakesOverAField) {
    const auto field = make<TextField>();
    field->setDefaultTextFormat(format);
    // The scale goes into the font's size, so the format's 40 becomes 20 in the rendered text.
    field->setScale(0.5);
    field->setPosition(10, 20);
    for (const char* locale : {"ja-JP", "ko-KR", "zh-CN", "en-US"}) {
        Util::setLocale(locale);
        const auto text = QuelTextRendered::fromTextField(field);
        EXPECT_EQ(text->position(), (Point{10, 20})) << locale;
        EXPECT_EQ(std::pair(text->OFFFONTX, text->OFFFONTY), std::pair(0, 0)) << locale;
        EXPECT_EQ(text->textFormat().size, 20);
    }

    // Every language's font sets its line in the middle of the box, so a shift for Korean and Chinese would leave
    // their counters and signs low in their frames.
    const auto counter = make<TextField>();
    counter->setDefaultTextFormat(
        {.font = "Berlin Sans FB Bold", .size = 30, .color = 0xFFFFFF, .align = TextAlign::Center});
    counter->setBoxSize(200, 40);
    counter->setPosition(400, 300);
    counter->setText("世界 1");
    Util::setLocale("zh-CN");
    Util::addFontMapping("*", "方正琥珀简体", false);
    scene.add(QuelTextRendered::fromTextField(counter));
    // The box starts at 300 and is 40 high, so its middle is 320; the ink may be 2 points off.
    EXPECT_NEAR(ink().center().y, 300 + 40 / 2.0, 2);
}

TEST_F(TextElements, BitmapGlyphsHoldTheirWholeOutlineAndNothingOfTheirNeighbours) {
    const int style = TextStyles::PLAY_CARD_SCORE;
    const auto font = QuelFont::buildFont("0123456789.,", TextStyles::getTextFormat(style, 36), true,
                                          TextStyles::getTextFilters(style));
    for (const char16_t character : std::u16string_view(u"0123456789.,")) {
        const Ref<Bitmap> glyph = font->glyph(character)->getBitmapData();
        const Rectangle inked = glyph->inkBounds();
        // A free pixel is required on every side, because ink that touches the edge could be an
        // outline that was cut off.
        EXPECT_TRUE(inked.x > 0 && inked.y > 0 && inked.right() < glyph->width() && inked.bottom() < glyph->height())
            << char(character);
    }
    const auto text = scene.add(make<QuelText>(font));
    text->setPosition(500, 300);
    text->center();
    // A long and a short score share one element, so the centring has to be worked out again after
    // each change.
    for (const char* score : {"10800", "8"}) {
        text->setText(score);
        EXPECT_LT(Point::distance(ink().center(), {500, 300}), 2.5) << score;
    }

    const DropShadowFilter shadow{.distance = 1, .blurX = 2};
    EXPECT_EQ(QuelFont::buildFont("0", format, true, {shadow})->DefaultSpacing, -4);
    EXPECT_GT(QuelFont::buildFont("0", {.font = "Arial"})->glyph(u'0')->Width(), 5);
}

TEST_F(TextElements, BitmapTextPlacesGlyphsBlanksAndLines) {
    // The glyph's 20 by 40 pixels are 10 by 20 points, and the spacing of -2 makes each step 8. In
    // "11 1" the blank adds 3, so the last glyph stands at 16 + 3 = 19; a second line starts at
    // 20.
    const auto font = make<QuelFont>(-2);
    const auto atlas = QuelUtils::anythingToTextureAtlas(make<Bitmap>(20, 40));
    font->addCharacter(u'1', atlas->addTexture("1", 0, 0, 20, 40));
    const auto text = make<QuelText>(font);
    const auto batch = text->getChildAt(0).as<QuelElementContainer>();
    const auto places = [&](const char* content) {
        text->setText(content);
        std::vector<Point> result;
        for (const Ref<QuelElement>& glyph : batch->children())
            result.push_back(glyph->position());
        return result;
    };
    EXPECT_EQ(places("11 1"), (std::vector<Point>{{0, 0}, {8, 0}, {19, 0}}));
    EXPECT_EQ(text->getWidth(), 26);
    text->setMaxWidth(20);
    // Text wider than the limit is scaled as a whole, here from 26 to 20. The next, shorter text
    // must get its full size back.
    EXPECT_DOUBLE_EQ(batch->scaleX(), 20.0 / 26);
    EXPECT_EQ(places("-1\n1"), (std::vector<Point>{{0, 0}, {0, 20}}));
    EXPECT_EQ(batch->scaleX(), 1);
}

TEST_F(TextElements, SymbolsFillTokensByNameAndThenByOrder) {
    const auto coin = icon("coin", 40);
    const auto unnamed = icon("", 25);
    const auto rectangle = make<QuelRect>(5, 5, 0);
    // Names are matched first and without regard to case, so %Coin% takes the coin. The unnamed
    // icon then fills %x%, the first token left, and stands further left. Nothing remains for
    // %gem%, which leaves no gap. The rectangle is not taken as a symbol.
    const auto text = make<QuelSymbolTextRendered>(600, 60, "a%x%b%Coin%c%gem%d 20% off",
                                                   QuelSymbolTextRendered::Elements{coin, rectangle, unnamed}, format);
    const auto shown = text->getChildAt(0).as<QuelTextRendered>();
    EXPECT_EQ(shown->text(), "a  b   cd 20");
    EXPECT_FALSE(text->hasSymbol(rectangle));
    EXPECT_LT(unnamed->parent()->x(), coin->parent()->x());
    EXPECT_EQ(coin->parent()->y(), 26);

    // No element bears this name, so the first in order takes the token and the other is hidden.
    // Removing the coin frees the token for the unnamed icon.
    text->setText("%only% one");
    EXPECT_TRUE(coin->parent()->visible);
    EXPECT_EQ(coin->parent()->x(), 22);
    EXPECT_FALSE(unnamed->parent()->visible);
    text->removeSymbol(coin);
    EXPECT_TRUE(unnamed->parent()->visible);

    // A rasterised text is measured by its texture, which it first makes when it is handed in.
    const auto label = make<QuelTextRendered>(60, 30, "NEW", format);
    // Named before it is handed in, so that %label% can find it.
    label->name = "label";
    text->setSymbols({label});
    text->setText("a%label%b");
    EXPECT_GT(std::ranges::count(shown->text(), ' '), 0) << shown->text();
    EXPECT_TRUE(label->parent()->visible);
}

TEST_F(TextElements, SymbolTextMeasuresOnTheOverlayOnlyWhileItLaysOut) {
    const auto overlay = make<Sprite>();
    // Set before the text is made, since the constructor already lays out once.
    QuelSymbolTextRendered::MeasuringOverlay = overlay;
    // The shown text is drawn at the end of each layout, while the measuring field should still be held.
    int drawnWhileHeld = 0;
    TextField::DrawnFieldObserver = [&](const TextField& drawn) {
        // Counts a drawn field while the overlay holds exactly one other field, the one used for
        // measuring.
        const auto* held = overlay->numChildren() == 1 ? dynamic_cast<TextField*>(overlay->getChildAt(0)) : nullptr;
        drawnWhileHeld += held && held != &drawn;
    };
    const auto text =
        make<QuelSymbolTextRendered>(600, 60, "a%coin%b", QuelSymbolTextRendered::Elements{icon("coin", 40)}, format);
    text->setText("%coin% c");
    TextField::DrawnFieldObserver = nullptr;
    // One layout comes from the constructor and one from setText(). Afterwards the overlay has to
    // be empty again.
    EXPECT_EQ(drawnWhileHeld, 2);
    EXPECT_EQ(overlay->numChildren(), 0);
}
