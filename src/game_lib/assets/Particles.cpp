/*
 * Builds the textures and emitter configurations that the game's particle effects share. Textures
 * come from embedded images or from the shared atlas, configurations from description files in the
 * data folder. init must run after the atlas exists, and it builds the textures first because each
 * configuration is given one when it is made.
 */
#include "game_lib/assets/Particles.h"

#include "game_lib/assets/Textures.h"
#include "quelmar/QuelUtils.h"
#include "runtime/storage/Files.h"

#include <fmt/format.h>

namespace game_lib {

namespace {

// The image is embedded in the program, unlike the descriptions, which are read from the data
// folder. Both dimensions are set to the given side.
Ref<QuelTexture> squareImage(std::string_view name, double side) {
    return QuelUtils::anythingToTexture(EmbeddedAsset{fmt::format("particles/{}.png", name)}, side, side);
}

// Looks into the shared atlas, so Textures::MiscGame must be built before this is called.
Ref<QuelTexture> piece(std::string_view name) {
    return Textures::MiscGame->getTexture(name);
}

} // namespace

void Particles::init() {
    buildTextures();
    buildConfigs();
}

// Reads the file anew on each call, so the caller gets a configuration of its own that it can
// change freely. "beam" is looked for as "particles/beam.pex" in the data folder.
Ref<QuelEmitterConfig> Particles::readConfig(std::string_view description, const Ref<QuelTexture>& defaultTexture) {
    const auto xml = files::readText(files::dataPath(fmt::format("particles/{}.pex", description)));
    // There is no fallback: during init one missing description ends the building, and the
    // configurations after it stay null.
    if (!xml)
        throw Error(fmt::format("there is no particle description {}", description));
    return make<QuelEmitterConfig>(*xml, defaultTexture);
}

void Particles::buildTextures() {
    FlameTexture = squareImage("flame", 64);
    EmberTexture = squareImage("ember", 32);
    // Rain and snow, like the two fire textures below, are given to no configuration in
    // buildConfigs; they are there for direct use.
    RainTexture = squareImage("rain", 369);
    SnowTexture = squareImage("snow", 16);
    DiscoLightsTexture = squareImage("particleDiscoSquare", 32);
    SoilTexture = squareImage("bb", 64);
    // Both names refer to one texture object, so a change made through either shows in both.
    BombTexture = BeamTexture = piece("beam");
    StarTexture = piece("particleStar");
    // The sides differ, so squareImage does not fit here or in the next line.
    FireGlowTexture = QuelUtils::anythingToTexture(EmbeddedAsset{"particles/fireGlow.png"}, 128, 64);
    FireSideTexture = QuelUtils::anythingToTexture(EmbeddedAsset{"particles/fireSide.png"}, 32, 128);
}

void Particles::buildConfigs() {
    // The second argument is the default texture. Several configurations are given the same one,
    // such as EmberTexture, so altering that texture affects them all.
    FlameConfig = readConfig("particle_flameburst", FlameTexture);
    FireWideConfig = readConfig("fireWide", FlameTexture);
    BeamConfig = readConfig("beam", BeamTexture);
    PlasmaConfig = readConfig("plasma", BeamTexture);
    BombConfig = readConfig("bomb", BombTexture);
    DiscoLightsConfig = readConfig("particle_Discoball", DiscoLightsTexture);
    LuckyConfig = readConfig("particle_Lucky", EmberTexture);
    SoilConfig = readConfig("soil", SoilTexture);
    // The coin has no field of its own, being needed for this configuration alone. The same goes
    // for the water, sand, grass and burnmask pieces below.
    CoinConfig = readConfig("particle_coins", piece("Coin"));
    FlawlessVignetteConfig = readConfig("particle_VignetteFlawless", StarTexture);
    FlawlessCardConfig = readConfig("flawlessCard", StarTexture);
    SmokeConfig = readConfig("particle_smoke", EmberTexture);
    WaterConfig = readConfig("water", piece("water_particle"));
    SandConfig = readConfig("sand", piece("sand_particle"));
    RoughConfig = readConfig("rough", piece("grass"));
    SmallBurstConfig = readConfig("smallBurst", EmberTexture);
    LargeBurstConfig = readConfig("particle_large_burst", EmberTexture);
    FireworksConfig = readConfig("fireworks", StarTexture);
    FlameTrailConfig = readConfig("particle_flameTrail", FlameTexture);
    FlameTrailExplosionConfig = readConfig("flameTrailExplosion", FlameTexture);
    BullseyeSmokeConfig = readConfig("bullseyeSmoke", EmberTexture);
    BullseyeCardDebrisConfig = readConfig("particle_bullseyeCardDebris", piece("burnmask"));
    DefuseSparkleConfig = readConfig("defuseSparkle", StarTexture);
    DefuseSparkleGreenConfig = readConfig("defuseSparkleGreen", StarTexture);
    XRayActivateConfig = readConfig("xRayActivate", FlameTexture);
    XRayVortexConfig = readConfig("particle_xrayVortex", EmberTexture);
    JokerWildConfig = readConfig("particle_jokerWild", EmberTexture);
    NewStarConfig = readConfig("newStar", EmberTexture);
    DirtMoundConfig = readConfig("particle_dirtMound", SoilTexture);
    DirtPathConfig = readConfig("dirtPath", SoilTexture);
    BulbSparksConfig = readConfig("bulb_sparks", EmberTexture);
    PlacardMultiplierTrailConfig = readConfig("placardMultiTrail", StarTexture);
}

} // namespace game_lib
