// An animation of every child of a clip. Each part lies as high as it ever does on the timeline.
#pragma once

#include "game_lib/animations/Animation.h"

namespace game_lib {

class AutoAnimation : public Animation {
public:
    explicit AutoAnimation(const Ref<Clip>& clip);

private:
    AnimationElement& elementFor(const Ref<DisplayObject>& child, int frame);
};

} // namespace game_lib
