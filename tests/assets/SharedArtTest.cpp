/*
 * Checks that the art shared between screens is registered, sized and drawn as expected, mostly by
 * reading single pixels from a rendered picture. ArtScene sets up the services that the art
 * depends on, without a board. The tests then change static state in Background, Textures or
 * CardImages and look at the result. One-colour bitmaps cached under file names serve as world
 * pictures, so one pixel tells which world shows. The tests with a width parameter run the same
 * checks on narrow and wide screens.
 */
#include "game_lib/assets/Background.h"
#include "game_lib/assets/CardImages.h"
#include "game_lib/assets/GameAssets.h"
#include "game_lib/assets/GameBackground.h"
#include "game_lib/assets/Midground.h"
#include "game_lib/assets/Particles.h"
#include "game_lib/assets/PlacardImages.h"
#include "game_lib/assets/Textures.h"
#include "game_lib/locale/LocalizedStrings.h"
#include "game_lib/locale/TextStyles.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/settings/LocalStorage.h"
#include "game_lib/settings/Settings.h"
#include "quelmar/QuelFont.h"
#include "quelmar/QuelMovieLayered.h"
#include "quelmar/QuelTextureSource.h"
#include "quelmar/QuelUtils.h"
#include "rig/Game.h"
#include "rig/Scene.h"
#include "runtime/display/BitmapObject.h"
#include "zqf/AppBase.h"
#include "zqf/TimeSync.h"

#include <gmock/gmock.h>

using namespace game_lib;

namespace {

// Colours are written as alpha, red, green, blue, the form in which getPixel32 returns them, so a
// pixel can be compared whole.
constexpr uint32_t RED = 0xFFFF0000;
constexpr uint32_t BLUE = 0xFF0000FF;

class ArtScene : public rig::Scene {
public:
    explicit ArtScene(const rig::Options& options = {}) : Scene(options) {
        LocalizedStrings::init(options.language);
        GameRoot::ServerTime = make<TimeSync>();
        LocalStorage::init();
        TextStyles::init();
        Textures::init();
        // addChild returns the child, so the shift by VisibleOffset moves the Background and not
        // the base layer. Positions inside the Background then count from the visible left edge.
        gpu->getLayerBase()->addChild(make<Background>())->setX(AppBase::VisibleOffset);
        Background::init();
        Textures::createGameTextures();
        Textures::setupFonts();
    }

    // Given a colour, caches an opaque picture of it under the file name before the texture is
    // asked for, so no real file is needed. Without a colour nothing is cached, which is how a
    // missing picture is produced.
    Ref<GameBackground> world(const std::string& file, std::optional<uint32_t> color) {
        if (color)
            GameAssets::cacheAsset(file, make<Bitmap>(1334, 750, false, *color));
        step();
        return make<GameBackground>(Textures::addBackgroundTexture(file, 1334, 750));
    }

    // Lets 0.7 s of game time pass before reading, so that a change of background begun just
    // before is over. Each call moves the clock on.
    uint32_t settledPixel(int x, int y) {
        wait(0.7);
        return picture()->getPixel32(x, y);
    }
};

TEST(SharedArt, EverythingThatIsLookedUpIsThere) {
    ArtScene scene;
    Particles::init();
    CardImages::init();
    const auto& faces = CardImages::CardTextures;
    ASSERT_EQ(faces.size(), 113u);
    // One entry of the table is null by design; a second null would mean that a card picture was
    // not found.
    EXPECT_EQ(std::count(faces.begin(), faces.end(), nullptr), 1);
    EXPECT_EQ(Textures::Cards->lookupTextureName(*faces[95]), "card0043b");
    // The small icon of this item is the very texture of a card face, compared by reference, while
    // the next item has no large icon and yields null.
    EXPECT_EQ(Textures::getPremiumItemIconSmallTexture(1011), faces[108]);
    EXPECT_FALSE(Textures::getPremiumItemIconLargeTexture(1012));
    EXPECT_EQ(Textures::Store->NumTextures(), 23) << "20 pieces, and the item panel's title plate cut in three";
    EXPECT_EQ(Textures::Store->TextureSource->pixelDensity(), 1) << "the pieces fit only at a lower density";
    EXPECT_TRUE(Textures::CardsLeftFont->glyph(':'));
    EXPECT_TRUE(QuelMovieLayered::buildMovie("trophies_mod6")->getLayer("module"));
}

TEST(SharedArt, ChoosingABackChangesTheCardsOnScreen) {
    ArtScene scene;
    Settings::setCardBack(6);
    CardImages::init();
    // Back 6 does not hold: the setting reads 0 once the images are ready.
    EXPECT_EQ(Settings::CardBack(), 0);
    scene.add(make<QuelImage>(CardImages::CardBackTexture));
    const uint32_t first = scene.settledPixel(20, 30);
    // The second point lies further right than a card is wide, so a difference proves that the
    // first one is on the card.
    EXPECT_NE(first, scene.settledPixel(200, 30));
    Settings::setCardBack(3);
    // The image on screen is not replaced, so the new back must reach images that already use
    // CardBackTexture.
    CardImages::updateCardback();
    EXPECT_NE(scene.settledPixel(20, 30), first);
}

class CardsAtWidth : public testing::TestWithParam<std::pair<int, double>> {};
// Each pair is a screen width and the expected enlargement: 90 units at 1024, and 90 * 1.15 =
// 103.5 at 1366.
INSTANTIATE_TEST_SUITE_P(Shapes, CardsAtWidth, testing::Values(std::pair{1024, 1.0}, std::pair{1366, 1.15}));

TEST_P(CardsAtWidth, AreLargerOnWideScreens) {
    const auto [width, enlargement] = GetParam();
    rig::Game game({.width = width});
    game.load();
    for (const auto& texture : {Textures::Cards->getTexture("card0001"), CardImages::CardBackTexture})
        EXPECT_NEAR(texture->Width(), 90 * enlargement, 0.5);
}

TEST(SharedArt, CardsShrinkToFitASmallGpu) {
    rig::Scene scene({.width = 1600, .height = 1200});
    // The limit has to be lowered before createGameTextures, which lays out the atlases. The card
    // must still measure about 90 units, however few pixels it gets.
    QuelTextureAtlas::MaxTextureWidth = QuelTextureAtlas::MaxTextureHeight = 2048;
    Textures::createGameTextures();
    const auto card = scene.add(make<QuelImage>(Textures::Cards->getTexture("card0001")));
    EXPECT_NEAR(card->texture()->Width(), 90, 1);
    const auto picture = scene.picture();
    EXPECT_NE(picture->getPixel32(70, 100), picture->getPixel32(400, 100));
}

class BackgroundAtWidth : public testing::TestWithParam<int> {};
INSTANTIATE_TEST_SUITE_P(Shapes, BackgroundAtWidth, testing::Values(1024, 1366, 1792));

// The world picture is 1334 by 750, lower than the screen's 768 rows and narrower than two of the
// widths, so colour in both opposite corners shows that it was scaled to cover.
TEST_P(BackgroundAtWidth, FillsTheScreen) {
    ArtScene scene({.width = GetParam()});
    Background::setGameBackground(scene.world("red.png", RED));
    Background::goTo(Background::GAME);
    EXPECT_EQ(scene.settledPixel(0, 0), RED);
    EXPECT_EQ(scene.settledPixel(GetParam() - 1, 767), RED);
}

TEST(Background, ChangesWithTheWorldAndFallsBackFromAMissingPicture) {
    ArtScene scene;
    const auto red = scene.world("red.png", RED);
    const auto blue = scene.world("blue.png", BLUE);
    Background::setGameBackground(red);
    Background::goTo(Background::GAME);
    Background::setGameBackground(blue);
    EXPECT_EQ(scene.settledPixel(500, 400), BLUE);
    // Once the change has settled, the old world's atlas must have left the GPU.
    EXPECT_FALSE(red->backgroundTexture()->Atlas->isBound(scene.gpu));

    scene.allowError("missing.png");
    Background::setGameBackground(scene.world("missing.png", {}));
    EXPECT_EQ(scene.settledPixel(500, 400), BLUE);
    // A world whose picture fails to load is not taken over: the screen and the recorded world
    // both stay blue.
    EXPECT_EQ(Background::Game, blue);

    Background::Singleton->darken();
    // Darkening twice must equal darkening once: blue is 0.7 * 255 = 178.5, where a second factor
    // would give about 125. One undarken then restores it fully.
    Background::Singleton->darken();
    EXPECT_NEAR(scene.settledPixel(500, 400) & 0xFF, 0.7 * 255, 2);
    Background::Singleton->undarken();
    EXPECT_EQ(scene.settledPixel(500, 400), BLUE);
}

TEST(Background, SlidesUndergroundAndBack) {
    ArtScene scene;
    Textures::Underground = scene.world("blue.png", BLUE)->backgroundTexture();
    Textures::UndergroundTransition = scene.world("soil.png", 0xFF00FF00)->backgroundTexture();
    Background::setGameBackground(scene.world("red.png", RED));
    Background::goTo(Background::GAME);
    // The slide takes between 1.9 and 2.4 s each way. The transition picture is green, so it would
    // show if it were left on screen.
    for (const auto& [name, color] : {std::pair{Background::UNDERGROUND, BLUE}, std::pair{Background::GAME, RED}}) {
        bool arrived = false;
        Background::goTo(name, closure([&] { arrived = true; }));
        EXPECT_FALSE(scene.waitUntil([&] { return arrived; }, 1.9));
        EXPECT_TRUE(scene.waitUntil([&] { return arrived; }, 0.5));
        EXPECT_NEAR(Background::BackgroundImg->y(), 0, 1e-6);
        EXPECT_EQ(scene.settledPixel(500, 400), color);
    }
}

class DecorationsAtWidth : public testing::TestWithParam<std::pair<int, double>> {};
INSTANTIATE_TEST_SUITE_P(Shapes, DecorationsAtWidth, testing::Values(std::pair{1024, 49.0}, std::pair{1366, 0.0}));

TEST_P(DecorationsAtWidth, StandAgainstTheSidesOutOfTheWayOfNarrowScreensAndSkipAnUnknownName) {
    const auto [width, inset] = GetParam();
    ArtScene scene({.width = width});
    const auto sheet = make<Bitmap>(64, 32, true, 0xFF00FF00);
    const auto atlas =
        make<QuelTextureAtlas>(make<DisplayObjectTextureSource>(make<BitmapObject>(sheet), 64, 32, true));
    atlas->addTexture("tree", 0, 0, 32, 32);
    atlas->addTexture("rock", 32, 0, 32, 32);
    const auto picture = scene.world("red.png", RED);
    Background::setGameBackground(make<GameBackground>(
        picture->backgroundTexture(), atlas,
        std::vector<Decoration>{
            {.name = "tree", .align = "left"},
            {.name = "missing", .align = "right"},
            {.name = "rock", .align = "right", .scale = {2, 3}, .offset = {5, 7}, .tint = 0x808080}}));
    Background::goTo(Background::GAME);
    scene.step(2);

    Ref<Midground> layer;
    // Keeps the first Midground found among the children; the cast gives null for the others.
    for (int i = 0; i < Background::Singleton->numChildren(); ++i)
        layer = layer ? layer : Background::Singleton->getChildAt(i).as<Midground>();
    ASSERT_TRUE(layer);
    // Half the difference between screen and picture, negative when the picture is wider. For a
    // 1334 wide picture on 1024 it is -155, so the left tree moves in by 155 and back out by the
    // inset of 49, to 106; the rock mirrors this and adds its own offset of 5.
    const double middle = (AppBase::VisibleWidth - toInt(picture->backgroundTexture()->Atlas->Width)) / 2.0;
    EXPECT_DOUBLE_EQ(layer->x(), middle);
    std::vector<Ref<QuelImage>> images;
    for (int i = 0; i < layer->numChildren(); ++i)
        if (const auto image = layer->getChildAt(i).as<QuelImage>())
            images.push_back(image);
    // The decoration whose name is not in the atlas is skipped, without leaving an empty image or
    // stopping the one after it.
    ASSERT_EQ(images.size(), 2u);
    const auto tree = images[0], rock = images[1];
    EXPECT_DOUBLE_EQ(tree->x(), -middle - inset);
    EXPECT_DOUBLE_EQ(rock->x(), middle + inset + 5);
    EXPECT_DOUBLE_EQ(rock->y(), 7);
    EXPECT_DOUBLE_EQ(rock->scaleY(), 3);
    EXPECT_GE(rock->scaleX(), 2) << "never narrowed by the density of its atlas";
    EXPECT_TRUE(rock->hasTintMult() && !tree->hasTintMult());

    Background::setGameBackground(scene.world("blue.png", BLUE));
    scene.step(2);
    // The layer stays but its images go with the old world, and their atlas is released too.
    EXPECT_FALSE(layer->getChildAt(0).as<QuelImage>());
    EXPECT_FALSE(atlas->isBound(scene.gpu));
}

TEST(Placards, TheStarNumberStandsBesideItsMessage) {
    ArtScene scene;
    PlacardImages::init();
    // Child 0 is the message and child 1 the number, so this is the distance between them.
    const auto spread = [](int stars) {
        const auto pair = PlacardImages::getStarPlacard(stars);
        return pair->getChildAt(1)->x() - pair->getChildAt(0)->x();
    };
    EXPECT_NEAR(spread(2), spread(1) + 20, 1e-6);
    // Star counts outside 1 to 3 are clamped: 5 shows the picture for three and 0 the one for one.
    EXPECT_EQ(PlacardImages::getStarPlacard(5)->getChildAt(1).as<QuelImage>()->texture(), PlacardImages::Star3);
    EXPECT_EQ(PlacardImages::getStarPlacard(0)->getChildAt(1).as<QuelImage>()->texture(), PlacardImages::Star1);

    const auto placard = scene.add(PlacardImages::getStarPlacard(3));
    PlacardImages::showFlyUpFade(placard);
    scene.wait(0.5);
    EXPECT_EQ(placard->position(), (Point{512, 364}));
    scene.wait(1);
    // After the flight the placard takes itself off its parent.
    EXPECT_FALSE(placard->parent());
}

} // namespace
