// The mascots that stand beside the level dialog, and the factory of all that dialog's animations.
#pragma once

#include "game_lib/animations/InstanceNamedAnimation.h"

namespace game_lib {

class LevelOutAnimation;

class LevelInOutAnimation : public InstanceNamedAnimation {
public:
    LevelInOutAnimation(const Ref<Clip>& clip, Names instanceNames);

    // Every map has the same two mascots.
    static Ref<LevelInOutAnimation> getLeftZindleForMapType(std::string_view mapType);
    static Ref<LevelInOutAnimation> getRightZindleForMapType(std::string_view mapType);
    // None unless 1 to 3 stars were earned.
    static Ref<LevelOutAnimation> getLevelOutAnimationForResult(int stars);

    void Play(Completion<> onStarted = {}) override;
    // Hops, drops out of sight and cleans up.
    void PopOut();
    void Cleanup() override;
};

} // namespace game_lib
