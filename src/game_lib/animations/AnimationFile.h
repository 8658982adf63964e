// The ".anim" format: the pose tables of an animation's parts, as one serialised object. It holds no images.
#pragma once

#include "game_lib/animations/AnimationElement.h"

namespace game_lib::animation_file {

Bytes encode(const std::vector<Ref<AnimationElement>>& elements);
// Throws for bytes that are no such file.
std::vector<Ref<AnimationElement>> decode(const Bytes& content);

} // namespace game_lib::animation_file
