// A burst of turning light rays behind a reward.
#pragma once

#include "game_lib/effects/NewRayEffectStyle.h"
#include "quelmar/QuelElementContainer.h"

namespace game_lib {

class RayEffectAnimation : public QuelElementContainer {
public:
    static Ref<RayEffectAnimation> createRewardAnimationFromStyle(const NewRayEffectStyle&) { // PENDING
        return make<RayEffectAnimation>();
    }

    void start(bool /*fadeIn*/ = false) {} // PENDING
    void stop(bool /*fadeOut*/ = false) {} // PENDING
    void raySurge() {}                     // PENDING
};

} // namespace game_lib
