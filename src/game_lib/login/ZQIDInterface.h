// The login to the maker's account.
#pragma once

#include "game_lib/Prelude.h"

namespace game_lib {

class ZQIDInterface {
public:
    static inline std::optional<std::string> Email; // PENDING
    static bool isAuthed() { return false; }        // PENDING
};

} // namespace game_lib
