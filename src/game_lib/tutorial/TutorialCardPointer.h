// Shows the suggested move to a player who has stopped: a pulsing border over one card, and an arrow.
#pragma once

#include "game_lib/Prelude.h"

namespace game_lib {

class GameCard;

class TutorialCardPointer {
public:
    static void addCardPointer(GameCard* card);
    static void clearPointers();

    static inline bool Enabled = false;
    static inline bool ArrowEnabled = true;
    static inline bool DrawButtonOnly = false;
};

} // namespace game_lib
