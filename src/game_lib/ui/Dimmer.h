// A dark sheet on the display list, under overlays that are not on the GPU stage. It swallows pointer input.
#pragma once

#include "game_lib/Prelude.h"
#include "runtime/display/Sprite.h"

namespace game_lib {

class Dimmer : public Sprite {
public:
    explicit Dimmer(const Listener& onClick = {}, double darkness = 0.6);

    // On top of the root's modal overlay.
    static Ref<Dimmer> addDimmer(const Listener& onClick = {}, double darkness = 0.6);
    void clear();
};

} // namespace game_lib
