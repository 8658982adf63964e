/*
 * Records the textures and pose tables of an animation and builds further animations around them.
 * Each clone has its own elements, images and frame counter, while textures and tables stay
 * shared, so cleanup reaches every clone.
 */
#include "game_lib/animations/AnimationTemplate.h"

namespace game_lib {

AnimationTemplate::AnimationTemplate(const Ref<Animation>& animation)
    : _name(animation->name + " clone"), _numFrames(animation->GetNumberOfFrames()) {
    // Elements whose image is not a QuelImage are left out of the clones.
    for (const auto& element : animation->GetElements())
        if (const auto image = element->getElement().as<QuelImage>())
            _elements.push_back({image->texture(), element->getFrameInfoArray()});
}

Ref<Animation> AnimationTemplate::getClone() const {
    const auto clone = make<Animation>();
    clone->name = _name;
    for (const auto& [texture, frames] : _elements) {
        const auto element = make<AnimationElement>();
        element->setQuelElement(clone->addChild(make<QuelImage>(texture)));
        element->setFrames(frames);
        clone->AddAnimationElement(element);
    }
    clone->SetNumberOfFrames(_numFrames);
    // Comes after the elements are added, since it poses those present on frame 1.
    clone->Finalize();
    return clone;
}

void AnimationTemplate::cleanup() {
    for (const auto& [texture, frames] : std::exchange(_elements, {})) {
        if (texture)
            texture->Atlas->dispose();
        // Clearing the shared table, rather than letting go of it, makes the clones find no pose
        // and hide their images.
        frames->clear();
    }
}

} // namespace game_lib
