// Watches tournaments begin and end.
#pragma once

#include "game_lib/Prelude.h"

namespace game_lib {

class TournamentMonitor {
public:
    static bool shouldShowTournamentCountdownTimer() { return false; } // PENDING
    static void init() {}                                              // PENDING
};

} // namespace game_lib
