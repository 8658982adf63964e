// Points that float up from where they were earned.
#pragma once

#include "game_lib/Prelude.h"
#include "quelmar/QuelElementContainer.h"

namespace game_lib {

class FloatingScore {
public:
    static constexpr int CLEAR_CARD = 1;                                // PENDING
    static constexpr int CLEAR_STACK = 2;                               // PENDING
    static void add(int, int, QuelElementContainer*, double, double) {} // PENDING
};

} // namespace game_lib
