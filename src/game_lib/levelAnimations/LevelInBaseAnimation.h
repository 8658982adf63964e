// The two mascots of the level dialog, each with a shade that plays in step beneath it.
#pragma once

#include "game_lib/levelAnimations/LevelInOutAnimation.h"

namespace game_lib {

class LevelInBaseAnimation : public LevelInOutAnimation {
public:
    void Play(Completion<> onStarted = {}) override;
    void Pause() override;
    void Stop() override;
    void Cleanup() override;

protected:
    LevelInBaseAnimation(const Ref<Clip>& clip, Names instanceNames, std::string_view shadeClip);
    void constructed() override;

private:
    Ref<InstanceNamedAnimation> _shade;
};

class LevelInBaseAnimationLeft : public LevelInBaseAnimation {
public:
    LevelInBaseAnimationLeft();
};

class LevelInBaseAnimationRight : public LevelInBaseAnimation {
public:
    // Both default to the mascot's own.
    explicit LevelInBaseAnimationRight(const Ref<Clip>& clip = {}, const Names& instanceNames = {});
};

} // namespace game_lib
