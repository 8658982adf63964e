// Wipes a card into another.
#pragma once

#include "game_lib/Prelude.h"

namespace game_lib {

class GameCard;

class ConvertCard {
public:
    static void convertCard(GameCard*, int, int, bool, double, double, Completion<> onDone) { onDone(); } // PENDING
    static void stopConvert(GameCard*, bool = false) {}                                                   // PENDING
    static void stopAll() {}                                                                              // PENDING
};

} // namespace game_lib
