// Shakes an element.
#pragma once

#include "game_lib/Prelude.h"
#include "quelmar/QuelElement.h"

namespace game_lib {

class Shake : public Object {
public:
    static Ref<Shake> shake(QuelElement*, double = 0, int = 4, double = 0.1) { return nullptr; } // PENDING
    static void reset() {}                                                                       // PENDING
    void done() {}                                                                               // PENDING
};

} // namespace game_lib
