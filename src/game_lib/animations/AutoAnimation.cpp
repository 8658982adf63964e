/*
 * Builds an animation by stepping a clip through its timeline and recording the placement of each
 * child under its name. The images are made once the walk is over, then sorted by layer, stacked
 * as children and set to frame 1.
 */
#include "game_lib/animations/AutoAnimation.h"

#include "zqf/Util.h"

#include <algorithm>

namespace game_lib {

AutoAnimation::AutoAnimation(const Ref<Clip>& clip) {
    name = clip->libraryName();
    interactive = false;
    SetNumberOfFrames(clip->totalFrames());
    Util::stopAll(clip);
    for (int frame = 1; frame <= clip->totalFrames(); ++frame) {
        clip->gotoAndStop(frame);
        for (int index = 0; index < clip->numChildren(); ++index) {
            const Ref<DisplayObject> child = clip->getChildAt(index);
            AnimationElement& element = elementFor(child, frame);
            // The highest index wins: a child at index 1 on one frame and 3 on another gets layer
            // 3.
            element.setLayer(std::max(element.getLayer(), index));
            element.addFrame(frame, child);
        }
    }
    for (const auto& element : _animationElements)
        element->makeQuelElement();
    // The stable sort keeps parts of equal layer in the order in which they first appeared.
    std::stable_sort(_animationElements.begin(), _animationElements.end(),
                     [](const auto& a, const auto& b) { return a->getLayer() < b->getLayer(); });
    addElementImages();
    Finalize();
}

AnimationElement& AutoAnimation::elementFor(const Ref<DisplayObject>& child, int frame) {
    // A child that returns as another object under the same name continues the same element, with
    // the image of its first appearance.
    for (const auto& element : _animationElements)
        if (element->getInstanceName() == child->name())
            return *element;
    const auto element = make<AnimationElement>(child->name());
    element->setFirstFrame(frame);
    element->setDisplayObject(child);
    AddAnimationElement(element);
    return *element;
}

} // namespace game_lib
