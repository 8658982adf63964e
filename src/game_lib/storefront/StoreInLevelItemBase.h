// A tile of the store bar.
#pragma once

#include "game_lib/Prelude.h"
#include "quelmar/QuelElementContainer.h"

namespace game_lib {

class StoreInLevelItemBase : public QuelElementContainer {
public:
    bool inUse() const { return false; } // PENDING
};

} // namespace game_lib
