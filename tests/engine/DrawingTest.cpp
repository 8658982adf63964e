/*
 * Draws small scenes with the engine and compares chosen pixels of the resulting picture with
 * colours worked out by hand. Many samples sit in pairs on the two sides of an edge, so a shift of
 * one pixel fails. The tests cover shader programs, tinting and blending, skipped drawing and
 * clearing, scissors, masks, shadows, sliced and mirrored textures, batching and blur. Several run
 * a table of cases in one scene and remove their elements after each case, so that nothing is
 * carried over into the next picture.
 */
#include "Pictures.h"
#include "quelmar/BlurFilter.h"
#include "quelmar/QuelImageCollection.h"
#include "quelmar/QuelProgram.h"
#include "quelmar/QuelRect.h"
#include "quelmar/QuelUtils.h"
#include "runtime/gpu/GpuContext.h"
#include "runtime/gpu/GpuSlot.h"

using namespace pictures;

namespace {

constexpr uint32_t GREY = 0xFF808080;

// The samples below rely on this picture's layout: red at top left, green at top right, blue at
// bottom left, and a clear bottom right quarter.
Ref<QuelImage> quadrantImage(int side) {
    return make<QuelImage>(QuelTexture::fromAtlas(atlasOver(quadrants(side))));
}

TEST(Drawing, EveryProgramCompiles) {
    rig::Scene scene;
    for (int name = 0; name < QuelProgram::COUNT; ++name)
        EXPECT_NO_THROW(QuelProgram::get(*scene.gpu, QuelProgram::Name(name))) << name;
    // Shows that a bad source is reported as an error, without which the loop above would prove
    // nothing.
    EXPECT_THROW(scene.gpu->Context->createProgram()->upload("nonsense", "", TextureFilter::linear), Error);
}

TEST(Drawing, AProgramWhoseUploadFailedIsBuiltAgainWhenNextAsked) {
    rig::Scene scene;
    // Only the next upload fails. The second request must build the program again and not hand out
    // the broken one.
    GpuProgram::failingUploads = 1;
    EXPECT_EQ(errorOf([&] { QuelProgram::get(*scene.gpu, QuelProgram::Plain); }),
              "program does not link: failed on purpose");
    EXPECT_TRUE(QuelProgram::get(*scene.gpu, QuelProgram::Plain)->isLinked());
    scene.add(make<QuelRect>(10, 10, 0x00FF00));
    EXPECT_TRUE(shows(scene.picture(), {{5, 5, GREEN}}));
}

TEST(Drawing, AlphaTintsAndBlendFactorsLeaveClearPixelsAlone) {
    struct Case {
        const char* name;
        void (*style)(QuelImage&);
        uint32_t red;
    };
    // Colours are for red over grey 0x80. Half alpha gives (0xFF + 0x80) / 2 = 0xC0 for red and
    // 0x40 for the rest; with the parent's half as well, a quarter of red gives 0xA0 and 0x60.
    const Case cases[] = {
        {"plain", [](QuelImage&) {}, RED},
        {"half alpha", [](QuelImage& image) { image.alpha = 0.5; }, 0xFFC04040},
        {"parent's alpha", [](QuelImage& image) { image.parent()->alpha = image.alpha = 0.5; }, 0xFFA06060},
        {"multiply", [](QuelImage& image) { image.setTintMult(0x40FFFF); }, 0xFF400000},
        {"add", [](QuelImage& image) { image.setTintAdd(0x0000FF); }, 0xFFFF00FF},
        {"all three",
         [](QuelImage& image) {
             // Red is multiplied by 0 and green raised by 255, so the image turns green; half
             // alpha over grey then gives 0x40, 0xC0, 0x40.
             image.setColorTransform({0, 1, 1, 0.5, 0, 255, 0, 0});
         },
         0xFF40C040},
        {"additive", [](QuelImage& image) { image.setAdditive(); }, 0xFFFF8080},
    };
    rig::Scene scene;
    scene.gpu->Context->enableErrorChecking = true;
    scene.add(make<QuelRect>(100, 100, GREY));
    for (const Case& test : cases) {
        const auto group = scene.add(make<QuelElementContainer>());
        test.style(*group->addChild(quadrantImage(100)));
        // The second sample lies in the clear quarter, where the grey must survive. An added tint
        // that ignored alpha would colour it.
        EXPECT_TRUE(shows(scene.picture(), {{25, 25, test.red}, {75, 75, GREY}})) << test.name;
        group->removeFromParent();
    }
}

TEST(Drawing, WhatAnOpaqueImageOverTheWholeScreenHidesIsNotDrawn) {
    struct Case {
        const char* name;
        void (*style)(QuelImage& cover, QuelElementContainer& group);
        bool hides;
        uint32_t shown = GREEN;
    };
    // An image hides what is below only if it is opaque, blended normally and covers the full
    // 1024x768 screen. Darkening leaves alpha alone, so it still hides, and a scissor matters only
    // if it cuts into the screen.
    const Case cases[] = {
        {"plain", [](QuelImage&, QuelElementContainer&) {}, true},
        {"tinted darker", [](QuelImage& cover, QuelElementContainer&) { cover.setTintMult(0x808080); }, true,
         0xFF008000},
        {"a scissor round the screen",
         [](QuelImage&, QuelElementContainer& group) {
             group.scissorRect = Rectangle{-10, -10, 2000, 2000};
         },
         true},
        {"half alpha", [](QuelImage& cover, QuelElementContainer&) { cover.alpha = 0.5; }, false},
        {"parent's alpha", [](QuelImage&, QuelElementContainer& group) { group.alpha = 0.5; }, false},
        {"moved by a point", [](QuelImage& cover, QuelElementContainer&) { cover.setX(1); }, false},
        {"turned", [](QuelImage& cover, QuelElementContainer&) { cover.setRotation(90); }, false},
        {"additive", [](QuelImage& cover, QuelElementContainer&) { cover.setAdditive(); }, false},
        {"a scissor inside the screen",
         [](QuelImage&, QuelElementContainer& group) {
             group.scissorRect = Rectangle{0, 0, 500, 500};
         },
         false},
        {"see-through pixels",
         [](QuelImage& cover, QuelElementContainer&) { cover.setTexture(solid(1024, 768, GREEN)); }, false},
    };
    rig::Scene scene;
    // Placed in the base layer, which is not emptied between cases, so this red square lies under
    // every cover.
    scene.gpu->getLayerBase()->addChild(make<QuelImage>(solid(100, 100, RED)));
    for (const Case& test : cases) {
        const auto group = scene.add(make<QuelElementContainer>());
        const auto cover =
            group->addChild(make<QuelImage>(QuelTexture::fromAtlas(atlasOver(make<Bitmap>(1024, 768, false, GREEN)))));
        scene.add(make<QuelImage>(solid(100, 100, BLUE)))->setX(200);
        test.style(*cover, *group);
        const Ref<Bitmap> picture = scene.picture();
        // The three images are the red square, the cover and the blue square in front. A count of
        // 2 means that the red one was skipped; the pixels alone could not tell, since an opaque
        // cover hides it either way.
        EXPECT_EQ(QuelImage::numImagesRendered, test.hides ? 2 : 3) << test.name;
        EXPECT_TRUE(shows(picture, {{250, 50, BLUE}})) << test.name;
        if (test.hides) {
            EXPECT_TRUE(shows(picture, {{50, 50, test.shown}})) << test.name;
        }
        scene.gpu->getDefaultUILayer()->removeChildren();
    }
}

// The screen is cleared for each frame, and the clear may be left out only where a quad hides all of it; the frame
// before leaves red behind wherever the clear was wrongly dropped.
TEST(Drawing, AClearIsLeftOutOnlyUnderAnOpaqueQuadOverTheWholeScreen) {
    struct Case {
        const char* name;
        void (*style)(QuelElementContainer& group, QuelImage& cover);
        uint32_t left;
        uint32_t right;
    };
    // Left and right are the colours at x 0 and x 1023. A cover moved by 1 leaves column 0 black,
    // and half alpha over a cleared screen gives 0x80 green, where a dropped clear would mix in
    // red.
    const Case cases[] = {
        {"opaque over all", [](QuelElementContainer&, QuelImage&) {}, GREEN, GREEN},
        {"half the screen", [](QuelElementContainer&, QuelImage& cover) { cover.setScaleX(0.5); }, GREEN, BLACK},
        {"a pixel short", [](QuelElementContainer&, QuelImage& cover) { cover.setX(1); }, BLACK, GREEN},
        {"translucent", [](QuelElementContainer&, QuelImage& cover) { cover.alpha = 0.5; }, 0xFF008000, 0xFF008000},
        {"scissored",
         [](QuelElementContainer& group, QuelImage&) {
             group.scissorRect = Rectangle{0, 0, 512, 768};
         },
         GREEN, BLACK},
    };
    rig::Scene scene;
    const auto opaque = [](uint32_t color) {
        return make<QuelImage>(QuelTexture::fromAtlas(atlasOver(make<Bitmap>(1024, 768, false, color))));
    };
    for (const Case& test : cases) {
        const auto red = scene.add(opaque(RED));
        scene.picture();
        red->removeFromParent();
        const auto group = scene.add(make<QuelElementContainer>());
        test.style(*group, *group->addChild(opaque(GREEN)));
        EXPECT_TRUE(shows(scene.picture(), {{0, 384, test.left}, {1023, 384, test.right}})) << test.name;
        group->removeFromParent();
    }
}

TEST(Drawing, FilteringBelongsToTheImageNotToTheTexture) {
    rig::Scene scene;
    const Ref<QuelTexture> texture = QuelTexture::fromAtlas(atlasOver(quadrants(2)));
    // The 100s act as scales: the two-pixel texture becomes 200 wide and red meets green at x 100.
    // One pixel before that edge the unfiltered copy is still pure red, while the filtered one is
    // almost an even mix.
    scene.gpu->getLayerBase()->addImage(texture, 0, 0, 100, 100, 0, false);
    scene.gpu->getLayerBase()->addImage(texture, 200, 0, 100, 100, 0, true);
    EXPECT_TRUE(shows(scene.picture(), {{99, 10, RED}, {299, 10, 0xFF807F00}}));
}

TEST(Drawing, NestedScissorsIntersectInScreenPointsOnAWideScreen) {
    // A height of 1152 for 768 points makes 1.5 pixels per point, the factor behind the samples
    // below.
    rig::Scene scene({.width = 2048, .height = 1152});
    // Far larger than the screen on both sides, so that only the scissors can produce the edges
    // being tested.
    const auto fill = [](uint32_t color) {
        const auto rect = make<QuelRect>(3000, 768, color);
        rect->setX(-1000);
        return rect;
    };
    const auto outer = scene.add(make<QuelElementContainer>());
    const auto inner = outer->addChild(make<QuelElementContainer>());
    const auto away = outer->addChild(make<QuelElementContainer>());
    // In pixels the outer scissor covers 150 to 450 by 150 to 300. The inner one, cut by it,
    // covers 300 to 450 by 150 to 225. The third does not meet the outer one, and an empty
    // intersection must draw nothing, not fall back to no scissor at all.
    outer->scissorRect = Rectangle{100, 100, 200, 100};
    inner->scissorRect = Rectangle{200, 0, 400, 150};
    away->scissorRect = Rectangle{500, 500, 50, 50};
    inner->addChild(fill(0xFF0000));
    away->addChild(fill(0x00FF00));
    outer->addChild(fill(0x0000FF))->alpha = 0.5;

    // Half-transparent blue is drawn last: over the red it gives 0x800080, over black 0x000080.
    constexpr uint32_t BOTH = 0xFF800080, LAST = 0xFF000080;
    EXPECT_TRUE(shows(scene.picture(), {{300, 150, BOTH},
                                        {449, 224, BOTH},
                                        {299, 150, LAST},
                                        {449, 225, LAST},
                                        {150, 299, LAST},
                                        {149, 299, BLACK},
                                        {450, 200, BLACK},
                                        {300, 149, BLACK},
                                        {300, 300, BLACK},
                                        {780, 780, BLACK}}));
}

TEST(Drawing, AMaskCutsToItsOwnRegionWhereverItMoves) {
    // The 1024-point content is centred on 1280 pixels, so local x 0 lies at pixel 128.
    rig::Scene scene({.width = 1280});
    const auto sheet = atlasOver(make<Bitmap>(200, 50, true, WHITE));
    // The region starts at 50 in the sheet and has an offset of 10, so it covers pixels 138 to
    // 187. Using the whole sheet or forgetting the offset would move those edges.
    const auto mask = make<QuelImage>(sheet->addTexture("mask", 50, 0, 50, 50, 10, 0));
    const auto image = scene.add(make<QuelImage>(solid(300, 100, RED)));
    image->setMask(mask);
    // A mask that is off the stage hides the whole image instead of leaving it uncut.
    EXPECT_TRUE(shows(scene.picture(), {{160, 25, BLACK}})) << "the mask is not on the stage yet";

    // An invisible mask still cuts; it only must not be drawn itself.
    scene.add(mask)->visible = false;
    EXPECT_TRUE(
        shows(scene.picture(), {{137, 25, BLACK}, {138, 25, RED}, {187, 49, RED}, {188, 25, BLACK}, {160, 50, BLACK}}));
    mask->setX(100);
    EXPECT_TRUE(shows(scene.picture(), {{160, 25, BLACK}, {260, 25, RED}}));
    // A mask of no width must leave nothing visible, and must not break the mapping from image to
    // mask.
    mask->setScaleX(0);
    EXPECT_TRUE(shows(scene.picture(), {{160, 25, BLACK}, {260, 25, BLACK}}));
}

TEST(Drawing, ADropShadowFollowsItsImage) {
    rig::Scene scene;
    scene.add(make<QuelRect>(300, 300, 0xFFFFFF));
    const auto image = make<QuelImage>(solid(40, 40, RED));
    image->addDropShadow(0, 0.4, 3, 3);
    scene.add(image)->center();
    image->setPosition(100, 100);
    image->setScale(2);
    // Centred and doubled, the image covers 60 to 140. The shadow's offset of 3 is doubled too, so
    // it covers 66 to 146; black at 0.4 over white gives 0x99. The point at 143, 62 is right of
    // the image but above the shadow.
    EXPECT_TRUE(shows(scene.picture(), {{139, 139, RED}, {145, 145, 0xFF999999}, {146, 146, WHITE}, {143, 62, WHITE}}));
    // Set after the shadow was added, so the flag has to be heeded when drawing.
    QuelImage::isLowEndDevice = true;
    EXPECT_TRUE(shows(scene.picture(), {{145, 145, WHITE}}));
}

TEST(Drawing, ANineSliceImageStretchesOnlyItsMiddle) {
    rig::Scene scene;
    const auto frame = make<Bitmap>(100, 100, true, RED);
    frame->fillRect({20, 20, 60, 60}, GREEN);
    const auto atlas = atlasOver(frame);
    const auto texture = atlas->addTexture("panel", 0, 0, 100, 100);
    atlas->sliceTexture("panel", {20, 20, 60, 60});
    const auto image = scene.add(make<QuelImage>(texture, false));

    // The size becomes 200x300 while the borders stay 20 wide, so green runs from 20 to 180 across
    // and from 20 to 280 down.
    image->setScale(2, 3);
    EXPECT_EQ((Point{image->scaleX(), image->scaleY()}), (Point{2, 3}));
    EXPECT_TRUE(shows(scene.picture(), {{19, 150, RED},
                                        {20, 20, GREEN},
                                        {179, 279, GREEN},
                                        {180, 150, RED},
                                        {100, 280, RED},
                                        {199, 299, RED},
                                        {200, 150, BLACK},
                                        {100, 300, BLACK}}));
    // A width of 30 is less than the two borders' 40, so the middle vanishes and the borders
    // shrink by 30/40 = 0.75, to 15 each.
    image->setScale(0.3, 1);
    EXPECT_DOUBLE_EQ(image->mScaleX(), 0.75);
    EXPECT_TRUE(shows(scene.picture(), {{15, 50, RED}, {29, 50, RED}, {30, 50, BLACK}}));
}

TEST(Drawing, AMirroredTextureDrawsItsSecondHalf) {
    rig::Scene scene;
    const auto atlas = atlasOver(quadrants(100));
    // The 100-wide region is shown 200 wide, with x 125 repeating x 75 and x 175 repeating x 25.
    // The other texture in the same atlas must stay unmirrored.
    atlas->addTexture("half", 0, 0, 100, 50)->Reflect = true;
    atlas->addTexture("after", 0, 50, 50, 50);
    scene.step();
    scene.add(make<QuelImage>(atlas->getTexture("half")));
    scene.add(make<QuelImage>(atlas->getTexture("after")))->setY(100);
    EXPECT_TRUE(shows(scene.picture(), {{25, 25, RED}, {125, 25, GREEN}, {175, 25, RED}, {25, 125, BLUE}}));
}

TEST(Drawing, ACollectionGrowsAndMovesItsQuadsOnlyWhenTold) {
    rig::Scene scene;
    const Ref<QuelTexture> dot = solid(10, 10, RED);
    const auto batch = scene.add(make<QuelImageCollection>(dot->Atlas, true, 8));
    for (int index = 0; index < 8; ++index)
        batch->addImage(dot, 20 * index);
    // The child's image is the ninth quad in a batch made for eight, which doubles the capacity to
    // 16. The two refused additions that follow must not count.
    batch->addChild(make<QuelImageCollection>(dot->Atlas))->addImage(dot, 0, 50);
    EXPECT_EQ(errorOf([&] { batch->addImage(solid(1, 1, RED)); }), "child must have same Texture Atlas");
    EXPECT_EQ(errorOf([&] { batch->addChild(make<QuelElement>()); }), "child must be QuelImage");
    EXPECT_TRUE(shows(scene.picture(), {{145, 5, RED}, {155, 5, BLACK}, {5, 55, RED}}));
    EXPECT_EQ(batch->capacity(), 16);

    // Quads are kept from the last build, so a moved child stays where it was until an update is
    // asked for. The alpha of the batch itself takes effect at once.
    batch->getChildAt(0)->setY(20);
    scene.gpu->getLayerTop()->addChild(batch)->alpha = 0.5;
    EXPECT_TRUE(shows(scene.picture(), {{5, 5, 0xFF800000}, {5, 25, BLACK}}));
    batch->setUpdateNeeded();
    EXPECT_TRUE(shows(scene.picture(), {{5, 5, BLACK}, {5, 25, 0xFF800000}}));
}

// More images than one batch holds, in runs whose tint differs, so that a frame sends several draws and refills the
// batch's buffer part way through; each image must still show with its own tint, in two frames running.
TEST(Drawing, ImagesSharingDrawsKeepTheirOwnSettingsPastTheBatchsCapacity) {
    constexpr int COLUMNS = 60;
    constexpr int ROWS = 24;
    constexpr int RUN = 7;
    rig::Scene scene;
    const Ref<QuelTexture> dot = solid(4, 4, WHITE);
    // Runs of seven: images 0 to 6 are red, 7 to 13 green. As 60 is not a multiple of 7, the runs
    // shift from row to row.
    const auto tintOf = [](int index) { return index / RUN % 2 ? GREEN : RED; };
    for (int index = 0; index < COLUMNS * ROWS; ++index) {
        const auto image = scene.add(make<QuelImage>(dot));
        const int column = index % COLUMNS;
        const int row = index / COLUMNS;
        image->setPosition({5.0 * column, 5.0 * row});
        image->setTintMult(tintOf(index) & 0xFFFFFF);
    }
    for (int frame = 0; frame < 2; ++frame) {
        const Ref<Bitmap> picture = scene.picture();
        for (int index = 0; index < COLUMNS * ROWS; ++index) {
            // Images are 4 wide and 5 apart, so 2 to the right of the centre sample lies the gap,
            // which must stay black.
            const Sample centre{5 * (index % COLUMNS) + 2, 5 * (index / COLUMNS) + 2, tintOf(index)};
            ASSERT_TRUE(shows(picture, {centre, {centre.x + 2, centre.y, BLACK}})) << "image " << index;
        }
    }
}

TEST(Blur, TheBackdropIsTheClippedScreenUprightAndAligned) {
    rig::Scene scene({.width = 1280, .height = 720});
    const auto list = scene.add(make<QuelElementContainer>());
    list->addChild(quadrantImage(768))->setX(128);
    // One point is 720/768 = 0.9375 pixels here, so the clip ends near pixel row 562. The sample
    // at row 640 is black for that reason, though the picture itself reaches to the bottom.
    list->scissorRect = Rectangle{0, 0, 1400, 600};
    const Ref<Bitmap> live = scene.picture();
    const int textures = GpuSlot::liveTextures();

    const Ref<QuelTexture> sharp = QuelUtils::getScreenShotTexture();
    const Ref<QuelTexture> blurred = QuelUtils::getScreenShotTexture(1, 4);
    // Just the two results may stay alive; textures used on the way to the blur have to be
    // released.
    EXPECT_EQ(GpuSlot::liveTextures(), textures + 2);
    // A reduction by 4 gives 1280/4 = 320 in pixels across, and 768/4 = 192 in points for the
    // height.
    EXPECT_EQ((Point{blurred->PixelWidth, blurred->Height()}), (Point{320, 192}));
    list->removeFromParent();

    const auto backdrop = scene.add(make<QuelImage>(sharp));
    // The layer's origin is not the corner of this wide screen, so the corner is converted to
    // local coordinates first.
    backdrop->setPosition(scene.gpu->globalToLocal({0, 0}));
    const Ref<Bitmap> copy = scene.picture();
    // Compares all pixels with the live picture, so a flipped, shifted or resampled copy fails.
    EXPECT_TRUE(std::equal(live->pixels(), live->pixels() + 1280 * 720, copy->pixels()));

    backdrop->setTexture(blurred);
    backdrop->setScale(4);
    const Ref<Bitmap> soft = scene.screenshot("backdrop");
    EXPECT_TRUE(shows(soft, {{460, 180, RED}, {820, 180, GREEN}, {460, 480, BLUE}, {460, 640, BLACK}}));
    // The red and green quarters meet at x 640, where red has dropped by half; 8 pixels further on
    // it is near 0x28, which bounds the width of the blur.
    EXPECT_NEAR(soft->getPixel32(640, 180) >> 16 & 0xFF, 0x80, 12);
    EXPECT_NEAR(soft->getPixel32(648, 180) >> 16 & 0xFF, 0x28, 16);
}

TEST(Blur, AGlowSpreadsEquallyOnAllSides) {
    rig::Scene scene;
    const auto square = scene.add(make<QuelRect>(60, 60, 0xFFFFFF));
    const auto glow = scene.add(quelmar::BlurFilter::buildGlow(*square, square->getBounds(), 0xFF00FF, 0.5, 2, 2));
    // The square is taken away once its glow is built, so the picture shows the glow alone.
    square->removeFromParent();
    glow->setPosition(100, 100);

    const Ref<Bitmap> picture = scene.picture();
    const uint32_t fringe = picture->getPixel32(96, 130);
    EXPECT_GT(fringe & 0xFF, 0x10u);
    // The glow's body covers 100 to 160. Pixels 96 and 163 are both the fourth outside it, so
    // their colours must agree; the check before rules out that they agree by being black.
    EXPECT_TRUE(shows(picture, {{130, 130, 0xFF800080}, {163, 130, fringe}, {130, 96, fringe}, {130, 163, fringe}}));
}

} // namespace
