// Advances every playing animation from the frame clock, by measured time, and not while the game is paused.
#pragma once

#include "game_lib/Prelude.h"

namespace zqf {
class UpdateEvent;
}

namespace game_lib {

class Animation;

class AnimationManager : public Object {
public:
    static AnimationManager& instance();

    AnimationManager();

    void registerAnimation(const Ref<Animation>& animation);
    void unRegisterAnimation(const Ref<Animation>& animation);
    // Completes it at the end of the step under way, or else of the next.
    void completeOnNextFrame(const Ref<Animation>& animation) { completingAnimations.push_back(animation); }
    void removeFromCompletion(const Ref<Animation>& animation);

    void pauseAnimations() { paused = true; }
    void resumeAnimations() { paused = false; }
    // The animations are not told, and still count as playing.
    void clearAllAnimations();

    void update(const UpdateEvent& event);

private:
    // The animations of one frame time, which move in step.
    struct AnimationTracker {
        double elapsed = 0;
        std::vector<Ref<Animation>> animations;
    };

    std::map<double, AnimationTracker> animations;
    std::vector<Ref<Animation>> completingAnimations;
    bool paused = false;
};

} // namespace game_lib
