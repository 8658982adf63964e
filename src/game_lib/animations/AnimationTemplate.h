// Makes cheap copies of an animation, which share its textures and poses.
#pragma once

#include "game_lib/animations/Animation.h"

namespace game_lib {

class AnimationTemplate : public Object {
public:
    // Takes over the ownership of the animation's textures.
    explicit AnimationTemplate(const Ref<Animation>& animation);

    // On frame 1, and not playing.
    Ref<Animation> getClone() const;
    // From their next frame on, the clones and the source show nothing.
    void cleanup();

private:
    struct AnimationElementTemplate {
        Ref<QuelTexture> texture;
        std::shared_ptr<AnimationElement::Frames> frames;
    };

    std::string _name;
    std::vector<AnimationElementTemplate> _elements;
    int _numFrames;
};

} // namespace game_lib
