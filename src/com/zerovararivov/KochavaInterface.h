// The attribution component.
#pragma once

#include "game_lib/Prelude.h"

namespace zerovararivov {

class KochavaInterface {
public:
    static void init() {}                     // PENDING
    static void linkIdentity(const Value&) {} // PENDING
};

} // namespace zerovararivov
