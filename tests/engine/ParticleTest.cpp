/*
 * Checks particle effects from the recipe text to the pixels. Small XML recipes become
 * configurations; emitters built on them run in a test scene, and the tests read back converted
 * settings, single particles, vertex data, callbacks and pictures. Later tests hold particles
 * drawn from prepared frames against those drawn by the emitter's program, and check a layer that
 * draws its children into a texture of its own. The scene takes sixty steps a second and a picture
 * adds one, so step(29) and a picture make half a second.
 */
#include "Pictures.h"
#include "quelmar/ParticleFrames.h"
#include "quelmar/QuelEmitter.h"
#include "quelmar/QuelOffscreenLayer.h"
#include "quelmar/QuelRect.h"
#include "quelmar/QuelUtils.h"
#include "runtime/gpu/GpuSlot.h"
#include "zqf/TimeMan.h"

#include <set>
#include <tuple>

using namespace pictures;

namespace {

// One red particle, 10 wide, that lives for a second and moves right at 100 a second. The first of two elements holds.
Ref<QuelEmitterConfig> recipe(const std::string& changes = "") {
    // The changes go in front of the defaults so that they are the ones that hold.
    std::string xml = "<recipe>" + changes + R"(<maxParticles value="1"/><particleLifeSpan value="1"/>
        <startParticleSize value="10"/><finishParticleSize value="10"/><speed value="100"/>)";
    for (const char* name : {"startColor", "finishColor"})
        xml += fmt::format(R"(<{} red="1" green="0" blue="0" alpha="1"/>)", name);
    // Each element carries a value, a point and a colour, so one format serves settings of every
    // kind.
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
    // The texture is 32 wide, so the default size of 10 is a scale of 10/32.
    return make<QuelEmitterConfig>(xml + "</recipe>", solid(32, 32, WHITE));
}

// Positions expected in the pictures are counted from (200, 200), unless a test moves the emitter.
Ref<QuelEmitter> emitterAt(rig::Scene& scene, const Ref<QuelEmitterConfig>& config) {
    const auto emitter = make<QuelEmitter>(config);
    emitter->setPosition(200, 200);
    return scene.add(emitter);
}

TEST(ParticleRecipe, ConvertsAndLimitsWhatItReads) {
    const auto config = recipe(R"(<maxParticles value="10000.00"/><particleLifeSpan value="0"/><angle value="90"/>
        <gravity x="3" y="100"/><rotatePerSecond value="90"/><speed value="1.50abc"/><minRadius/>
        <blendFuncSource value="1"/>)");
    // The number of particles is capped at 8192 and a life of zero is raised to 0.01 s.
    EXPECT_EQ(config->mMaxNumParticles, 8192);
    EXPECT_EQ(config->mLifespan, 0.01);
    // 90 degrees become -PI/2 as the sense is reversed, and one whole turn is added because that
    // is negative.
    EXPECT_DOUBLE_EQ(config->mEmitAngle, 1.5 * PI);
    // Only the y of gravity changes sign. The rotation per second below goes to radians without a
    // change of sign.
    EXPECT_EQ((Point{config->mGravityX, config->mGravityY}), (Point{3, -100}));
    EXPECT_DOUBLE_EQ(config->mRotatePerSecond, PI / 2);
    // A number is read as far as it goes, so "1.50abc" is 1.5, while an element without a value
    // gives NaN and not zero.
    EXPECT_EQ(config->mSpeed, 1.5);
    EXPECT_TRUE(std::isnan(config->mMinRadius));
    EXPECT_EQ(config->mBlendFactorSource, BlendFactor::one);
    // The recipe names only the source factor, so the destination keeps its default.
    EXPECT_EQ(config->mBlendFactorDestination, BlendFactor::oneMinusSourceAlpha);
    EXPECT_EQ(errorOf([] { recipe(R"(<blendFuncDestination value="2"/>)"); }), "unsupported blending function: 2");

    Particle particle;
    // With the last argument true, a life that comes out too short is raised to a thirtieth of a
    // second. Without it the particle is not started, as the end of the test on start states
    // shows.
    config->initParticle(particle, *make<QuelEmitter>(config), true);
    EXPECT_DOUBLE_EQ(particle.totalTime, 1.0 / 30) << "a life that is always too short must not hang";
}

// The documents turn anticlockwise with y up; a negative emission angle gains one whole turn, and only one.
TEST(ParticleRecipe, TurnsAnglesAndAccelerationsIntoTheScreensSense) {
    struct Case {
        const char* element;
        double value;
        double EmitterSettings::*field;
        double expected;
    };
    // 450 degrees become -450, and the one turn added leaves -90, so a second negative result is
    // kept. Rotations gain no turn, and variances keep their sign because they spread both ways.
    const Case cases[] = {
        {"angle", 0, &EmitterSettings::mEmitAngle, 0},
        {"angle", -90, &EmitterSettings::mEmitAngle, PI / 2},
        {"angle", 450, &EmitterSettings::mEmitAngle, -PI / 2},
        {"rotationStart", 90, &EmitterSettings::mStartRotation, -PI / 2},
        {"rotationEndVariance", 90, &EmitterSettings::mEndRotationVariance, PI / 2},
        {"tangentialAcceleration", 20, &EmitterSettings::mTangentialAcceleration, -20},
        {"tangentialAccelVariance", 20, &EmitterSettings::mTangentialAccelerationVariance, 20},
    };
    for (const Case& test : cases) {
        const auto config = recipe(fmt::format(R"(<{} value="{}"/>)", test.element, test.value));
        // The field is a pointer to a member of EmitterSettings, so one loop can check settings of
        // different names.
        EXPECT_NEAR((*config).*test.field, test.expected, 1e-12) << test.element << " " << test.value;
    }
}

// Without spreads, on a texture 32 wide.
TEST(ParticleRecipe, DrawsAStartStateAndStepsItNoFurtherThanItsLife) {
    const auto config =
        recipe(R"(<particleLifeSpan value="2"/><startParticleSize value="16"/><finishParticleSize value="48"/>)");
    const auto emitter = make<QuelEmitter>(config);
    Particle particle;
    config->initParticle(particle, *emitter);
    // Sizes become scales by dividing by the texture's width: 16/32 = 0.5 at the start and 48/32 =
    // 1.5 at the end, which over two seconds is a change of 0.5 a second.
    EXPECT_EQ(std::tuple(particle.totalTime, particle.scale, particle.scaleDelta), std::tuple(2, 0.5, 0.5));

    // Only the clock is moved by hand, so scale and place are still those of the start. The step
    // of 1 s is cut to the 0.2 s left, which adds 0.2 * 0.5 to the scale.
    particle.currentTime = 1.8;
    config->advanceParticle(particle, *emitter, 1);
    EXPECT_EQ(particle.currentTime, 2);
    EXPECT_DOUBLE_EQ(particle.scale, 0.6);
    EXPECT_DOUBLE_EQ(particle.x, 20) << "moved for the 0.2 s left at 100 a second";

    Particle tiny;
    recipe(R"(<startParticleSize value="-3"/>)")->initParticle(tiny, *emitter);
    // A negative size is raised to a tenth of a pixel.
    EXPECT_DOUBLE_EQ(tiny.scale, 0.1 / 32);

    Particle untouched{.x = 5, .currentTime = 3};
    recipe(R"(<particleLifeSpan value="0.01"/>)")->initParticle(untouched, *emitter);
    // The clock is set back to 0 all the same; place and total time stay.
    EXPECT_EQ(std::tuple(untouched.x, untouched.currentTime, untouched.totalTime), std::tuple(5, 0, 1))
        << "a life too short to show leaves the particle as it was";
}

TEST(Emitter, AGravityParticleFollowsItsParabolaAndChangesSizeAndColour) {
    rig::Scene scene;
    const auto emitter = emitterAt(scene, recipe(R"(<gravity x="0" y="-400"/><finishParticleSize value="30"/>
        <finishColor red="0" green="0" blue="1" alpha="1"/>)"));
    emitter->parent()->alpha = 0.5;
    EXPECT_TRUE(shows(scene.picture(), {{200, 200, BLACK}}));

    emitter->start();
    // Ninety steps are 1.5 s, the middle of the second life: 50 to the right, and 0.5 * 400 * 0.25
    // = 50 down. Half-way from 10 to 30 the size is 20, so the particle covers 240 to 260 both
    // ways.
    scene.step(89);
    // Half-way from red to blue, and not dimmed by the parent's alpha of 0.5.
    constexpr uint32_t PURPLE = 0xFF800080;
    EXPECT_TRUE(shows(scene.picture(), {{241, 241, PURPLE}, {258, 258, PURPLE}, {238, 250, BLACK}, {250, 261, BLACK}}));
}

TEST(Emitter, ARadialParticleCirclesWhatItFollowsAndVanishesInsideTheMinimumRadius) {
    rig::Scene scene;
    const auto emitter = emitterAt(scene, recipe(R"(<emitterType value="1"/><maxRadius value="100"/>
        <minRadius value="30"/><rotatePerSecond value="180"/>)"));
    const auto leader = make<QuelElement>();
    // The leader's x is added to the emitter's, so the centre of the circle is at (300, 200).
    leader->setX(100);
    emitter->follow(leader);
    emitter->start(1);
    // After half a second the radius has shrunk from 100 to 50 and the particle has gone a quarter
    // turn, which puts it straight above the centre.
    scene.step(29);
    EXPECT_TRUE(shows(scene.picture(), {{300, 150, RED}}));
    // At 0.75 s the radius would be 25, less than the minimum of 30. The probe is where the
    // particle would be if it were still shown.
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
    // The second emitter joins the scene only here, after its start, while the first was started
    // in the scene; both must get the same times.
    for (const auto& emitter : {boundFirst, scene.add(startedFirst)}) {
        std::vector<double> stopTimes;
        // Each particle has four vertices, and the last one of each is read.
        for (int vertex = 3; vertex < emitter->vertexData().numVertices(); vertex += 4)
            stopTimes.push_back(emitter->vertexData().getValue(vertex, VertexData::STOPTIME_OFFSET));
        // Four particles with a life of 1 s are born 0.25 s apart. The first is reborn at 1,
        // before the end at 1.4, and lives until 2; the second from 1.25 to 2.25. The third would
        // be reborn at 1.5, which is too late, so it stops then, and the fourth at 1.75.
        EXPECT_THAT(stopTimes, testing::ElementsAre(2, 2.25, 1.5, 1.75));
        EXPECT_EQ(emitter->numParticles(), 4);
    }
}

TEST(Emitter, RemovesItselfAndCallsBackOnceTheLongestLifeHasPassedInGameTime) {
    rig::Scene scene;
    // A weak reference, so that the test does not keep the emitter alive and can see it go.
    const Weak<QuelEmitter> emitter = emitterAt(scene, recipe(R"(<particleLifespanVariance value="0.25"/>)"));
    int doneCalls = 0;
    // Adding 100 while the emitter still has a parent makes the count tell whether the removal
    // came before the call.
    emitter->start(0.5, true, closure(make<QuelElement>(), [&] { doneCalls += emitter->parent() ? 100 : 1; }));
    scene.wait(0.6);
    EXPECT_FALSE(emitter->running());
    TimeMan::pause();
    scene.wait(3);
    TimeMan::unpause();
    // The run is 0.5 s and the longest life 1 + 0.25 s, so the end is due at 1.75 s. The pause
    // does not count: by now 1.7 s have passed, and the next wait goes beyond the end.
    scene.wait(1.1);
    EXPECT_EQ(doneCalls, 0);
    scene.wait(0.15);
    EXPECT_EQ(doneCalls, 1);
    EXPECT_FALSE(emitter);
}

// Kept in its parent, an emitter ends each run once; one stopped early goes on being reborn until the longest life
// has passed, and a new start begins a new run.
TEST(Emitter, OneThatStaysEndsEachRunOnce) {
    rig::Scene scene;
    const auto emitter = emitterAt(scene, recipe(R"(<maxParticles value="4"/>)"));
    const auto owner = make<QuelElement>();
    int doneCalls = 0;
    emitter->start(0.5, false, closure(owner, [&] { ++doneCalls; }));
    // The end is due at 0.5 s plus a life of 1 s, just after this wait.
    scene.wait(1.45);
    EXPECT_EQ(doneCalls, 0);
    scene.wait(0.1);
    EXPECT_EQ(doneCalls, 1);
    EXPECT_EQ(emitter->numParticles(), 0);
    EXPECT_TRUE(emitter->parent());
    // Waiting on must not bring a second call for the same run.
    scene.wait(1);
    EXPECT_EQ(doneCalls, 1);

    emitter->start(QuelEmitter::ENDLESS, false, closure(owner, [&] { ++doneCalls; }));
    EXPECT_EQ(emitter->mTimePassed, 0);
    scene.wait(3);
    EXPECT_TRUE(emitter->running());
    emitter->stop();
    EXPECT_FALSE(emitter->running());
    // From stop() one more life of 1 s has to pass: after 0.95 s all four particles are still
    // there, and 0.1 s later the run has ended.
    scene.wait(0.95);
    EXPECT_EQ(emitter->numParticles(), 4);
    EXPECT_EQ(doneCalls, 1);
    scene.wait(0.1);
    EXPECT_EQ(doneCalls, 2);
}

TEST(Emitter, AnEffectTakenOffInMidRunIsFreedButOneOnALostContextGoesOn) {
    rig::Scene scene;
    int doneCalls = 0;
    const auto startEffect = [&] {
        const auto effect = scene.add(make<QuelElementContainer>());
        // The closure names the container that holds the emitter, so the two refer to each other.
        // Taking the effect off the stage has to undo that, or the weak reference below would stay
        // alive.
        effect->addChild(make<QuelEmitter>(recipe()))->start(0.1, true, closure(effect, [&] { ++doneCalls; }));
        return Weak(effect.get());
    };
    const auto abandoned = startEffect();
    abandoned->removeFromParent();
    scene.step(2);
    EXPECT_FALSE(abandoned);

    emitterAt(scene, recipe())->start(0.1, true, closure(make<QuelElement>(), [&] { ++doneCalls; }));
    // The context is lost in mid-run, and the run of 0.1 s and a life of 1 s still ends within the
    // wait.
    GpuSlot::primary().loseContext();
    scene.wait(2);
    // The one call belongs to the second emitter; the abandoned effect was freed without its
    // callback.
    EXPECT_EQ(doneCalls, 1);
}

TEST(Emitter, OnTheCpuParticlesAreSteppedAndCanBeMasked) {
    rig::Scene scene;
    const auto mask = scene.add(make<QuelImage>(solid(4, 4, 0x80FFFFFF)));
    EXPECT_EQ(errorOf([&] { make<QuelEmitter>(recipe())->setMask(mask); }), "cant use GPU with mask");

    // The switch is static and is turned off before the emitter is made; the same kind of emitter
    // has just refused a mask with it on.
    QuelEmitter::FORCE_GPU = false;
    const auto emitter = emitterAt(scene, recipe(R"(<radialAcceleration value="400"/><blendFuncSource value="1"/>)"));
    emitter->start(0.1);
    scene.step(29);
    // In half a second the particle goes 100 * 0.5 = 50 by its speed and 0.5 * 400 * 0.25 = 50 by
    // the acceleration, so it is around x = 300.
    EXPECT_TRUE(shows(scene.picture(), {{298, 200, RED}, {250, 200, BLACK}}));
    emitter->setMask(mask);
    // The mask's alpha of 0x80 halves the red. The extra picture has moved the particle on, hence
    // the probe at 303.
    EXPECT_TRUE(shows(scene.picture(), {{303, 200, 0xFF800000}}));
    // Emission of 0.1 s and a life of 1 s end at 1.1 s, and with this wait a little more than that
    // has passed.
    scene.wait(0.6);
    EXPECT_FALSE(emitter->parent());
}

// A particle drawn from frames must look as its program draws it: turned, coloured at its age and blended alike, over
// what lies beneath, and after a lost context, at a new screen density and once its colours change.
TEST(Emitter, FromFramesAParticleLooksAsItsProgramDrawsIt) {
    struct Case {
        const char* blending;
        std::string changes;
        uint32_t green;
    };
    // The last value is the pixel expected once the particle has turned plain green: premultiplied
    // it covers the grey beneath, while additive it adds to it, 0x40 in red and blue and a green
    // capped at 0xFF.
    const Case cases[] = {
        {"premultiplied", R"(<blendFuncSource value="1"/>)", GREEN},
        {"additive", R"(<blendFuncDestination value="1"/>)", 0xFF40FF40},
    };
    // At a quarter of its life the particle has turned 22.5 degrees, the second of five turns, and is in the middle
    // of the second of six ages, so that it lies on a frame as drawn.
    const std::string look = R"(<speed value="0"/><startParticleSize value="32"/><finishParticleSize value="32"/>
        <rotationStart value="0"/><rotationEnd value="-90"/><finishColor red="0" green="0.5" blue="1" alpha="0.2"/>)";
    for (const Case& test : cases) {
        SCOPED_TRACE(test.blending);
        rig::Scene scene;
        // The grey strip lies under both particles, so a mistake in blending with the background
        // shows.
        scene.add(make<QuelRect>(400, 100, 0x404040))->setPosition(0, 150);
        const auto config = recipe(test.changes + look);
        // The texture is a piece of an atlas with four different quarters, so a wrong turn or
        // wrong texture coordinates change the picture. It is set before the frames and emitters
        // are made from the configuration.
        config->mDefaultTexture = QuelTexture::fromAtlas(atlasOver(quadrants(32)));
        const auto frames = ParticleFrames::make(config, config->mDefaultTexture, {.turns = 5, .ages = 6});
        ASSERT_TRUE(frames);
        const auto drawn = make<QuelEmitter>(config);
        drawn->drawFrom(frames);
        drawn->setPosition(300, 200);
        scene.add(drawn)->start();
        // The two emitters share a configuration and start before the same step, so their
        // particles are equally old. They stand 200 apart, which is the offset used in the
        // comparison.
        const auto programmed = emitterAt(scene, config);
        programmed->setX(100);
        programmed->start();
        scene.step(15);
        const auto differing = [&](const Ref<Bitmap>& picture) {
            // The 60 by 60 pixels around the particle hold its 32 pixel square at any turn, as its
            // corners reach about 23 from the middle. Of these 3600 pixels fewer than 150 may
            // differ.
            int count = 0;
            for (int y = 170; y < 230; ++y)
                for (int x = 70; x < 130; ++x) {
                    const uint32_t a = picture->getPixel32(x, y), b = picture->getPixel32(x + 200, y);
                    for (const int shift : {0, 8, 16})
                        if (std::abs(int(a >> shift & 255) - int(b >> shift & 255)) > 6) {
                            ++count;
                            break;
                        }
                }
            return count;
        };
        const Ref<Bitmap> first = scene.picture();
        EXPECT_FALSE(shows(first, {{106, 197, 0xFF404040}})) << "the particle shows";
        // Its edges and those of its quarters, which the frame's texture samples at other places, may differ.
        EXPECT_LT(differing(first), 150);
        EXPECT_EQ(frames->drawings(), 1);
        EXPECT_EQ(drawn->numParticles(), 1);

        // The configuration is changed in place, and the frames have to notice on their own that
        // what they hold is out of date.
        config->mStartColor = {0, 1, 0, 1};
        config->mEndColor = {0, 1, 0, 1};
        EXPECT_TRUE(shows(scene.picture(), {{306, 197, test.green}})) << "drawn again in the new colours";
        EXPECT_EQ(frames->drawings(), 2);

        // exchange() sets the new density and hands back the old one, which is put back straight
        // after the check because the setting is static. Going back is a change as well, so the
        // frames are drawn a fourth time.
        const double density = std::exchange(QuelUtils::ScreenPixelDensity, 2);
        EXPECT_TRUE(frames->ready(*scene.gpu));
        QuelUtils::ScreenPixelDensity = density;
        EXPECT_EQ(frames->drawings(), 3) << "and again at a new density";
        EXPECT_TRUE(frames->ready(*scene.gpu));
        EXPECT_EQ(frames->drawings(), 4);

        GpuSlot::primary().loseContext();
        scene.wait(0.6);
        EXPECT_TRUE(frames->ready(*scene.gpu));
        EXPECT_EQ(frames->drawings(), 5) << "and again after a lost context";
    }
}

// An emitter that is itself turned, as a card's trail is along its flight, turns its particles' looks with it.
TEST(Emitter, FromFramesThatGoRoundATurnedEmitterTurnsItsParticles) {
    // Without speed, growth or change of colour, the emitter's own turn is the one thing that can
    // alter the look.
    const std::string look = R"(<speed value="0"/><startParticleSize value="32"/><finishParticleSize value="32"/>
        <blendFuncSource value="1"/><startColor red="1" green="1" blue="1" alpha="1"/>
        <finishColor red="1" green="1" blue="1" alpha="1"/>)";
    for (const double turn : {90.0, -90.0, 180.0}) {
        SCOPED_TRACE(turn);
        rig::Scene scene;
        const auto config = recipe(look);
        config->mDefaultTexture = QuelTexture::fromAtlas(atlasOver(quadrants(32)));
        // Eight frames over a whole circle lie 45 degrees apart, so each of the turns tested falls
        // exactly on a frame and the pixels can be compared for equality.
        const auto frames =
            ParticleFrames::make(config, config->mDefaultTexture, {.turns = 8, .ages = 2, .anyTurn = true});
        ASSERT_TRUE(frames);
        ASSERT_TRUE(frames->wraps()) << "a particle that never turns itself still shows at every turn";
        const auto drawn = make<QuelEmitter>(config);
        drawn->drawFrom(frames);
        drawn->setPosition(300, 200);
        drawn->setRotation(turn);
        scene.add(drawn)->start();
        const auto programmed = emitterAt(scene, config);
        programmed->setX(100);
        programmed->setRotation(turn);
        programmed->start();
        scene.step(5);
        const Ref<Bitmap> picture = scene.picture();
        // The middle of each quarter, away from the edges that the frame's texture samples elsewhere.
        std::set<uint32_t> colours;
        // The particle is 32 wide around (100, 200), so its quarters have their middles 8 away
        // from there on each side.
        for (const auto& [x, y] : {std::pair{92, 192}, {108, 192}, {92, 208}, {108, 208}}) {
            colours.insert(picture->getPixel32(x, y));
            EXPECT_EQ(picture->getPixel32(x, y), picture->getPixel32(x + 200, y)) << x << ", " << y;
        }
        // Equal pixels alone would also pass if neither emitter drew anything; four different
        // colours show that the texture is there.
        EXPECT_EQ(colours.size(), 4u) << "the four quarters show";
    }
}

TEST(Emitter, FramesCoverEveryTurnOnceAPeriodAndEveryAge) {
    const auto config = recipe(R"(<rotationStart value="0"/><rotationStartVariance value="45"/>
        <rotationEnd value="0"/><rotationEndVariance value="140"/>)");
    // A period of a quarter turn suits art that looks the same after 90 degrees, so the 32 frames
    // are only PI/64 apart.
    const auto frames = ParticleFrames::make(config, config->mDefaultTexture, {.turns = 32, .period = PI / 2});
    std::set<int> turns;
    // Steps of 0.01 are finer than the spacing of about 0.049, so each frame is met, over negative
    // angles and several periods.
    for (double rotation = -2 * PI; rotation <= 2 * PI; rotation += 0.01) {
        const int step = frames->turnStep(rotation);
        turns.insert(step);
        // remainder() takes out whole periods, leaving the distance to the frame chosen, which is
        // at most half the spacing when that frame is the nearest.
        const double off = std::remainder(frames->turnOf(step) - rotation, PI / 2);
        EXPECT_LE(std::abs(off), PI / 128 + 1e-9) << rotation;
    }
    EXPECT_EQ(turns.size(), 32u);
    EXPECT_EQ(frames->ageStep(0), 0);
    // There are eight ages by default: 0.99 * 8 rounds down to 7, and an age of 1, which would
    // give 8, is held at 7.
    EXPECT_EQ(frames->ageStep(0.99), 7);
    EXPECT_EQ(frames->ageStep(1), 7) << "a particle at the end of its life keeps the last age";
    // The diagonal of a square of 32 is about 45.25; the side may be rounded up by less than one
    // pixel.
    EXPECT_GE(frames->side(), 32 * std::sqrt(2.0)) << "the corners of square art reach out as it turns";
    EXPECT_LT(frames->side(), 32 * std::sqrt(2.0) + 1);

    const auto varied = recipe(R"(<startColorVariance red="0.1" green="0" blue="0" alpha="0"/>)");
    EXPECT_FALSE(ParticleFrames::make(varied, varied->mDefaultTexture, {})) << "colours that vary are not drawn";
}

// Drawn at half the resolution and laid over what lies beneath, the layer shows its children in their place and
// nothing outside its area, has a new texture after a lost context and when it covers more pixels, and costs nothing
// while all it holds is hidden or spent.
TEST(OffscreenLayer, ShowsItsChildrenThroughALostContextAndANewSize) {
    rig::Scene scene;
    const auto layer = scene.add(make<QuelOffscreenLayer>(Rectangle{100, 100, 200, 100}, 0.5));
    layer->addChild(make<QuelRect>(100, 50, 0xFF0000))->setPosition(150, 120);
    // This child reaches far beyond the layer's area, which ends at (300, 200).
    layer->addChild(make<QuelRect>(200, 200, 0x00FF00))->setPosition(250, 150);
    const auto shown = [&] {
        // The third probe lies on the green child but outside the layer, and the fourth inside the
        // layer where no child is; both must show the black beneath.
        return shows(scene.picture(), {{200, 145, RED}, {275, 175, GREEN}, {350, 250, BLACK}, {120, 110, BLACK}});
    };
    EXPECT_TRUE(shown());
    // The area of 200 by 100 at half the resolution.
    EXPECT_EQ(layer->pixelWidth(), 100);
    EXPECT_EQ(layer->pixelHeight(), 50);
    EXPECT_EQ(layer->texturesMade(), 1);

    GpuSlot::primary().loseContext();
    scene.wait(0.6);
    EXPECT_TRUE(shown());
    EXPECT_EQ(layer->texturesMade(), 2);

    // As a larger window would make it.
    layer->setScale(2, 2);
    // The new size takes effect when the layer is next drawn: 200 wide, twice as large on the
    // screen, at half the resolution makes 200 pixels and needs a new texture.
    scene.picture();
    EXPECT_EQ(layer->pixelWidth(), 200);
    EXPECT_EQ(layer->texturesMade(), 3);

    const auto spent = scene.add(make<QuelOffscreenLayer>(Rectangle{0, 0, 100, 100}, 0.5));
    // This emitter is never started, so it has nothing to draw, and the rectangle added next is
    // hidden.
    spent->addChild(make<QuelEmitter>(recipe()));
    spent->addChild(make<QuelRect>(10, 10, 0xFF0000))->visible = false;
    scene.picture();
    EXPECT_EQ(spent->texturesMade(), 0);
}

} // namespace
