/*
 * Checks the picture and particle files themselves, so that a region that is missing, blank or
 * repeated, or a particle description with a gap, fails here. BakedAtlas loads a sheet with its
 * XML and reads regions back as pixels, which the atlas tests compare by name, size and outline.
 * The particle tests parse the descriptions in their folder and then load a set of images from the
 * same place.
 */
#include "quelmar/QuelEmitterConfig.h"
#include "quelmar/QuelTexture.h"
#include "quelmar/QuelTextureAtlas.h"
#include "quelmar/QuelTextureSource.h"
#include "runtime/display/Bitmap.h"
#include "runtime/storage/Files.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <set>
#include <sstream>

using namespace quelmar;

namespace {

using Names = std::vector<std::string>;
using Pixels = std::vector<uint32_t>;

// Splits at white space, so a region name with a space in it cannot be listed this way.
Names words(const std::string& text) {
    std::istringstream stream(text);
    return {std::istream_iterator<std::string>(stream), {}};
}

struct BakedAtlas {
    BakedAtlas(const std::string& name, int width, int height)
        : image(Bitmap::load(files::dataPath("textures/" + name + ".png"))),
          atlas(make<QuelTextureAtlas>(make<BitmapTextureSource>(image, 1))) {
        // Region coordinates in the XML are positions in this image, so its size is checked before
        // they are used.
        EXPECT_EQ(image->rect(), (Rectangle{0, 0, double(width), double(height)})) << name;
        atlas->addTextureData(files::readText(files::dataPath("textures/" + name + ".xml")).value());
    }

    Pixels pixels(const QuelTexture& region) const {
        Pixels all;
        for (int y = 0; y < region.SourceHeight; ++y)
            for (int x = 0; x < region.SourceWidth; ++x)
                all.push_back(image->getPixel32(region.SourceX + x, region.SourceY + y));
        return all;
    }

    // Repeats are looked for within one call, so two equal regions named in separate calls go
    // unnoticed. A missing name ends this method but not the test that called it.
    void expectDistinctPictures(const Names& names) const {
        std::set<Pixels> seen;
        for (const auto& name : names) {
            ASSERT_TRUE(atlas->hasTexture(name)) << name;
            const Pixels picture = pixels(*atlas->getTexture(name));
            // The top eight bits are the alpha, so a faint pixel counts as inked too. A card of
            // 180 by 256 has 46080 pixels and needs more than 4608 inked.
            const size_t inked = std::ranges::count_if(picture, [](uint32_t pixel) { return pixel >> 24 != 0; });
            EXPECT_GT(inked, picture.size() / 10) << name << " is all but empty";
            EXPECT_TRUE(seen.insert(picture).second) << name << " repeats another region";
        }
    }

    // The image must stay declared before the atlas: members are initialised in this order, and
    // the atlas is built from the image.
    Ref<Bitmap> image;
    Ref<QuelTextureAtlas> atlas;
};

TEST(Atlases, EveryCardIsDrawnAndTheFacesShareOneSize) {
    Names faces = words("card_skyball card_worm card_bomb card_chance card_luckyBounce card_luckyShot card_fire "
                        "card_bird card_blank WaterCard WaterCard_back SandCard CrabgrassCard WedgeCard");
    // Number 7 gives card0007 and card0007b, so the 52 cards add 104 names.
    for (int number = 1; number <= 52; ++number)
        for (const char* art : {"", "b"})
            faces.push_back(fmt::format("card{:04}{}", number, art));
    for (int item = 1001; item <= 1010; ++item)
        faces.push_back(fmt::format("powerupCard{}", item));

    // These limits are static and have to be raised before the sheet of 4096 by 4096 is made into
    // an atlas.
    QuelTextureAtlas::MaxTextureWidth = QuelTextureAtlas::MaxTextureHeight = 4096;
    const BakedAtlas cards("PCCards1", 4096, 4096);
    cards.expectDistinctPictures(words("RoughCard sand_lock water_lock CardBorder CardGlow"));
    // Stops the test if a name is missing, since the loop below uses the result of getTexture
    // without checking it. The pieces in the call above are kept apart because they need not have
    // the size of a card face.
    ASSERT_NO_FATAL_FAILURE(cards.expectDistinctPictures(faces));
    for (const auto& name : faces)
        EXPECT_EQ(cards.atlas->getTexture(name)->getBounds(), (Rectangle{0, 0, 180, 256})) << name;
}

TEST(Atlases, EveryPieceAndBeamIsDrawn) {
    BakedAtlas("Res", 2048, 2048)
        .expectDistinctPictures(
            words("beam Coin particleStar water_particle sand_particle grass burnmask silver_horseshoe PointerArrow "
                  "BulletLevel FlawlessHoriz FlawlessVert cardsLeft_num0001 cardsLeft_num0002 challenge_star "
                  "drawPile_L drawPile_behind drawPile_footer pail pylon_glow ray score_progress light_fire0001 "
                  "light_fire0002 light_flawless0001 light_flawless0002 light_fever0001 light_fever0002"));
    BakedAtlas("Fire", 1959, 325).expectDistinctPictures(words("Zap0 Zap1 Zap2 Zap3 Zap4"));
}

// A new back is blended over the old one, and the saved preference is a place in this order.
TEST(Atlases, BacksKeepTheirOrderAndCoverEachOther) {
    const BakedAtlas backs("cardbacks", 512, 1024);
    Names order;
    std::set<std::vector<bool>> outlines;
    // A pixel counts as opaque only at full alpha, so a soft edge is outside the outline. One
    // entry in the set means that the backs match pixel for pixel, and a new back leaves nothing
    // of the old one showing around it.
    for (const auto& back : backs.atlas->SubTextures()) {
        order.push_back(backs.atlas->lookupTextureName(*back).value());
        std::vector<bool> opaque;
        for (const uint32_t pixel : backs.pixels(*back))
            opaque.push_back(pixel >> 24 == 0xFF);
        outlines.insert(opaque);
    }
    EXPECT_EQ(order, words("back_waves back_hemp back_shell back_arrows back_rings back_checks"));
    EXPECT_EQ(outlines.size(), 1u);
    backs.expectDistinctPictures(order);
}

TEST(ParticleContent, EveryDescriptionGivesParticlesThatShow) {
    int descriptions = 0;
    for (const auto& name : files::list(files::dataPath("particles"))) {
        if (!name.ends_with(".pex"))
            continue;
        SCOPED_TRACE(name);
        ++descriptions;
        const auto config = make<QuelEmitterConfig>(files::readText(files::dataPath("particles/" + name)).value());
        const EmitterSettings& c = *config;
        // NaN survives addition, so a single field left unset makes the whole sum NaN and one
        // check covers the lot. Fields outside the sum are compared with a limit below, and a
        // comparison with NaN fails as well.
        const double everyReal =
            c.mEmitterXVariance + c.mEmitterYVariance + c.mStartSizeVariance + c.mEndSize + c.mEndSizeVariance +
            c.mEmitAngle + c.mEmitAngleVariance + c.mStartRotation + c.mStartRotationVariance + c.mEndRotation +
            c.mEndRotationVariance + c.mSpeed + c.mSpeedVariance + c.mGravityX + c.mGravityY + c.mRadialAcceleration +
            c.mRadialAccelerationVariance + c.mTangentialAcceleration + c.mTangentialAccelerationVariance +
            c.mMaxRadius + c.mMaxRadiusVariance + c.mMinRadius + c.mRotatePerSecond + c.mRotatePerSecondVariance +
            c.mStartColorVariance.alpha + c.mEndColor.alpha + c.mEndColorVariance.alpha;
        EXPECT_FALSE(std::isnan(everyReal)) << "an element is missing or misspelt";
        EXPECT_GT(c.mMaxNumParticles, 0);
        // The variance can shorten a life by its full amount: 0.5 with a variance of 0.48 leaves
        // 0.02, which is under 1/30 and would fail.
        EXPECT_GT(c.mLifespan - c.mLifespanVariance, 1.0 / 30);
        EXPECT_GT(c.mStartSize, 0);
        EXPECT_GT(c.mStartColor.alpha, 0);
    }
    // Without a fixed number an empty folder would pass, as the loop would check nothing. Adding
    // or removing a description means changing it.
    EXPECT_EQ(descriptions, 34);
}

TEST(ParticleContent, ImagesHaveTheirSizes) {
    const std::pair<std::string, double> images[] = {
        {"flame", 64}, {"ember", 32}, {"rain", 369}, {"snow", 16}, {"particleDiscoSquare", 32}, {"bb", 64}};
    for (const auto& [name, side] : images) {
        const auto image = Bitmap::load(files::dataPath("particles/" + name + ".png"));
        // The images are square, so one number serves as width and height.
        EXPECT_EQ(image->rect(), (Rectangle{0, 0, side, side})) << name;
        EXPECT_FALSE(image->inkBounds().isEmpty()) << name;
    }
}

} // namespace
