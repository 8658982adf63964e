// A level's draw pile. Positions count from the bottom; the top card is drawn next.
#pragma once

#include "game_lib/Prelude.h"

namespace game_lib {

class DrawDeck : public Object {
public:
    int length() const { return 0; } // PENDING
};

} // namespace game_lib
