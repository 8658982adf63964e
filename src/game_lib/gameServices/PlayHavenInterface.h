// Requests content placements.
#pragma once

#include "game_lib/Prelude.h"

namespace game_lib {

class PlayHavenInterface {
public:
    static void init() {}                                                                  // PENDING
    static void requestContent(const std::string&, Completion<> onDone = {}) { onDone(); } // PENDING
    static void showFirstLaunchInterstitial() {}                                           // PENDING
};

} // namespace game_lib
