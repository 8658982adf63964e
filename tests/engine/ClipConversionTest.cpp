/*
 * Builds small vector clips from SVG text, converts them through QuelUtils into atlases, single
 * textures, element trees and frame lists, and checks the bounds, cells and colours that come out.
 * The fixture sets the screen density to 2 before a test body runs, and the frame tests lower it
 * to 1 so that cell positions can be read as plain pixels. Colours are read back from the middle
 * of a texture, so a wrong drawing shows even when its bounds are right.
 */
#include "quelmar/AtlasPacker.h"
#include "quelmar/QuelElementContainer.h"
#include "quelmar/QuelImage.h"
#include "quelmar/QuelMovie.h"
#include "quelmar/QuelTextureAtlas.h"
#include "quelmar/QuelTextureSource.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/ClipLibrary.h"

#include <gtest/gtest.h>

using namespace quelmar;

namespace {

constexpr uint32_t RED = 0xFFFF0000;
constexpr uint32_t BLUE = 0xFF0000FF;

class ClipConversion : public testing::Test {
protected:
    ClipConversion() { QuelUtils::ScreenPixelDensity = 2; }

    static Ref<Clip> clipOf(const std::string& content, const std::string& attributes = {}) {
        // The name "sample" is defined anew on each call, so a test's own markup replaces what an
        // earlier one left in the library.
        ClipLibrary::define("sample", R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:clip="urn:tamblo:clip" )" +
                                          attributes + ">" + content + "</svg>");
        return ClipLibrary::create("sample");
    }

    static uint32_t centreColor(QuelTexture* texture) {
        const Ref<Bitmap> bitmap = texture->getBitmapData();
        return bitmap->getPixel32(bitmap->width() / 2, bitmap->height() / 2);
    }
};

} // namespace

TEST_F(ClipConversion, FreeSpaceIsCutAlongItsLargestPiece) {
    // With a gap of 2, the 60x30 piece uses up 62x32. The cut leaves the full-width 100x68 strip
    // below whole and a 38x32 piece on the right, which is why a width of 39 fails and 38 fits. No
    // gap is needed at the outer edge: 32 + 68 is exactly 100.
    FreeRectangles space(100, 100, 2);
    EXPECT_EQ(space.take(60, 30), (Point{0, 0}));
    EXPECT_EQ(space.take(100, 68), (Point{0, 32}));
    EXPECT_EQ(space.take(39, 10), std::nullopt);
    EXPECT_EQ(space.take(38, 32), (Point{62, 0}));
    EXPECT_EQ(space.take(1, 1), std::nullopt);
}

TEST_F(ClipConversion, EachNamedInstanceIsDrawnOnceInItsOwnTexture) {
    const auto clip = clipOf(R"svg(
        <g clip:name="panel"><rect x="-20" y="-10" width="40" height="20" fill="#f00"/>
          <rect clip:name="badge" x="-5" y="-5" width="10" height="10" fill="#00f" clip:filter="glow(#fff 4)"/></g>
        <rect clip:name="badge" width="90" height="90"/>
        <rect clip:name="mirrored" width="30" height="10" fill="#00f" clip:sx="-1"/>
        <rect clip:name="hidden" width="9" height="9" clip:visible="0"/>)svg");
    // Four names give three textures, because the invisible instance is skipped. The second
    // "badge", 90 wide, must lose to the nested one found first; the width limit below catches it
    // being packed.
    const auto atlas = QuelUtils::buildTextureAtlas(clip, {"panel", "badge", "mirrored", "hidden"});
    EXPECT_EQ(atlas->NumTextures(), 3);
    EXPECT_EQ(atlas->getTexture("panel")->getBounds(), (Rectangle{-20, -10, 40, 20}));
    // Its glow was scaled with the panel's filters, before its own bounds were taken.
    EXPECT_EQ(atlas->getTexture("badge")->getBounds(), (Rectangle{-4, -4, 18, 18}));
    EXPECT_EQ(atlas->getTexture("mirrored")->getBounds(), (Rectangle{-30, 0, 30, 10}));
    // The blue badge lies over the panel's middle, so red here proves that a named child is left
    // out of its parent's texture.
    EXPECT_EQ(centreColor(atlas->getTexture("panel")), RED);
    EXPECT_EQ(centreColor(atlas->getTexture("badge")), BLUE);
    EXPECT_EQ(centreColor(atlas->getTexture("mirrored")), BLUE);
    EXPECT_EQ(std::get<GlowFilter>(clip->get("panel.badge")->filters()[0]).blurX, 8);
    EXPECT_LT(atlas->Width, 100);
}

TEST_F(ClipConversion, TheDensityIsHalvedTwiceAtMost) {
    const auto clip = clipOf(R"(<rect clip:name="big" width="100" height="100" fill="#f00"/>)");
    // The sides act as points at density 2, giving limits of 200, 120 and 50 pixels. The 100-point
    // square needs 200, 100 or 50 pixels at densities 2, 1 and 0.5, so each limit admits just the
    // density beside it. A side of 24 allows 48 pixels, too few even at 0.5.
    for (const auto& [side, density] : {std::pair{100, 2.0}, {60, 1.0}, {25, 0.5}}) {
        const auto atlas = QuelUtils::buildTextureAtlas(clip, {"big"}, side, side);
        EXPECT_EQ(atlas->TextureSource->pixelDensity(), density);
        EXPECT_EQ(atlas->getTexture("big")->Width(), 100);
    }
    EXPECT_FALSE(QuelUtils::buildTextureAtlas(clip, {"big"}, 24, 24)->hasTexture("big"));
}

TEST_F(ClipConversion, OneObjectBecomesATextureWithItsFilterMarginRightAndBelow) {
    const auto clip = clipOf(R"(<rect x="-10" y="-5" width="20" height="10" fill="#f00"/>)");
    EXPECT_EQ(QuelUtils::anythingToTexture(clip)->getBounds(), (Rectangle{-10, -5, 20, 10}));
    const FilterList filters{GlowFilter{.blurX = 3, .blurY = 1}};
    clip->setFilters(filters);
    const auto texture = QuelUtils::displayObjectToTexture(clip);
    // The margin is twice the blur, 20 + 2*3 by 10 + 2*1, and the origin stays where it was
    // without filters.
    EXPECT_EQ(texture->getBounds(), (Rectangle{-10, -5, 26, 12}));
    EXPECT_EQ(centreColor(texture), RED);
    EXPECT_EQ(clip->filters(), filters);
    // Conversion puts the filters back but leaves the clip scaled to the screen density.
    EXPECT_EQ(clip->scaleX(), 2);
    EXPECT_THROW(QuelUtils::anythingToTexture(make<QuelImage>()), Error);
}

TEST_F(ClipConversion, ATreeKeepsTheLayoutOfItsClip) {
    const auto clip = clipOf(R"(
        <g clip:name="row" clip:x="100" clip:scale="0.5">
          <rect clip:name="icon" x="10" width="60" height="80" clip:alpha="0.5"/></g>
        <rect clip:name="wide" width="300" height="10"/>
        <g clip:visible="0" clip:name="off"><rect clip:name="lost" width="5" height="5"/></g>)");
    const auto tree = QuelUtils::spriteToQuelElement(clip, QuelUtils::Names{"icon", "wide", "lost"}, 1024, 1024, 200);
    EXPECT_EQ(tree->numChildren(), 2);
    const auto icon = tree->findChildByName("icon").as<QuelImage>();
    // The row's offset and scale apply to the icon: 100 + 0.5*10 = 105, and 60x80 becomes 30x40.
    EXPECT_EQ(icon->getBounds(tree), (Rectangle{105, 0, 30, 40}));
    EXPECT_EQ(tree->getChildByName("wide").as<QuelImage>()->getBounds(tree), (Rectangle{0, 0, 300, 10}));
    tree->setScale(2);
    // The children together span 300x40, and the tree's own scale of 2 is included.
    EXPECT_EQ(QuelUtils::getAssetDimensions(tree), (Rectangle{0, 0, 600, 80}));

    QuelUtils::setObjectColor(tree, 0.25);
    EXPECT_EQ(icon->colorTransform(), (ColorTransform{0.25, 1, 1, 0.5}));
    EXPECT_EQ(QuelUtils::spriteToQuelElement(clip, QuelUtils::Names{"absent"})->numChildren(), 0);
}

TEST_F(ClipConversion, FramesThatLookAlikeShareOneCell) {
    QuelUtils::ScreenPixelDensity = 1;
    const auto clip = clipOf(R"(<rect width="40" height="40" fill="#00f"/>
        <rect clip:name="light" width="40" height="40" fill="#f00" clip:on="2-4"
              clip:keys="2 alpha=.5; 3 alpha=1; 4 alpha=1"/>)",
                             R"(clip:frames="6")");
    const auto def = QuelUtils::movieClipToQuelMovieDef(clip);
    ASSERT_EQ(def->Frames.size(), 6u);
    const auto cell = [&](int frame) {
        const auto& texture = *def->Frames[frame - 1];
        return std::pair(texture.SourceX, texture.SourceY);
    };
    // Cells are 40 wide plus a gap of 2. Frames 3 and 4 look the same and share a cell; frames 5
    // and 6 return to the cell of frame 1, so comparing with the previous frame alone would not be
    // enough.
    const std::pair<int, int> expected[] = {{0, 0}, {42, 0}, {84, 0}, {84, 0}, {0, 0}, {0, 0}};
    for (int frame = 1; frame <= 6; ++frame)
        EXPECT_EQ(cell(frame), expected[frame - 1]) << "frame " << frame;
    EXPECT_EQ(centreColor(def->Frames[0]), BLUE);
    EXPECT_EQ(centreColor(def->Frames[3]), RED);
    EXPECT_EQ(centreColor(def->Frames[5]), BLUE);
}

TEST_F(ClipConversion, FramesLieInRowsAndNestedAnimationsCycle) {
    QuelUtils::ScreenPixelDensity = 1;
    const auto clip = clipOf(R"(<g clip:name="lamp" clip:switch="">
        <rect width="300" height="100" fill="#f00"/><rect width="300" height="100" fill="#00f"/></g>)",
                             R"(clip:frames="5")");
    const auto def = QuelUtils::movieClipToQuelMovieDef(clip, 0, 99);
    // Two switched children over five frames alternate from red back to red. Three cells of 302
    // fill a row, and the next row starts at 102.
    const std::tuple<int, int, uint32_t> expected[] = {
        {0, 0, RED}, {302, 0, BLUE}, {604, 0, RED}, {0, 102, BLUE}, {302, 102, RED}};
    ASSERT_EQ(def->Frames.size(), 5u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(std::tuple(def->Frames[i]->SourceX, def->Frames[i]->SourceY, centreColor(def->Frames[i])),
                  expected[i]);
    EXPECT_EQ(def->Frames[0]->Atlas->Height, 204);

    // One row of 102 fits under 150 but two need 204, so the frames of the second row are dropped.
    // The limit is static, hence lowered only after the full atlas was checked.
    QuelTextureAtlas::MaxTextureHeight = 150;
    EXPECT_EQ(QuelUtils::movieClipToQuelMovieDef(clip)->Frames.size(), 3u);
}
