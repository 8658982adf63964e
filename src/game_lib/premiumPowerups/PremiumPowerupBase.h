// A powerup of the store.
#pragma once

#include "game_lib/Prelude.h"
#include "vux/messages/Forward.h"

namespace game_lib {

class GameCard;

class PremiumPowerupBase : public Object {
public:
    bool available() const { return true; }                        // PENDING
    static Ref<PremiumPowerupBase> create(int) { return nullptr; } // PENDING
    void start() {}                                                // PENDING
    void stop(Completion<> onStopped) { onStopped(); }             // PENDING
    bool started() const { return false; }                         // PENDING
    int itemID() const { return -1; }                              // PENDING
    bool canPlayCard(GameCard*) { return true; }                   // PENDING
    void onCardHit(GameCard*) {}                                   // PENDING
};

} // namespace game_lib
