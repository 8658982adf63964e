// The HUD at the top of a level.
#pragma once

#include "game_lib/Prelude.h"
#include "game_lib/hud/HudStarMeter.h"
#include "quelmar/QuelElementContainer.h"

namespace game_lib {

class LevelDescriptor;

class HUDContainer : public QuelElementContainer {
public:
    explicit HUDContainer(const Ref<LevelDescriptor>&) {} // PENDING
    void enableStars(bool, bool) {}                       // PENDING
    void show() {}                                        // PENDING
    void hide() {}                                        // PENDING
    Ref<HudStarMeter> starMeter = make<HudStarMeter>();   // PENDING
};

} // namespace game_lib
