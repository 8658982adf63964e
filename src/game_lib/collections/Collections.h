// The registry of collections.
#pragma once

#include "game_lib/Prelude.h"

namespace game_lib {

class Collections {
public:
    static void init(Completion<> onComplete = {}) { onComplete(); } // PENDING
    static void giveCollectionItemForClearingTableau() {}            // PENDING
};

} // namespace game_lib
