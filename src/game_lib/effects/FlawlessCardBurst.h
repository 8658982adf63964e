// The stars behind a card played in flawless mode.
#pragma once

#include "game_lib/Prelude.h"

namespace game_lib {

class GameCard;

class FlawlessCardBurst : public Object {
public:
    explicit FlawlessCardBurst(GameCard*) {} // PENDING
    static void cleanup() {}                 // PENDING
};

} // namespace game_lib
