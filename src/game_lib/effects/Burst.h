// The short particle bursts that accompany other effects.
#pragma once

#include "game_lib/Prelude.h"
#include "quelmar/QuelElementContainer.h"
#include "quelmar/QuelEmitter.h"

namespace game_lib {

// The emitter goes on top of the layer, and leaves it when its particles have died.
Ref<QuelEmitter> emitBurst(QuelElementContainer* layer, const Ref<QuelEmitterConfig>& config, Point at, double seconds,
                           const Ref<QuelTexture>& texture = {});

} // namespace game_lib
