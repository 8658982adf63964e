// A looping, labelled animation for a map that has none of its own.
#pragma once

#include "game_lib/animations/InstanceNamedAnimation.h"

namespace game_lib {

class TestAnimation : public InstanceNamedAnimation {
public:
    explicit TestAnimation(std::string_view label);
};

} // namespace game_lib
