// The textures and emitter configurations that every particle effect starts from.
#pragma once

#include "game_lib/Prelude.h"
#include "quelmar/ParticleFrames.h"
#include "quelmar/QuelEmitterConfig.h"

namespace game_lib {

// Emitters share their configuration: clone one before changing it, unless the change is meant for all.
class Particles {
public:
    Particles() = delete;

    // Needs the shared atlases.
    static void init();
    // A new configuration from a description in the data folder's "particles".
    static Ref<QuelEmitterConfig> readConfig(std::string_view description, const Ref<QuelTexture>& defaultTexture);

    static inline Ref<QuelTexture> FlameTexture;
    static inline Ref<QuelTexture> EmberTexture;
    static inline Ref<QuelTexture> RainTexture;
    static inline Ref<QuelTexture> SnowTexture;
    static inline Ref<QuelTexture> DiscoLightsTexture;
    static inline Ref<QuelTexture> SoilTexture;
    static inline Ref<QuelTexture> BeamTexture;
    static inline Ref<QuelTexture> BombTexture;
    static inline Ref<QuelTexture> StarTexture;
    // How the star is turned and coloured in advance, for emitters that draw it from frames: it looks the same after a
    // quarter turn, and its glow keeps it within its square.
    static constexpr ParticleFrames::Steps StarFrames{.turns = 32, .ages = 8, .period = PI / 2, .round = true};
    // Fire mode's band of flame and its heat up the sides.
    static inline Ref<QuelTexture> FireGlowTexture;
    static inline Ref<QuelTexture> FireSideTexture;

    static inline Ref<QuelEmitterConfig> FlameConfig;
    static inline Ref<QuelEmitterConfig> FireWideConfig;
    static inline Ref<QuelEmitterConfig> BeamConfig;
    static inline Ref<QuelEmitterConfig> PlasmaConfig;
    static inline Ref<QuelEmitterConfig> BombConfig;
    static inline Ref<QuelEmitterConfig> DiscoLightsConfig;
    static inline Ref<QuelEmitterConfig> LuckyConfig;
    static inline Ref<QuelEmitterConfig> SoilConfig;
    static inline Ref<QuelEmitterConfig> CoinConfig;
    static inline Ref<QuelEmitterConfig> FlawlessVignetteConfig;
    static inline Ref<QuelEmitterConfig> FlawlessCardConfig;
    static inline Ref<QuelEmitterConfig> SmokeConfig;
    static inline Ref<QuelEmitterConfig> WaterConfig;
    static inline Ref<QuelEmitterConfig> SandConfig;
    static inline Ref<QuelEmitterConfig> RoughConfig;
    static inline Ref<QuelEmitterConfig> SmallBurstConfig;
    static inline Ref<QuelEmitterConfig> LargeBurstConfig;
    static inline Ref<QuelEmitterConfig> FireworksConfig;
    static inline Ref<QuelEmitterConfig> FlameTrailConfig;
    static inline Ref<QuelEmitterConfig> FlameTrailExplosionConfig;
    static inline Ref<QuelEmitterConfig> BullseyeSmokeConfig;
    static inline Ref<QuelEmitterConfig> BullseyeCardDebrisConfig;
    static inline Ref<QuelEmitterConfig> DefuseSparkleConfig;
    static inline Ref<QuelEmitterConfig> DefuseSparkleGreenConfig;
    static inline Ref<QuelEmitterConfig> XRayActivateConfig;
    static inline Ref<QuelEmitterConfig> XRayVortexConfig;
    static inline Ref<QuelEmitterConfig> JokerWildConfig;
    static inline Ref<QuelEmitterConfig> NewStarConfig;
    static inline Ref<QuelEmitterConfig> DirtMoundConfig;
    static inline Ref<QuelEmitterConfig> DirtPathConfig;
    static inline Ref<QuelEmitterConfig> BulbSparksConfig;
    static inline Ref<QuelEmitterConfig> PlacardMultiplierTrailConfig;

private:
    static void buildTextures();
    static void buildConfigs();
};

} // namespace game_lib
