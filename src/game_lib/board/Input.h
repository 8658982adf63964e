// The application's one key listener. It hands each press to the platform once, however long the key is held.
#pragma once

#include "game_lib/Prelude.h"

#include <set>

namespace runtime {
class KeyboardEvent;
}

namespace game_lib {

class Input {
public:
    Input() = delete;

    static void init();

private:
    static void onKeyDown(KeyboardEvent& event);
    static void onKeyUp(KeyboardEvent& event);

    static inline std::set<int> keysDown;
};

} // namespace game_lib
