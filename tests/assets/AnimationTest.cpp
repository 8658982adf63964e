/*
 * Tests the animation classes by playing small clips in a test scene and comparing what appears on
 * each frame. Most tests build a sampled animation from the fixture's five-frame clip, attach
 * watch to it, play it and step the scene, then check the list of positions it recorded. Later
 * tests cover templates, the level dialogs' animations and motions applied to a container, with
 * completion callbacks, object lifetimes or timing as evidence.
 */
#include "game_lib/animations/AnimationTemplate.h"
#include "game_lib/animations/AutoAnimation.h"
#include "game_lib/animations/InstanceNamedAnimation.h"
#include "game_lib/animations/TambloAnimation.h"
#include "game_lib/levelAnimations/LevelInBaseAnimation.h"
#include "game_lib/levelAnimations/LevelInOutAnimation.h"
#include "game_lib/levelAnimations/LevelOutAnimation.h"
#include "game_lib/ui/new_dialogs/ClipTools.h"
#include "rig/Scene.h"
#include "runtime/display/ClipLibrary.h"
#include "runtime/storage/Files.h"
#include "zqf/TimeMan.h"

#include <gmock/gmock.h>

using namespace game_lib;
using testing::ElementsAre;

namespace {

class Animations : public testing::Test {
protected:
    // Defines the clip anew on each call, so the travel can differ between animations in one test.
    // The mover goes evenly from 0 to the travel over frames 1 to 5: a travel of 40 gives 0, 10,
    // 20, 30 and 40. The blinking part shows on frames 2 and 3 only.
    static Ref<Clip> clip(int travel = 40) {
        ClipLibrary::define("five_frames", R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:clip="urn:tamblo:clip">
            <rect clip:name="blink" clip:on="2-3" width="10" height="10"/>
            <rect clip:name="mover" clip:keys="1 x=0; 5 x=)" +
                                               std::to_string(travel) + R"(" width="10" height="10"/>
            <clip:motion name="hop" keys="1 x=100 scale=1; 4 x=130 rotate=20 scale=2"/></svg>)");
        return ClipLibrary::create("five_frames");
    }

    Ref<InstanceNamedAnimation> sampled(int travel = 40) {
        return scene.add(make<InstanceNamedAnimation>(clip(travel), InstanceNamedAnimation::Names{"mover", "blink"}));
    }

    // For each frame shown: the mover's x, made negative while the blinking part shows.
    void watch(Animation* animation) {
        // Registers a callback for each of the five frames, the last included, so a test can tell
        // whether that frame was played.
        for (int frame = 1; frame <= 5; ++frame) {
            animation->CallFunctionAtFrame(
                closure(animation,
                        [this, animation] {
                            const int sign = animation->getImageForElement("blink")->visible ? -1 : 1;
                            // Adding 0.5 before the cut rounds to the nearest whole number, so
                            // small errors in the position don't matter.
                            shown.push_back(sign * toInt(animation->getImageForElement("mover")->mX() + 0.5));
                        }),
                frame);
        }
    }

    rig::Scene scene;
    std::vector<int> shown;
    int completions = 0;
};

// Frames 2 and 3 come out negative because the blinking part is showing. The fifth position, 40,
// is missing from the expected list, and completion is still reported exactly once.
TEST_F(Animations, PlaysAllButTheLastFrameAndHoldsWhileTheGameIsPaused) {
    const auto animation = sampled();
    watch(animation);
    animation->SetOnComplete(closure([this] { ++completions; }));
    animation->Play();
    // The pause comes after Play, so it is a running animation that has to record nothing for a
    // whole second.
    TimeMan::pause();
    scene.wait(1);
    EXPECT_TRUE(shown.empty());
    TimeMan::unpause();
    scene.wait(1);
    animation->Stop();
    EXPECT_THAT(shown, ElementsAre(0, -10, -20, 30));
    EXPECT_EQ(completions, 1);
}

TEST_F(Animations, RepeatsAndNeverSkipsAFrameAfterAStall) {
    const auto animation = sampled();
    watch(animation);
    animation->SetRepeating(true);
    animation->Play();
    for (int i = 0; i < 6; ++i) {
        // Each step follows a stall of 0.2 seconds, yet the six steps record six successive
        // entries. After 30 the list starts again at 0, so the last frame is left out between
        // repeats too.
        scene.skipTime(0.2);
        scene.step();
    }
    EXPECT_THAT(shown, ElementsAre(0, -10, -20, 30, 0, -10));
}

TEST_F(Animations, AFrameCallbackThatFailsHoldsUpNoAnimation) {
    const auto failing = sampled();
    failing->CallFunctionAtFrame(closure([] { throw Error("the frame callback broke"); }), 2);
    const auto animation = sampled();
    watch(animation);
    // Announced before playing, since the scene is to expect this error rather than count it as a
    // failure.
    scene.expectError("the frame callback broke");
    failing->Play();
    animation->Play();
    scene.wait(1);
    EXPECT_THAT(shown, ElementsAre(0, -10, -20, 30));
    // The failing animation must also run on to its end, not stay on frame 2 where its callback
    // threw.
    EXPECT_EQ(failing->currentFrame(), failing->GetNumberOfFrames());
}

TEST_F(Animations, ReadsItsPosesFromAFileAndSamplesWhenThatIsDamaged) {
    InstanceNamedAnimation::WriteFile = true;
    // Writes poses with a travel of 400, while the animations played below use a clip with a
    // travel of 40. The distance seen therefore tells where the poses came from.
    sampled(400);
    InstanceNamedAnimation::WriteFile = false;
    const auto play = [this] {
        shown.clear();
        const auto animation = sampled(40);
        watch(animation);
        // Waits until the animation is finalized before playing it. If that fails, only this
        // lambda returns, and the list it has just cleared stays empty for the check after the
        // call.
        ASSERT_TRUE(scene.waitUntil([&] { return animation->getFinalized(); }));
        animation->Play();
        scene.wait(1);
    };
    play();
    // Steps of 100 belong to the travel of 400, so these poses were read from the file and not
    // sampled from the clip.
    EXPECT_THAT(shown, ElementsAre(0, -100, -200, 300));

    // A single byte replaces the stored poses. The error must be reported, and the steps of 10
    // show that the clip was sampled instead.
    files::write(files::storagePath("animations/InstanceNamedAnimation.anim"), asBytes("\x01"));
    scene.expectError("animationElements");
    play();
    EXPECT_THAT(shown, ElementsAre(0, -10, -20, 30));
}

TEST_F(Animations, ClonesKeepTheStackingAndGoBlankWithTheirTemplate) {
    const auto source = make<AutoAnimation>(clip());
    // The blinking part comes first in the clip, so it has to be the lowest child. The mover is
    // therefore child 1, which the checks on the clone rely on.
    EXPECT_EQ(source->getChildAt(0), source->getImageForElement("blink"));
    const auto pattern = make<AnimationTemplate>(source);
    const auto clone = scene.add(pattern->getClone());
    EXPECT_TRUE(clone->getChildAt(1)->visible);
    // The clone was made before this cleanup and its mover was visible. Playing it afterwards must
    // hide that part.
    pattern->cleanup();
    clone->Play();
    scene.wait(0.1);
    EXPECT_FALSE(clone->getChildAt(1)->visible);
}

TEST_F(Animations, AMascotLeadsItsShadeAndTheLevelDialogsAnimationsLeaveNothingBehind) {
    ClipLibrary::define("hi_link_shadeRed", R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:clip="urn:tamblo:clip"
        clip:frames="5"><rect clip:name="inst_shade" width="10" height="10"/></svg>)");
    const InstanceNamedAnimation::Names parts{"mover"};
    // Weak references don't keep their objects alive, so the final check can show that nothing
    // else still holds them.
    const Weak<LevelInOutAnimation> mascot = scene.add(make<LevelInBaseAnimationRight>(clip(), parts));
    const Weak<Animation> shade = mascot->getChildAt(0).as<Animation>();
    const Weak<Animation> flourish = scene.add(make<LevelOutAnimation>(clip(), parts));
    mascot->Play();
    flourish->Play();
    scene.wait(0.1);
    mascot->Pause();
    scene.wait(0.5);
    EXPECT_GT(shade->currentFrame(), 0);
    // The mascot was paused for half a second before this check, so the shade must have stopped
    // with it. The check above rules out that both merely stayed at 0.
    EXPECT_EQ(shade->currentFrame(), mascot->currentFrame());
    mascot->PopOut();
    scene.wait(0.4);
    EXPECT_FALSE(mascot || shade || flourish);
}

TEST_F(Animations, TheLevelDialogsMascotsAndBallsPlayTheirClipsOnce) {
    // The third value is the expected length in seconds. The 0.0 for the balls turns the length
    // check off, leaving only the check that they complete.
    for (const auto& [name, animation, seconds] :
         {std::tuple<const char*, Ref<Animation>, double>{"left",
                                                          LevelInOutAnimation::getLeftZindleForMapType("default"), 1.6},
          {"right", LevelInOutAnimation::getRightZindleForMapType("default"), 1.6},
          {"balls", LevelInOutAnimation::getLevelOutAnimationForResult(3), 0.0}}) {
        ASSERT_TRUE(animation) << name;
        scene.add(animation);
        bool done = false;
        animation->SetOnComplete(closure([&done] { done = true; }));
        animation->Play();
        int frames = 0;
        // The limit of 600 steps, ten seconds at 60 steps a second, ends the loop if completion
        // never comes.
        for (; !done && frames < 600; ++frames)
            scene.step();
        EXPECT_TRUE(done) << name;
        if (seconds > 0) {
            // A length of 1.6 seconds is 96 steps, and the tolerance of 0.15 allows about 9 more
            // or fewer.
            EXPECT_NEAR(frames / 60.0, seconds, 0.15) << name;
        }
    }
}

TEST_F(Animations, AMotionAddsItsChangesToWhereTheContainerStands) {
    const auto container = scene.add(make<QuelElementContainer>());
    container->setRotation(150);
    container->alpha = 0.5;
    int loops = 0;
    {
        // This reference ends with the block, before the scene moves on, so a started animation
        // has to stay alive without its creator.
        const auto animation = make<TambloAnimation>(2);
        animation->addAnimation(container, make<TambloAnimationDef>(clip(), "hop"));
        animation->onLoop = closure([&] { ++loops; });
        animation->onComplete = closure([this] { ++completions; });
        animation->start();
    }
    scene.wait(1);
    // Two plays have one loop point between them, while completion comes once, after the second.
    EXPECT_EQ(loops, 1);
    EXPECT_EQ(completions, 1);
    // Each play moves x by 130 - 100 = 30, so two give 60 from a start of 0. The rotation gains 20
    // each time: 150 + 40 = 190, which reads as -170. The scale doesn't build up and ends at the 2
    // of the last key. The motion has no alpha, so 0.5 remains.
    EXPECT_NEAR(container->x(), 60, 1e-6);
    EXPECT_NEAR(container->rotation(), -170, 1e-6);
    EXPECT_EQ(container->scaleY(), 2);
    EXPECT_EQ(container->alpha, 0.5);
}

TEST_F(Animations, TheMapsMotionsTakeTheirFramesTimesTheStep) {
    for (const auto& [motion, seconds] : {std::pair{"anim_avatar_enter", 0.4992},
                                          {"anim_avatar_exit", 0.3456},
                                          {"anim_star_1", 0.3072},
                                          {"anim_star_3", 0.6528}}) {
        const auto target = scene.add(make<QuelElementContainer>());
        bool done = false;
        const auto animation = make<TambloAnimation>();
        animation->addAnimation(target, make<TambloAnimationDef>(clips::createStopped("map_link_mapAnims"), motion));
        animation->onComplete = closure([&done] { done = true; });
        animation->start();
        int lastChange = 0;
        for (int frame = 1; !done && frame < 100; ++frame) {
            // Remembers the scale before the step, so that the last step that changed it marks the
            // motion's end, whenever the completion callback comes.
            const Point before{target->scaleX(), target->scaleY()};
            scene.step();
            if (Point{target->scaleX(), target->scaleY()} != before)
                lastChange = frame;
        }
        EXPECT_TRUE(done);
        // The tolerance is one and a half steps. For 0.4992 seconds, a last change on step 29, 30
        // or 31 passes.
        EXPECT_NEAR(lastChange / 60.0, seconds, 1.5 / 60) << motion;
    }
}

} // namespace
