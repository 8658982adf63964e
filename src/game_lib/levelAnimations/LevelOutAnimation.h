// The flourish after a won level. It plays once and removes itself.
#pragma once

#include "game_lib/animations/InstanceNamedAnimation.h"

namespace game_lib {

class LevelOutAnimation : public InstanceNamedAnimation {
public:
    LevelOutAnimation(const Ref<Clip>& clip, Names instanceNames, PartElements readyMadeElements = {});

    void Play(Completion<> onStarted = {}) override;
    void Complete() override;
    void Cleanup() override;

protected:
    // Further animations: those that start with this one, and those that it shows and owns.
    Companions _animsToPlay;
    Companions _animsToDispose;
};

// Three coloured balls.
class LevelOutAnimationLow : public LevelOutAnimation {
public:
    LevelOutAnimationLow();
};

} // namespace game_lib
