// The short particle bursts that accompany other effects.
#pragma once

#include "game_lib/Prelude.h"
#include "quelmar/ParticleFrames.h"
#include "quelmar/QuelElementContainer.h"
#include "quelmar/QuelEmitter.h"

namespace game_lib {

// The emitter goes on top of the layer, and leaves it when its particles have died. With frames, it draws from them.
Ref<QuelEmitter> emitBurst(QuelElementContainer* layer, const Ref<QuelEmitterConfig>& config, Point at, double seconds,
                           const Ref<QuelTexture>& texture = {}, const Ref<ParticleFrames>& frames = {});

} // namespace game_lib
