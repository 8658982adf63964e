/*
 * Checks the path of a picture to the screen: a texture source supplies pixels, a QuelTextureAtlas
 * wraps it and cuts it into named textures, and a QuelImage draws one of them in a rig::Scene. The
 * first tests check the arithmetic of regions and sizes, the later ones uploading, release,
 * loading from files and the caches. Loads finish while the scene runs, so those tests step or
 * wait before they look at the result. ScreenPixelDensity is shared static state, which is why the
 * tests on sizes set it first.
 */
#include "Pictures.h"
#include "quelmar/BitmapDataCache.h"
#include "quelmar/DisposableTextureCache.h"
#include "quelmar/FileLoad.h"
#include "quelmar/FileTextureSource.h"
#include "runtime/display/BitmapObject.h"
#include "runtime/display/ClipLibrary.h"
#include "runtime/gpu/GpuSlot.h"
#include "runtime/storage/Files.h"

using namespace pictures;

namespace {

// Writes the bytes into storage and returns them as an address. The same name gives the same path,
// and cutting the prefix off the address gives the path back, which later tests use to remove or
// replace the file.
std::string fileHolding(const std::string& name, const Bytes& content) {
    const std::string path = files::storagePath(name);
    files::write(path, content);
    return "file://" + path;
}

TEST(Atlas, ReadsItsDescriptionAndTakesItsSizeFromIt) {
    QuelUtils::ScreenPixelDensity = 1;
    // The source is given no size, so the atlas has to derive one from the regions described
    // below.
    const auto atlas = make<QuelTextureAtlas>(make<FileTextureSource>("sheet.png", 0, 0, true, 2));
    atlas->addTextureData(R"(<Sheet>
        <SubTexture name="a" x="9" y="9" width="9" height="9"/>
        <SubTexture name="b" x="401" y="0" width="200px" height="400"/>
        <Group><SubTexture name="deep"/></Group>
        <SubTexture name="a" x="3" y="40" width="200" height="100" frameX="-5" frameY="junk"/>
    </Sheet>)",
                          0.5);
    Object::collect();

    // Two textures remain: the second "a" replaces the first but keeps its place in the order, and
    // the one nested in the group is not counted.
    ASSERT_EQ(atlas->NumTextures(), 2);
    // The far edge of "b" sets the size. At 0.5 it starts at 200 and is 100 wide, ending at 300,
    // which the source's scale of 2 turns into 150. Its height of 400 becomes 200 and then 100.
    // The "px" after the width is ignored.
    EXPECT_EQ((Point{atlas->Width, atlas->Height}), (Point{150, 100}));
    const Ref<QuelTexture> a = atlas->SubTextures()[0];
    EXPECT_EQ(a, atlas->getTexture("a"));
    // An x of 3 becomes 1.5 and is cut to 1. The frame offset of -5 becomes -2.5, is rounded to -3
    // and shows up in the bounds as 3 / 2 = 1.5. The unreadable frameY counts as 0.
    EXPECT_EQ(a->SourceX, 1);
    EXPECT_EQ(a->getBounds(), (Rectangle{1.5, 0, 50, 25}));
    // The y of 40 becomes 20, and 20 of 200 rows is 0.1.
    EXPECT_DOUBLE_EQ(a->MinV, 0.1);
    EXPECT_DOUBLE_EQ(atlas->getTexture("b")->MaxU, 1);
}

TEST(Atlas, SlicesNinePiecesAndMirrorsTheRightColumnOfAMirroredTexture) {
    QuelUtils::ScreenPixelDensity = 1;
    const auto atlas = atlasOver(make<Bitmap>(100, 100));
    // A piece that does not exist comes back as a rectangle of -1s, so the tables below can state
    // its absence like any other result.
    const auto sourceOf = [&](const std::string& name) {
        const Ref<QuelTexture> piece = atlas->findTexture(name);
        return piece ? Rectangle{double(piece->SourceX), double(piece->SourceY), double(piece->SourceWidth),
                                 double(piece->SourceHeight)}
                     : Rectangle{-1, -1, -1, -1};
    };
    const Rectangle none{-1, -1, -1, -1};

    atlas->addTexture("plain", 50, 60, 50, 40);
    // The centre starts at y 0, so the top row would have no height and its pieces are not made.
    // The right column starts at 50 + 10 + 30 = 90 and the bottom row at 60 + 20 = 80.
    atlas->sliceTexture("plain", {10, 0, 30, 20});
    for (const auto& [piece, wanted] : std::vector<std::pair<std::string, Rectangle>>{{"TL", none},
                                                                                      {"TC", none},
                                                                                      {"L", {50, 60, 10, 20}},
                                                                                      {"C", {60, 60, 30, 20}},
                                                                                      {"R", {90, 60, 10, 20}},
                                                                                      {"BL", {50, 80, 10, 20}},
                                                                                      {"BR", {90, 80, 10, 20}}})
        EXPECT_EQ(sourceOf("plain" + piece), wanted) << piece;

    const auto half = atlas->addTexture("half", 0, 0, 40, 30);
    half->Reflect = true;
    // For a reflected texture the centre takes half of its 21 columns, rounded down to 10. The
    // right column has no pixels of its own and reads the left column's 10 again.
    atlas->sliceTexture("half", {10, 10, 21, 10});
    for (const auto& [piece, wanted] : std::vector<std::pair<std::string, Rectangle>>{{"TC", {10, 0, 10, 10}},
                                                                                      {"TR", {0, 0, 10, 10}},
                                                                                      {"C", {10, 10, 10, 10}},
                                                                                      {"R", {0, 10, 10, 10}},
                                                                                      {"BR", {0, 20, 10, 10}}})
        EXPECT_EQ(sourceOf("half" + piece), wanted) << piece;
    EXPECT_TRUE(atlas->getTexture("halfC")->Reflect);
    EXPECT_FALSE(atlas->getTexture("halfL")->Reflect);
    const Ref<QuelTexture> left = atlas->getTexture("halfL"), right = atlas->getTexture("halfR");
    // The right piece is turned round by swapping the ends of its U range, while the centre piece
    // keeps the Reflect flag.
    EXPECT_EQ((Point{right->MinU, right->MaxU}), (Point{left->MaxU, left->MinU}));
    EXPECT_TRUE(atlas->isSliced(*half));

    const int defined = atlas->NumTextures();
    // An unknown name raises an error that mentions it, and no half-finished set of pieces stays
    // behind.
    EXPECT_THAT(errorOf([&] { atlas->sliceTexture("none", {1, 1, 1, 1}); }), testing::HasSubstr("none"));
    EXPECT_EQ(atlas->NumTextures(), defined);
}

TEST(Atlas, SizesFollowTheScreensDensityAndTheLimits) {
    QuelUtils::ScreenPixelDensity = 1;
    const auto source = [](int width, bool compressed) {
        return make<FileTextureSource>("f", width, 8, true, 2, compressed);
    };
    // 301 / 2 = 150.5 is rounded up to 151. A compressed source is not divided by the scale but
    // raised to the next power of two, 512. A width of 0 still gives 1.
    EXPECT_EQ(source(301, false)->textureWidth(), 151);
    EXPECT_EQ(source(301, true)->textureWidth(), 512);
    EXPECT_EQ(source(0, true)->textureWidth(), 1);
    // The limit applies to the size after scaling: 4097 becomes 2049, and the message reports
    // both.
    EXPECT_EQ(errorOf([&] { make<QuelTextureAtlas>(source(4097, false)); }),
              "texture too large: FileTextureSource f 4097x8 2049 x 4");
    QuelTextureAtlas::PowerOfTwoRequired = true;
    // The power of two is taken after scaling here, from 151 to 256.
    EXPECT_EQ(source(301, false)->textureWidth(), 256);
}

TEST(Atlas, LeavesTheGpuWhenUnusedOrUnheldAndComesBack) {
    rig::Scene scene;
    const auto shown = scene.add(make<QuelElementContainer>())->addImage(solid(10, 10, RED));
    const auto hidden = scene.add(make<QuelImage>(solid(10, 10, GREEN)));
    hidden->removeFromParent();
    // Only what hangs in the scene counts as used. The first image is inside a container, so the
    // search has to go down through children, while the second was taken out and loses its
    // texture.
    QuelTextureAtlas::disposeUnusedTextures(scene.gpu);
    EXPECT_TRUE(shown->texture()->Atlas->isUploaded(scene.gpu));
    EXPECT_FALSE(hidden->texture()->Atlas->isBound(scene.gpu));
    // Showing the image again must upload the texture anew, with no other call needed.
    scene.add(hidden);
    EXPECT_TRUE(shows(scene.picture(), {{5, 5, GREEN}}));

    // Opens and removes the given number of images, each with its own screenshot texture and a
    // drop shadow, then counts what is still alive. The extra step gives the last one time to be
    // released.
    const auto countsAfterDialogs = [&](int dialogs) {
        for (int dialog = 0; dialog < dialogs; ++dialog) {
            const auto image = scene.add(make<QuelImage>(QuelUtils::getScreenShotTexture(1, 16)));
            image->addDropShadow();
            scene.step();
            image->removeFromParent();
        }
        scene.step();
        return std::tuple(GpuSlot::liveTextures(), GpuSlot::liveBuffers(), Object::liveCounts());
    };
    // The first round may create things that are kept for good, so it serves as the baseline. A
    // hundred further rounds must not add a single texture, buffer or object to it.
    const auto afterFirst = countsAfterDialogs(1);
    EXPECT_EQ(countsAfterDialogs(100), afterFirst);
}

TEST(TextureSource, AnOwnersBitmapSurvivesUploadsAndCanBeRepainted) {
    rig::Scene scene;
    const auto bitmap = quadrants(20);
    const auto overObject =
        make<QuelTextureAtlas>(make<DisplayObjectTextureSource>(make<BitmapObject>(bitmap), 20, 20, true));
    overObject->bind(scene.gpu);
    // The bitmap belongs to the test, so uploading must not dispose of it.
    ASSERT_FALSE(bitmap->disposed());

    const auto atlas = atlasOver(bitmap);
    scene.add(make<QuelImage>(atlas->addTexture("corner", 10, 10, 10, 10)));
    // Painting changes the bitmap but not the copy on the GPU. The picture stays black until
    // refreshBinding uploads it again.
    atlas->setImage("corner", *make<Bitmap>(10, 10, true, WHITE));
    EXPECT_TRUE(shows(scene.picture(), {{5, 5, BLACK}}));
    atlas->refreshBinding();
    EXPECT_TRUE(shows(scene.picture(), {{5, 5, WHITE}}));
}

TEST(TextureSource, AFileArrivesLaterShrunkToTheScreenAndCentredOnRequest) {
    rig::Scene scene;
    const std::string url = fileHolding("art.png", quadrants(100)->encodePng());
    // 300 x 100 at scale 2 makes a texture of 150 x 50. The square file shrinks to 50 x 50 and,
    // being centred, starts at x = (150 - 50) / 2 = 50.
    const auto atlas = make<QuelTextureAtlas>(make<FileTextureSource>(url, 300, 100, true, 2, false, true));
    scene.add(make<QuelImage>(QuelTexture::fromAtlas(atlas)));
    int readyCalls = 0;
    atlas->bind(scene.gpu, closure([&] { ++readyCalls; }));
    // The region is asked for before the file has arrived. The same bitmap must hold its pixels
    // afterwards: 150 and 50 are halved to 75 and 25, which is just the green quarter.
    const Ref<Bitmap> corner = atlas->addTexture("green", 150, 0, 50, 50)->getBitmapData();
    EXPECT_EQ(readyCalls, 0);

    ASSERT_TRUE(scene.waitUntil([&] { return readyCalls == 1; }));
    // x = 45 lies left of the centred picture and stays black.
    EXPECT_TRUE(shows(scene.picture(), {{45, 10, BLACK}, {60, 10, RED}, {90, 10, GREEN}, {60, 40, BLUE}}));
    EXPECT_TRUE(shows(corner, {{12, 12, GREEN}}));
}

TEST(TextureSource, APrefetchedFileIsDecodedAheadAndADamagedOneFails) {
    rig::Scene scene;
    const Bytes png = quadrants(100)->encodePng();
    const std::string url = fileHolding("early.png", png);
    // Half of the bytes leaves a file that begins like a PNG but cannot be decoded to the end.
    const std::string damaged = fileHolding("cut.png", Bytes(png.begin(), png.begin() + png.size() / 2));
    prefetchImage(url);
    prefetchImage(damaged);
    // The prefetch needs these steps to read the files before one of them is removed.
    scene.step(2);
    files::remove(url.substr(std::string("file://").size())); // what it draws can only come from the prefetch

    const auto source = make<FileTextureSource>(url, 100, 100, true, 1);
    const auto atlas = make<QuelTextureAtlas>(source);
    scene.add(make<QuelImage>(QuelTexture::fromAtlas(atlas)));
    ASSERT_TRUE(scene.waitUntil([&] { return atlas->isUploaded(scene.gpu); }));
    EXPECT_TRUE(shows(scene.picture(), {{25, 25, RED}, {75, 25, GREEN}, {25, 75, BLUE}}));
    EXPECT_FALSE(source->error());

    const auto cut = make<FileTextureSource>(damaged, 100, 100, true, 1);
    const auto cutAtlas = make<QuelTextureAtlas>(cut);
    int readyCalls = 0;
    cutAtlas->bind(scene.gpu, closure([&] { ++readyCalls; }));
    // A failed load still calls back once, so waiting code goes on and has to look at error() to
    // learn the outcome.
    ASSERT_TRUE(scene.waitUntil([&] { return readyCalls == 1; }));
    EXPECT_TRUE(cut->error() && !cutAtlas->isUploaded(scene.gpu));
    scene.allowError("loading texture");
}

TEST(TextureSource, AFailedOrAbandonedLoadDrawsNothingAndLeavesNobodyWaiting) {
    rig::Scene scene;
    // One address has no file behind it, the other holds three bytes that are no picture. Both
    // must end in the same state.
    for (const std::string& url : {std::string("no/such.png"), fileHolding("broken.png", {1, 2, 3})}) {
        const auto source = make<FileTextureSource>(url, 10, 10, false, 1);
        const auto atlas = make<QuelTextureAtlas>(source);
        scene.add(make<QuelImage>(QuelTexture::fromAtlas(atlas)));
        // Disposing before the bind abandons whatever had been started. The callback given after
        // it must still be answered.
        atlas->dispose();
        int readyCalls = 0;
        atlas->bind(scene.gpu, closure([&] { ++readyCalls; }));
        scene.step(3);
        // This bind comes after the failure is known and must be answered too, which makes two
        // calls in all.
        atlas->bind(scene.gpu, closure([&] { ++readyCalls; }));
        EXPECT_EQ(readyCalls, 2);
        EXPECT_TRUE(source->error() && atlas->bindAttempted(scene.gpu) && !atlas->isUploaded(scene.gpu));
    }
    EXPECT_TRUE(scene.logged("loading texture no/such.png"));

    const auto empty = make<QuelTextureAtlas>(make<FileTextureSource>("unsized.png", 0, 0, true, 1));
    // Without a size there is nothing to create: bind gives back null and logs an error instead of
    // throwing.
    EXPECT_EQ(empty->bind(scene.gpu), nullptr);
    EXPECT_TRUE(scene.logged("error binding texture: "));
}

TEST(TextureSource, CompressedBlocksAreDrawnAndRefuseAMask) {
    rig::Scene scene;
    const Bytes redBlock{0x00, 0xF8, 0, 0, 0, 0, 0, 0};
    const auto imageOf = [&](const std::string& url) {
        const auto source = make<FileTextureSource>(url, 4, 4, false, 1, true);
        return scene.add(make<QuelImage>(QuelTexture::fromAtlas(make<QuelTextureAtlas>(source))));
    };
    const auto image = imageOf(fileHolding("red.dxt", redBlock));
    // This file is shorter than one block. Its image lies above the red one, so red in the picture
    // shows that nothing was drawn for it.
    const auto truncated = imageOf(fileHolding("short.dxt", {0x00, 0xF8}));
    scene.step(3);
    EXPECT_TRUE(shows(scene.picture(), {{2, 2, RED}}));
    EXPECT_TRUE(truncated->texture()->Atlas->bindAttempted(scene.gpu));

    image->setMask(truncated);
    // setMask accepts the image. The refusal comes when the scene is drawn.
    EXPECT_EQ(errorOf([&] { scene.gpu->draw(); }), "mask not supported for compressed textures");
}

TEST(TextureSource, CompressedBlocksWithAlphaBlendTheirStraightAlpha) {
    rig::Scene scene;
    scene.add(make<QuelImage>(solid(16, 4, WHITE)));
    // Two 4 x 4 blocks: alpha 0x80 and then 0, each over pure red.
    const Bytes halfRed{0x80, 0, 0, 0, 0, 0, 0, 0, 0x00, 0xF8, 0, 0, 0, 0, 0, 0};
    const Bytes clearRed{0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0xF8, 0, 0, 0, 0, 0, 0};
    Bytes blocks = halfRed;
    blocks.insert(blocks.end(), clearRed.begin(), clearRed.end());
    const auto source = make<FileTextureSource>(fileHolding("pale.dxt", blocks), 8, 4, true, 1, true);
    scene.add(make<QuelImage>(QuelTexture::fromAtlas(make<QuelTextureAtlas>(source))));
    scene.step(3);
    // Red at alpha 128 over white leaves 255 - 128 = 127, or 0x7F, in green and blue. The second
    // block must not tint the white at all, and x = 12 lies beyond the 8 pixels of the texture.
    EXPECT_TRUE(shows(scene.picture(), {{1, 1, 0xFFFF7F7F}, {6, 2, WHITE}, {12, 2, WHITE}}));
}

TEST(TextureCaches, AnAddressIsLoadedOnce) {
    rig::Scene scene;
    const std::string url = fileHolding("art.png", quadrants(8)->encodePng());
    std::vector<Ref<Bitmap>> answers;
    const auto note = closure([&](const Ref<Bitmap>& bitmap) { answers.push_back(bitmap); });
    BitmapDataCache& cache = BitmapDataCache::getInstance();
    // This request starts the load, and the two below find it under way, so they return null.
    // Three calls pass the callback but two answers are expected: the request with false adds
    // none.
    make<FileTextureSource>(url, 0, 0, true, 2)->cache(note);
    EXPECT_FALSE(cache.acquire(url, true, note));
    EXPECT_FALSE(cache.acquire(url, false, note));
    scene.step(3);

    ASSERT_EQ(answers.size(), 2u);
    // The file is 8 wide and the source's scale is 2. The other requests share this reduced bitmap
    // and do not get one of their own.
    EXPECT_EQ(answers[0]->width(), 4);
    EXPECT_EQ(answers[1], answers[0]);
    EXPECT_EQ(cache.acquire(url), answers[0]);
}

TEST(TextureCaches, AFailedAddressAnswersNoneToAllAndIsNeverLoadedAgain) {
    rig::Scene scene;
    const std::string url = fileHolding("late.png", {1, 2, 3});
    std::vector<std::pair<int, Ref<Bitmap>>> answers;
    // Each callback carries a number, so the test can check who was answered and in which order.
    const auto noteAs = [&](int caller) {
        return closure([&answers, caller](const Ref<Bitmap>& bitmap) { answers.emplace_back(caller, bitmap); });
    };
    BitmapDataCache& cache = BitmapDataCache::getInstance();
    cache.acquire(url, true, noteAs(1));
    cache.acquire(url, true, noteAs(2));
    scene.step(3);
    ASSERT_EQ(answers, (std::vector<std::pair<int, Ref<Bitmap>>>{{1, nullptr}, {2, nullptr}}));

    // A good picture now lies at the same path. If the cache tried again it would find it, so a
    // null answer proves that the failure is remembered.
    files::write(url.substr(std::string("file://").size()), quadrants(8)->encodePng());
    EXPECT_EQ(cache.acquire(url, true, noteAs(3)), nullptr);
    // The answer arrives during the call itself, with no step of the scene between.
    EXPECT_EQ(answers.back(), (std::pair<int, Ref<Bitmap>>{3, nullptr}));
    scene.step(3);
    EXPECT_EQ(answers.size(), 3u);

    // A picture that is at hand takes the place of loading.
    const Ref<Bitmap> ready = quadrants(4);
    // The callback receives the picture at once although acquire itself returns null. From then on
    // the address yields that picture.
    EXPECT_EQ(cache.acquire("never/loaded.png", true, noteAs(4), {}, ready), nullptr);
    EXPECT_EQ(answers.back(), (std::pair<int, Ref<Bitmap>>{4, ready}));
    EXPECT_EQ(cache.acquire("never/loaded.png", false), ready);
}

TEST(TextureCaches, AScreensClipsAreRasterisedOncePerKeyAndFreedTogether) {
    rig::Scene scene;
    ClipLibrary::define("dot",
                        R"(<svg xmlns="http://www.w3.org/2000/svg"><rect width="8" height="8" fill="red"/></svg>)");
    const EmbeddedAsset dot{"dot"};
    DisposableTextureCache cache;
    const Ref<QuelTexture> shared = cache.anythingToTexture(dot);
    // A key of its own gives the same clip a second texture, separate from the one without a key.
    const Ref<QuelTexture> keyed = cache.anythingToTexture(dot, "other");
    EXPECT_EQ(cache.anythingToTexture(dot), shared);
    scene.add(make<QuelImage>(shared));
    scene.add(make<QuelImage>(keyed));
    EXPECT_TRUE(shows(scene.picture(), {{4, 4, RED}}));

    // This frees the texture made without a key and leaves the one under "other" bound.
    cache.disposeOf(dot);
    EXPECT_TRUE(!shared->Atlas->isBound(scene.gpu) && keyed->Atlas->isBound(scene.gpu));
    cache.disposeAll();
    // Both images are still in the scene, so disposeAll has to free textures even while something
    // refers to them.
    EXPECT_EQ(GpuSlot::liveTextures(), 0);
}

} // namespace
