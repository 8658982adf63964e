// The bar that offers more cards at a dead end.
#pragma once

#include "game_lib/Prelude.h"
#include "quelmar/QuelElementContainer.h"

namespace game_lib {

class LevelFailScreen2 : public QuelElementContainer {
public:
    void show() {}                        // PENDING
    void close(bool = true) {}            // PENDING
    bool isOpen() const { return false; } // PENDING
};

} // namespace game_lib
