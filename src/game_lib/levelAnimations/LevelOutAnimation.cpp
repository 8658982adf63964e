/*
 * Plays a clip once together with its companion animations, then cleans up after itself on
 * completion.
 */
#include "game_lib/levelAnimations/LevelOutAnimation.h"

#include "runtime/display/ClipLibrary.h"

namespace game_lib {

LevelOutAnimation::LevelOutAnimation(const Ref<Clip>& clip, Names instanceNames, PartElements readyMadeElements)
    : InstanceNamedAnimation(clip, std::move(instanceNames),
                             {.instanceElements = std::move(readyMadeElements), .useDisk = false}) {}

// Until waitsFor lets it through, nothing is finalized, added or started, so all companions begin
// with the main clip.
void LevelOutAnimation::Play(Completion<> onStarted) {
    if (waitsFor(_animsToPlay, onStarted))
        return;
    Finalize();
    Animation::Play(std::move(onStarted));
    for (const auto& animation : _animsToDispose)
        addChild(animation);
    for (const auto& animation : _animsToPlay)
        animation->Play();
}

void LevelOutAnimation::Complete() {
    Animation::Complete();
    Cleanup();
}

// Cleans up only the companions in _animsToDispose; one listed solely in _animsToPlay remains its
// owner's to clean up.
void LevelOutAnimation::Cleanup() {
    for (const auto& animation : _animsToDispose)
        animation->Cleanup();
    removeFromParent();
    InstanceNamedAnimation::Cleanup();
}

LevelOutAnimationLow::LevelOutAnimationLow()
    : LevelOutAnimation(ClipLibrary::create("ho_link_1or2star"), {"inst_redBall", "inst_blueBall", "inst_greenBall"}) {
    setPosition(500, 400);
    setScale(0.6);
}

} // namespace game_lib
