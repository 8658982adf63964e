/*
 * Builds the left and right mascots of the level dialog from their clips and part names, and gives
 * each a shade, which is an animation of its own. Play, Pause, Stop and Cleanup act on the mascot
 * first and then on the shade, so a new override here has to forward to both.
 */
#include "game_lib/levelAnimations/LevelInBaseAnimation.h"

#include "runtime/display/ClipLibrary.h"

namespace game_lib {

namespace {

// The left and right clips name their parts differently, so the lists are not interchangeable.
const InstanceNamedAnimation::Names LEFT_PARTS = {
    "inst_tail",
    "inst_ear",
    "inst_hair",
    "inst_body",
    "inst_snout",
    "inst_eyes1",
    "inst_leftEye",
    "inst_rightEye",
    "inst_closedEyes",
    "inst_eyeBaseHalfClosed5",
    "inst_eyeBaseHalfClosed3",
    "inst_eyeBaseHalfClosed4",
    "inst_nose",
    "inst_lowerBucket",
    "inst_pinkBall2",
    "inst_blueBall2",
    "inst_pinkBall",
    "inst_greenBall",
    "inst_greenBall2",
    "inst_blueBall",
    "inst_keyBall",
    "inst_upperBucket",
    "inst_arm",
    "inst_eyebrows",
};

const InstanceNamedAnimation::Names RIGHT_PARTS = {
    "inst_tail",
    "inst_backArm",
    "inst_backArmHand",
    "inst_rightEar",
    "inst_leftEar",
    "inst_hair",
    "inst_body",
    "inst_snout",
    "inst_eyeBase",
    "inst_pupils",
    "inst_eyeBaseClosed",
    "inst_eyeBaseHalfClosed",
    "inst_eyeBaseHalfClosed3",
    "inst_eyeBaseHalfClosed4",
    "inst_nose",
    "inst_frontArm",
    "inst_eyebrows",
};

} // namespace

LevelInBaseAnimation::LevelInBaseAnimation(const Ref<Clip>& clip, Names instanceNames, std::string_view shadeClip)
    : LevelInOutAnimation(clip, std::move(instanceNames)),
      _shade(make<InstanceNamedAnimation>(ClipLibrary::create(shadeClip), Names{"inst_shade"},
                                          SamplingOptions{.useDisk = false})) {
    // The shade is a child, so it moves along when the mascot is positioned or pops out.
    addChild(_shade);
}

void LevelInBaseAnimation::constructed() {
    LevelInOutAnimation::constructed();
    Finalize();
}

// Only the mascot reports through onStarted; the shade starts without a completion of its own.
void LevelInBaseAnimation::Play(Completion<> onStarted) {
    LevelInOutAnimation::Play(std::move(onStarted));
    _shade->Play();
}

void LevelInBaseAnimation::Pause() {
    LevelInOutAnimation::Pause();
    _shade->Pause();
}

void LevelInBaseAnimation::Stop() {
    LevelInOutAnimation::Stop();
    _shade->Stop();
}

// The shade needs its own call, as it holds parts that are separate from the mascot's.
void LevelInBaseAnimation::Cleanup() {
    LevelInOutAnimation::Cleanup();
    _shade->Cleanup();
}

LevelInBaseAnimationLeft::LevelInBaseAnimationLeft()
    : LevelInBaseAnimation(ClipLibrary::create("hi_link_baseAnim"), LEFT_PARTS, "hi_link_shadeBlue") {
    setPosition(-50, 500);
}

// The two defaults are independent: a clip passed without names is still split by RIGHT_PARTS, so
// its instances must carry those names. The shade is the red one in either case.
LevelInBaseAnimationRight::LevelInBaseAnimationRight(const Ref<Clip>& clip, const Names& instanceNames)
    : LevelInBaseAnimation(clip ? clip : ClipLibrary::create("hi_link_baseAnimRight"),
                           instanceNames.empty() ? RIGHT_PARTS : instanceNames, "hi_link_shadeRed") {}

} // namespace game_lib
