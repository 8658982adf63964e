#include "Pictures.h"
#include "quelmar/QuelEmitter.h"
#include "runtime/gpu/GpuSlot.h"
#include "zqf/TimeMan.h"

using namespace pictures;

namespace {

// One red particle, 10 wide, that lives for a second and moves right at 100 a second. The first of two elements holds.
Ref<QuelEmitterConfig> recipe(const std::string& changes = "") {
    std::string xml = "<recipe>" + changes + R"(<maxParticles value="1"/><particleLifeSpan value="1"/>
        <startParticleSize value="10"/><finishParticleSize value="10"/><speed value="100"/>)";
    for (const char* name : {"startColor", "finishColor"})
        xml += fmt::format(R"(<{} red="1" green="0" blue="0" alpha="1"/>)", name);
    for (const char* name : {"sourcePositionVariance",
                             "gravity",
                             "particleLifespanVariance",
                             "startParticleSizeVariance",
                             "FinishParticleSizeVariance",
                             "angle",
                             "angleVariance",
                             "rotationStart",
                             "rotationStartVariance",
                             "rotationEnd",
                             "rotationEndVariance",
                             "speedVariance",
                             "radialAcceleration",
                             "radialAccelVariance",
                             "tangentialAcceleration",
                             "tangentialAccelVariance",
                             "maxRadius",
                             "maxRadiusVariance",
                             "minRadius",
                             "rotatePerSecond",
                             "rotatePerSecondVariance",
                             "startColorVariance",
                             "finishColorVariance"})
        xml += fmt::format(R"(<{} value="0" x="0" y="0" red="0" green="0" blue="0" alpha="0"/>)", name);
    return make<QuelEmitterConfig>(xml + "</recipe>", solid(32, 32, WHITE));
}

Ref<QuelEmitter> emitterAt(rig::Scene& scene, const Ref<QuelEmitterConfig>& config) {
    const auto emitter = make<QuelEmitter>(config);
    emitter->setPosition(200, 200);
    return scene.add(emitter);
}

TEST(ParticleRecipe, ConvertsAndLimitsWhatItReads) {
    const auto config = recipe(R"(<maxParticles value="10000.00"/><particleLifeSpan value="0"/><angle value="90"/>
        <gravity x="3" y="100"/><rotatePerSecond value="90"/><speed value="1.50abc"/><minRadius/>
        <blendFuncSource value="1"/>)");
    EXPECT_EQ(config->mMaxNumParticles, 8192);
    EXPECT_EQ(config->mLifespan, 0.01);
    EXPECT_DOUBLE_EQ(config->mEmitAngle, 1.5 * PI);
    EXPECT_EQ((Point{config->mGravityX, config->mGravityY}), (Point{3, -100}));
    EXPECT_DOUBLE_EQ(config->mRotatePerSecond, PI / 2);
    EXPECT_EQ(config->mSpeed, 1.5);
    EXPECT_TRUE(std::isnan(config->mMinRadius));
    EXPECT_EQ(config->mBlendFactorSource, BlendFactor::one);
    EXPECT_EQ(config->mBlendFactorDestination, BlendFactor::oneMinusSourceAlpha);
    EXPECT_EQ(errorOf([] { recipe(R"(<blendFuncDestination value="2"/>)"); }), "unsupported blending function: 2");

    Particle particle;
    config->initParticle(particle, *make<QuelEmitter>(config), true);
    EXPECT_DOUBLE_EQ(particle.totalTime, 1.0 / 30) << "a life that is always too short must not hang";
}

TEST(Emitter, AGravityParticleFollowsItsParabolaAndChangesSizeAndColour) {
    rig::Scene scene;
    const auto emitter = emitterAt(scene, recipe(R"(<gravity x="0" y="-400"/><finishParticleSize value="30"/>
        <finishColor red="0" green="0" blue="1" alpha="1"/>)"));
    emitter->parent()->alpha = 0.5;
    EXPECT_TRUE(shows(scene.picture(), {{200, 200, BLACK}}));

    emitter->start();
    scene.step(89);
    constexpr uint32_t PURPLE = 0xFF800080;
    EXPECT_TRUE(shows(scene.picture(), {{241, 241, PURPLE}, {258, 258, PURPLE}, {238, 250, BLACK}, {250, 261, BLACK}}));
}

TEST(Emitter, ARadialParticleCirclesWhatItFollowsAndVanishesInsideTheMinimumRadius) {
    rig::Scene scene;
    const auto emitter = emitterAt(scene, recipe(R"(<emitterType value="1"/><maxRadius value="100"/>
        <minRadius value="30"/><rotatePerSecond value="180"/>)"));
    const auto leader = make<QuelElement>();
    leader->setX(100);
    emitter->follow(leader);
    emitter->start(1);
    scene.step(29);
    EXPECT_TRUE(shows(scene.picture(), {{300, 150, RED}}));
    scene.step(14);
    EXPECT_TRUE(shows(scene.picture(), {{318, 182, BLACK}}));
}

TEST(Emitter, ParticlesFinishTheLifeTheyAreInWhicheverOfStartAndBindComesFirst) {
    rig::Scene scene;
    const auto config = recipe(R"(<maxParticles value="4"/>)");
    const auto boundFirst = emitterAt(scene, config);
    boundFirst->start(1.4);
    const auto startedFirst = make<QuelEmitter>(config);
    startedFirst->start(1.4);
    for (const auto& emitter : {boundFirst, scene.add(startedFirst)}) {
        std::vector<double> stopTimes;
        for (int vertex = 3; vertex < emitter->vertexData().numVertices(); vertex += 4)
            stopTimes.push_back(emitter->vertexData().getValue(vertex, VertexData::STOPTIME_OFFSET));
        EXPECT_THAT(stopTimes, testing::ElementsAre(2, 2.25, 1.5, 1.75));
        EXPECT_EQ(emitter->numParticles(), 4);
    }
}

TEST(Emitter, RemovesItselfAndCallsBackOnceTheLongestLifeHasPassedInGameTime) {
    rig::Scene scene;
    const Weak<QuelEmitter> emitter = emitterAt(scene, recipe(R"(<particleLifespanVariance value="0.25"/>)"));
    int doneCalls = 0;
    emitter->start(0.5, true, closure(make<QuelElement>(), [&] { doneCalls += emitter->parent() ? 100 : 1; }));
    scene.wait(0.6);
    EXPECT_FALSE(emitter->running());
    TimeMan::pause();
    scene.wait(3);
    TimeMan::unpause();
    scene.wait(1.1);
    EXPECT_EQ(doneCalls, 0);
    scene.wait(0.15);
    EXPECT_EQ(doneCalls, 1);
    EXPECT_FALSE(emitter);
}

TEST(Emitter, AnEffectTakenOffInMidRunIsFreedButOneOnALostContextGoesOn) {
    rig::Scene scene;
    int doneCalls = 0;
    const auto startEffect = [&] {
        const auto effect = scene.add(make<QuelElementContainer>());
        effect->addChild(make<QuelEmitter>(recipe()))->start(0.1, true, closure(effect, [&] { ++doneCalls; }));
        return Weak(effect.get());
    };
    const auto abandoned = startEffect();
    abandoned->removeFromParent();
    scene.step(2);
    EXPECT_FALSE(abandoned);

    emitterAt(scene, recipe())->start(0.1, true, closure(make<QuelElement>(), [&] { ++doneCalls; }));
    GpuSlot::primary().loseContext();
    scene.wait(2);
    EXPECT_EQ(doneCalls, 1);
}

TEST(Emitter, OnTheCpuParticlesAreSteppedAndCanBeMasked) {
    rig::Scene scene;
    const auto mask = scene.add(make<QuelImage>(solid(4, 4, 0x80FFFFFF)));
    EXPECT_EQ(errorOf([&] { make<QuelEmitter>(recipe())->setMask(mask); }), "cant use GPU with mask");

    QuelEmitter::FORCE_GPU = false;
    const auto emitter = emitterAt(scene, recipe(R"(<radialAcceleration value="400"/><blendFuncSource value="1"/>)"));
    emitter->start(0.1);
    scene.step(29);
    EXPECT_TRUE(shows(scene.picture(), {{298, 200, RED}, {250, 200, BLACK}}));
    emitter->setMask(mask);
    EXPECT_TRUE(shows(scene.picture(), {{303, 200, 0xFF800000}}));
    scene.wait(0.6);
    EXPECT_FALSE(emitter->parent());
}

} // namespace
