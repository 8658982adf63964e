// The hand that points at a card.
#pragma once

#include "game_lib/Prelude.h"

namespace game_lib {

class GameCard;

class TutorialCardPointer {
public:
    static inline bool Enabled = false;      // PENDING
    static void addCardPointer(GameCard*) {} // PENDING
    static void clearPointers() {}           // PENDING
};

} // namespace game_lib
