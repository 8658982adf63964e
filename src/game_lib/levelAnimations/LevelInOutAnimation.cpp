/*
 * Holds what the dialog's mascots share, showing, popping out and removal, and makes the dialog's
 * animations. Callers get base class references, so the choice of concrete class stays here.
 */
#include "game_lib/levelAnimations/LevelInOutAnimation.h"

#include "game_lib/levelAnimations/LevelInBaseAnimation.h"
#include "game_lib/levelAnimations/LevelOutAnimation.h"
#include "zqf/easing/GenericEaser.h"

namespace game_lib {

namespace {

constexpr double HOP_HEIGHT = 50;
constexpr double HOP_TIME = 0.05;
constexpr double DROP_DEPTH = 400;
constexpr double DROP_TIME = 0.2;

} // namespace

LevelInOutAnimation::LevelInOutAnimation(const Ref<Clip>& clip, Names instanceNames)
    : InstanceNamedAnimation(clip, std::move(instanceNames)) {}

Ref<LevelInOutAnimation> LevelInOutAnimation::getLeftZindleForMapType(std::string_view /*mapType*/) {
    return make<LevelInBaseAnimationLeft>();
}

Ref<LevelInOutAnimation> LevelInOutAnimation::getRightZindleForMapType(std::string_view /*mapType*/) {
    return make<LevelInBaseAnimationRight>();
}

// The result is null for 0, for negative counts and for 4 or more, so callers must check it.
Ref<LevelOutAnimation> LevelInOutAnimation::getLevelOutAnimationForResult(int stars) {
    return stars >= 1 && stars <= 3 ? make<LevelOutAnimationLow>() : nullptr;
}

void LevelInOutAnimation::Play(Completion<> onStarted) {
    visible = true;
    Animation::Play(std::move(onStarted));
}

// The drop is measured from where the hop ended, because y() is read again when it starts: from
// 500 the mascot rises to 450 and then falls to 850. Cleanup runs only after the drop.
void LevelInOutAnimation::PopOut() {
    const auto drop = [this] {
        GenericEaser::translateTo(this, x(), y() + DROP_DEPTH, DROP_TIME, GenericEaser::LINEAR,
                                  method(this, &LevelInOutAnimation::Cleanup));
    };
    GenericEaser::translateTo(this, x(), y() - HOP_HEIGHT, HOP_TIME, GenericEaser::LINEAR, closure(this, drop));
}

void LevelInOutAnimation::Cleanup() {
    removeFromParent();
    InstanceNamedAnimation::Cleanup();
}

} // namespace game_lib
