// A tile of the store bar.
#pragma once

#include "game_lib/Prelude.h"
#include "quelmar/QuelElementContainer.h"

namespace game_lib {

class StoreInLevelItemBase : public QuelElementContainer {
public:
    void bounceItem(double, double) {}                       // PENDING
    bool isDisplayPaused() const { return true; }            // PENDING
    void unpauseDisplayUpdate(bool = true) {}                // PENDING
    bool inUse() const { return false; }                     // PENDING
    int itemID() const { return 0; }                         // PENDING
    Ref<QuelTexture> iconTexture() const { return nullptr; } // PENDING
};

} // namespace game_lib
