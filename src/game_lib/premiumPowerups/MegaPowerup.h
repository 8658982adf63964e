// The base of the mega powerups, and the one bought for the current level.
#pragma once

#include "game_lib/Prelude.h"

namespace game_lib {

class MegaPowerup : public Object {
public:
    static void setCurrentPurchase(const std::optional<std::string>&) {}            // PENDING
    static void setType(const std::optional<std::string>&) {}                       // PENDING
    static std::optional<std::string> getCurrentPurchase() { return std::nullopt; } // PENDING
    static bool isCurrentlyActive() { return false; }                               // PENDING
    static Ref<MegaPowerup> getPowerUp() { return nullptr; }                        // PENDING
    static void stopCurrent() {}                                                    // PENDING
    static void cleanupCurrent() {}                                                 // PENDING
};

} // namespace game_lib
