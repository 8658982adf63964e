// Install attribution, which no platform of this game supports.
#pragma once

#include "game_lib/Prelude.h"

namespace zerovararivov {

class KochavaInterface {
public:
    static void init() {}
    static bool isSupported() { return false; }
    static void linkIdentity(const Value& /*identity*/) {}
};

} // namespace zerovararivov
