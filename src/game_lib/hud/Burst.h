// The one-off particle bursts with which the meters celebrate.
#pragma once

#include "game_lib/Prelude.h"
#include "quelmar/QuelElementContainer.h"
#include "quelmar/QuelEmitter.h"

namespace game_lib {

// Adds an emitter on top of the layer that emits for a moment and then removes itself.
inline Ref<QuelEmitter> addBurst(QuelElementContainer& layer, const Ref<QuelEmitterConfig>& config, Point at,
                                 double scale = 1, double seconds = 0.2) {
    const auto emitter = make<QuelEmitter>(config);
    emitter->setPosition(at);
    emitter->setScale(scale);
    layer.addChild(emitter)->start(seconds);
    return emitter;
}

} // namespace game_lib
