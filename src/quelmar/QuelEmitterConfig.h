// The recipe of a particle effect, read from XML and shared by every emitter made from it.
#pragma once

#include "quelmar/ColorArgb.h"
#include "quelmar/Particle.h"
#include "quelmar/Prelude.h"
#include "runtime/gpu/GpuTypes.h"

#include <string_view>

namespace quelmar {

class QuelEmitter;
class QuelTexture;

// Distances are in the emitter's units, times in seconds, angles in radians; a variance spreads both ways.
struct EmitterSettings {
    static constexpr int EMITTER_TYPE_GRAVITY = 0;
    static constexpr int EMITTER_TYPE_RADIAL = 1;
    static constexpr int MAX_PARTICLES = 8192;
    static constexpr double UNSET = Particle::UNSET;

    int mEmitterType = EMITTER_TYPE_GRAVITY;
    double mEmitterXVariance = UNSET, mEmitterYVariance = UNSET;
    int mMaxNumParticles = 0;
    double mLifespan = UNSET, mLifespanVariance = UNSET;
    double mStartSize = UNSET, mStartSizeVariance = UNSET;
    double mEndSize = UNSET, mEndSizeVariance = UNSET;
    double mEmitAngle = UNSET, mEmitAngleVariance = UNSET;
    double mStartRotation = UNSET, mStartRotationVariance = UNSET;
    double mEndRotation = UNSET, mEndRotationVariance = UNSET;
    double mSpeed = UNSET, mSpeedVariance = UNSET;
    double mGravityX = UNSET, mGravityY = UNSET;
    double mRadialAcceleration = UNSET, mRadialAccelerationVariance = UNSET;
    double mTangentialAcceleration = UNSET, mTangentialAccelerationVariance = UNSET;
    double mMaxRadius = UNSET, mMaxRadiusVariance = UNSET;
    double mMinRadius = UNSET;
    double mRotatePerSecond = UNSET, mRotatePerSecondVariance = UNSET;
    ColorArgb mStartColor, mStartColorVariance;
    ColorArgb mEndColor, mEndColorVariance;
    BlendFactor mBlendFactorSource = BlendFactor::sourceAlpha;
    BlendFactor mBlendFactorDestination = BlendFactor::oneMinusSourceAlpha;
    Ref<QuelTexture> mDefaultTexture;

    bool isRadial() const { return mEmitterType == EMITTER_TYPE_RADIAL; }
};

// Running emitters see a change of gravity, blend factors or minimum radius at once, the rest when next bound.
class QuelEmitterConfig : public Object, public EmitterSettings {
public:
    // Throws for malformed XML or an unknown blend code. A real that the document lacks is not-a-number.
    explicit QuelEmitterConfig(std::string_view xml, const Ref<QuelTexture>& defaultTexture = {});
    explicit QuelEmitterConfig(const EmitterSettings& settings = {}) : EmitterSettings(settings) {}

    Ref<QuelEmitterConfig> clone() const;

    // Draws a start state. When the life drawn is too short, the particle is left as it was; `force` draws again.
    void initParticle(Particle& particle, const QuelEmitter& emitter, bool force = false) const;
    void advanceParticle(Particle& particle, const QuelEmitter& emitter, double dt) const;

private:
    void initMotion(Particle& particle, const QuelEmitter& emitter) const;
    void initLook(Particle& particle, double textureWidth) const;
    void advanceRadial(Particle& particle, const QuelEmitter& emitter, double dt) const;
    void advanceGravity(Particle& particle, double dt) const;
};

} // namespace quelmar
