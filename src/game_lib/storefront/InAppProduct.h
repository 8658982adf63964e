// One product of the store.
#pragma once

#include "game_lib/Prelude.h"

namespace game_lib {

class InAppProduct : public Object {
public:
    std::string SKU;            // PENDING
    std::string localizedPrice; // PENDING
    int tokenPrice = 0;         // PENDING
    std::vector<int> itemIDs;   // PENDING
};

} // namespace game_lib
