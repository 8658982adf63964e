// The coin store.
#pragma once

#include "game_lib/Prelude.h"

namespace game_lib {

class GetTokensDialog_v2 {
public:
    static void showCurrent(const std::string& /*style*/ = "style_token") {} // PENDING
};

} // namespace game_lib
