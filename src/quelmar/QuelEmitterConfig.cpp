/*
 * Turns an XML description into emitter settings, and from these works out how a single particle
 * starts and moves. The constructor reads the document once, through tables and small helpers;
 * afterwards initParticle draws a random start state and advanceParticle carries it on by a time
 * step. Both write only to the particle passed in, so several emitters can share one recipe, each
 * lending its own point and texture width. A particle has to be initialised before it is advanced,
 * because its rates of change are worked out from the life drawn at the start.
 */
#include "quelmar/QuelEmitterConfig.h"

#include "quelmar/QuelEmitter.h"
#include "quelmar/QuelTexture.h"
#include "runtime/core/Xml.h"
#include "runtime/host/Random.h"

#include <algorithm>
#include <cmath>

namespace quelmar {

namespace {

constexpr double Deg2Rad = PI / 180;
// Keeps a life span of zero in a document from reaching the emitter, which divides the particle
// count by it.
constexpr double MIN_LIFESPAN = 0.01;
constexpr double SHORTEST_LIFE = 1.0 / 30;
constexpr int MAX_LIFE_DRAWS = 100;
constexpr double MIN_SIZE = 0.1;
constexpr double MIN_DISTANCE = 0.01;

// Ties an XML attribute to a settings field through a member pointer, so that one loop can read
// all the reals. The factor converts the unit and, where negative, the direction.
struct RealField {
    std::string_view element;
    double EmitterSettings::*field;
    double factor = 1;
    std::string_view attribute = "value";
};

// The documents have y pointing up, hence the negative factors.
using S = EmitterSettings;
// Variances keep positive factors, since they spread both ways. An angle of 90 degrees is stored
// as -PI / 2, which the constructor then turns into 3 * PI / 2.
constexpr RealField REAL_FIELDS[] = {
    {"sourcePositionVariance", &S::mEmitterXVariance, 1, "x"},
    {"sourcePositionVariance", &S::mEmitterYVariance, 1, "y"},
    {"gravity", &S::mGravityX, 1, "x"},
    {"gravity", &S::mGravityY, -1, "y"},
    {"particleLifeSpan", &S::mLifespan},
    {"particleLifespanVariance", &S::mLifespanVariance},
    {"startParticleSize", &S::mStartSize},
    {"startParticleSizeVariance", &S::mStartSizeVariance},
    {"finishParticleSize", &S::mEndSize},
    {"FinishParticleSizeVariance", &S::mEndSizeVariance},
    {"angle", &S::mEmitAngle, -Deg2Rad},
    {"angleVariance", &S::mEmitAngleVariance, Deg2Rad},
    {"rotationStart", &S::mStartRotation, -Deg2Rad},
    {"rotationStartVariance", &S::mStartRotationVariance, Deg2Rad},
    {"rotationEnd", &S::mEndRotation, -Deg2Rad},
    {"rotationEndVariance", &S::mEndRotationVariance, Deg2Rad},
    {"speed", &S::mSpeed},
    {"speedVariance", &S::mSpeedVariance},
    {"radialAcceleration", &S::mRadialAcceleration},
    {"radialAccelVariance", &S::mRadialAccelerationVariance},
    {"tangentialAcceleration", &S::mTangentialAcceleration, -1},
    {"tangentialAccelVariance", &S::mTangentialAccelerationVariance},
    {"maxRadius", &S::mMaxRadius},
    {"maxRadiusVariance", &S::mMaxRadiusVariance},
    {"minRadius", &S::mMinRadius},
    {"rotatePerSecond", &S::mRotatePerSecond, Deg2Rad},
    {"rotatePerSecondVariance", &S::mRotatePerSecondVariance, Deg2Rad},
};

// The keys are OpenGL's blend constants; 770, for one, is GL_SRC_ALPHA. A code outside this table
// makes readBlendFactor throw.
constexpr std::pair<int, BlendFactor> BLEND_CODES[] = {
    {0, BlendFactor::zero},
    {1, BlendFactor::one},
    {768, BlendFactor::sourceColor},
    {769, BlendFactor::oneMinusSourceColor},
    {770, BlendFactor::sourceAlpha},
    {771, BlendFactor::oneMinusSourceAlpha},
    {772, BlendFactor::destinationAlpha},
    {773, BlendFactor::oneMinusDestinationAlpha},
    {774, BlendFactor::destinationColor},
    {775, BlendFactor::oneMinusDestinationColor},
};

// A missing element and a missing attribute both give nullopt, which lets readBlendFactor tell an
// absent value from the valid code 0.
std::optional<std::string> readText(const XmlElement& root, std::string_view name, std::string_view attribute) {
    const XmlElement* element = root.child(name);
    return element ? element->attribute(attribute) : std::nullopt;
}

double readReal(const XmlElement& root, std::string_view name, std::string_view attribute) {
    return parseFloat(readText(root, name, attribute).value_or(""));
}

int readInteger(const XmlElement& root, std::string_view name) {
    return toInt(parseInt(readText(root, name, "value").value_or("")));
}

ColorArgb readColor(const XmlElement& root, std::string_view name) {
    return {readReal(root, name, "red"), readReal(root, name, "green"), readReal(root, name, "blue"),
            readReal(root, name, "alpha")};
}

// The result comes in holding its default, which stays when the document gives no value.
void readBlendFactor(const XmlElement& root, std::string_view name, BlendFactor& result) {
    if (!readText(root, name, "value"))
        return;
    const int code = readInteger(root, name);
    const auto known =
        std::find_if(std::begin(BLEND_CODES), std::end(BLEND_CODES), [&](auto& entry) { return entry.first == code; });
    if (known == std::end(BLEND_CODES))
        throw Error("unsupported blending function: " + std::to_string(code));
    result = known->second;
}

// A random number of 0.75 with mean 10 and variance 2 gives 10 + 2 * 0.5 = 11. Without variance
// the mean comes back exactly and no random number is used up.
double spread(double mean, double variance) {
    return variance == 0 ? mean : mean + variance * (Random::nextForLooks() * 2 - 1);
}

// The channels are drawn separately, so a variance can shift the hue and not just the brightness.
ColorArgb spread(const ColorArgb& mean, const ColorArgb& variance) {
    return {spread(mean.red, variance.red), spread(mean.green, variance.green), spread(mean.blue, variance.blue),
            spread(mean.alpha, variance.alpha)};
}

} // namespace

QuelEmitterConfig::QuelEmitterConfig(std::string_view xml, const Ref<QuelTexture>& defaultTexture) {
    const XmlElement root = parseXml(xml);
    for (const RealField& real : REAL_FIELDS)
        this->*real.field = readReal(root, real.element, real.attribute) * real.factor;
    // This and the corrections below apply to documents only; settings handed to the other
    // constructor are taken as they are.
    mLifespan = std::max(mLifespan, MIN_LIFESPAN);
    if (mEmitAngle < 0)
        mEmitAngle += 2 * PI;
    mEmitterType = readInteger(root, "emitterType");
    // bind limits the particles as well, but the emission rate is worked out from this number.
    // Uncapped, it would be too high for the particles that can exist.
    mMaxNumParticles = std::min(readInteger(root, "maxParticles"), MAX_PARTICLES);
    mStartColor = readColor(root, "startColor");
    mStartColorVariance = readColor(root, "startColorVariance");
    mEndColor = readColor(root, "finishColor");
    mEndColorVariance = readColor(root, "finishColorVariance");
    readBlendFactor(root, "blendFuncSource", mBlendFactorSource);
    readBlendFactor(root, "blendFuncDestination", mBlendFactorDestination);
    mDefaultTexture = defaultTexture;
}

Ref<QuelEmitterConfig> QuelEmitterConfig::clone() const {
    // The cast picks the constructor that copies settings. The copy refers to the same default
    // texture.
    return make<QuelEmitterConfig>(static_cast<const EmitterSettings&>(*this));
}

void QuelEmitterConfig::initParticle(Particle& particle, const QuelEmitter& emitter, bool force) const {
    particle.currentTime = 0;
    double life = spread(mLifespan, mLifespanVariance);
    // By now only the age has been reset. A caller that does not force keeps the other values the
    // slot had before.
    if (life < SHORTEST_LIFE && !force)
        return;
    // A life span of 0.01 without variance would never reach 1/30, so after 100 draws in all the
    // shortest life is taken and the loop ends.
    for (int draws = 1; life < SHORTEST_LIFE; ++draws)
        life = draws < MAX_LIFE_DRAWS ? spread(mLifespan, mLifespanVariance) : SHORTEST_LIFE;
    // Must be set before the two calls below, which divide by it.
    particle.totalTime = life;
    initMotion(particle, emitter);
    initLook(particle, emitter.mTexture->Width());
}

// Fills in the values for both kinds of motion, of which advanceParticle uses one. startX and
// startY stay at the emitter point without its spread, as the centre from which advanceGravity
// measures outward.
void QuelEmitterConfig::initMotion(Particle& particle, const QuelEmitter& emitter) const {
    particle.startX = emitter.emitterX;
    particle.startY = emitter.emitterY;
    particle.x = spread(emitter.emitterX, mEmitterXVariance);
    particle.y = spread(emitter.emitterY, mEmitterYVariance);

    const double angle = spread(mEmitAngle, mEmitAngleVariance);
    const Point velocity = Point::polar(spread(mSpeed, mSpeedVariance), angle);
    particle.velocityX = velocity.x;
    particle.velocityY = velocity.y;

    particle.emitRadius = spread(mMaxRadius, mMaxRadiusVariance);
    // The rate follows from the mean radius, not the drawn one: with 100 and a life of 2 it is -50
    // a second, so a particle starting at 120 ends at 20.
    particle.emitRadiusDelta = -mMaxRadius / particle.totalTime;
    particle.emitRotation = spread(mEmitAngle, mEmitAngleVariance);
    particle.emitRotationDelta = spread(mRotatePerSecond, mRotatePerSecondVariance);
    particle.radialAcceleration = spread(mRadialAcceleration, mRadialAccelerationVariance);
    particle.tangentialAcceleration = spread(mTangentialAcceleration, mTangentialAccelerationVariance);
}

void QuelEmitterConfig::initLook(Particle& particle, double textureWidth) const {
    // Stores a start value and its change per second: from 1 to 0 over a life of 2 gives -0.5,
    // which advanceParticle adds up step by step.
    const auto ramp = [&](double& value, double& delta, double from, double to) {
        value = from;
        delta = (to - from) / particle.totalTime;
    };
    // Sizes become factors of the texture width, so 64 on a texture 32 wide gives a scale of 2.
    // The lower limit keeps a large variance from giving a size of zero or less.
    const double startSize = std::max(spread(mStartSize, mStartSizeVariance), MIN_SIZE);
    const double endSize = std::max(spread(mEndSize, mEndSizeVariance), MIN_SIZE);
    ramp(particle.scale, particle.scaleDelta, startSize / textureWidth, endSize / textureWidth);

    const ColorArgb start = spread(mStartColor, mStartColorVariance);
    const ColorArgb end = spread(mEndColor, mEndColorVariance);
    ramp(particle.red, particle.redDelta, start.red, end.red);
    ramp(particle.green, particle.greenDelta, start.green, end.green);
    ramp(particle.blue, particle.blueDelta, start.blue, end.blue);
    ramp(particle.alpha, particle.alphaDelta, start.alpha, end.alpha);

    const double startRotation = spread(mStartRotation, mStartRotationVariance);
    ramp(particle.rotation, particle.rotationDelta, startRotation, spread(mEndRotation, mEndRotationVariance));
}

void QuelEmitterConfig::advanceParticle(Particle& particle, const QuelEmitter& emitter, double dt) const {
    const double lifeLeft = particle.totalTime - particle.currentTime;
    // The last step sets the age to totalTime itself, since adding the rest could round to just
    // below it and keep the particle alive for another step. At age 1.9 of 2, a step of 0.2 gives
    // age 2 and only 0.1 seconds of movement.
    particle.currentTime = dt < lifeLeft ? particle.currentTime + dt : particle.totalTime;
    dt = std::min(dt, lifeLeft);
    if (isRadial())
        advanceRadial(particle, emitter, dt);
    else
        advanceGravity(particle, dt);

    particle.scale += particle.scaleDelta * dt;
    particle.rotation += particle.rotationDelta * dt;
    particle.red += particle.redDelta * dt;
    particle.green += particle.greenDelta * dt;
    particle.blue += particle.blueDelta * dt;
    particle.alpha += particle.alphaDelta * dt;
}

// The place is worked out anew from the emitter's present point, so flying particles move along
// with it. The arm is subtracted: radius 50 at rotation 0 puts a particle at x 50 when the emitter
// is at 100.
void QuelEmitterConfig::advanceRadial(Particle& particle, const QuelEmitter& emitter, double dt) const {
    particle.emitRotation += particle.emitRotationDelta * dt;
    particle.emitRadius += particle.emitRadiusDelta * dt;
    const Point arm = Point::polar(particle.emitRadius, particle.emitRotation);
    particle.x = emitter.emitterX - arm.x;
    particle.y = emitter.emitterY - arm.y;
    // Falling below the inner radius ends the life early; retireCpuParticles takes the particle
    // out on its next pass.
    if (particle.emitRadius < mMinRadius)
        particle.currentTime = particle.totalTime;
}

void QuelEmitterConfig::advanceGravity(Particle& particle, double dt) const {
    const Point offset{particle.x - particle.startX, particle.y - particle.startY};
    // For an offset of (3, 4) this is (0.6, 0.8), and the tangential direction below is (-0.8,
    // 0.6). The minimum distance avoids dividing by zero on the start point itself, where outward
    // becomes zero and gravity alone acts.
    const Point outward = offset * (1 / std::max(offset.length(), MIN_DISTANCE));
    const Point acceleration = Point{mGravityX, mGravityY} + outward * particle.radialAcceleration +
                               Point{-outward.y, outward.x} * particle.tangentialAcceleration;
    // The velocity changes first and the new one moves the particle; swapping the two would alter
    // the path.
    particle.velocityX += acceleration.x * dt;
    particle.velocityY += acceleration.y * dt;
    particle.x += particle.velocityX * dt;
    particle.y += particle.velocityY * dt;
}

} // namespace quelmar
