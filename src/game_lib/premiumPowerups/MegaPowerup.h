// The base of the mega powerups, and the one bought for the current level.
#pragma once

#include "game_lib/Prelude.h"

namespace game_lib {

class MegaPowerup : public Object {
public:
    static std::optional<std::string> getCurrentPurchase() { return std::nullopt; } // PENDING
};

} // namespace game_lib
