// Tells a tap from a vertical drag, for things that lie on something that scrolls.
#pragma once

#include "game_lib/Prelude.h"

namespace game_lib {

class PressTracker {
public:
    // In stage pixels.
    static constexpr double MAX_TRAVEL = 20;

    static Point pointer();

    void press() { pressY = toInt(pointer().y); }
    // Whether this release ends a tap. It forgets the press.
    bool release();

private:
    std::optional<int> pressY;
};

} // namespace game_lib
