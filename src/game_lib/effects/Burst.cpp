/*
 * Sets up an emitter completely, with its frames and place, before it joins the layer and starts,
 * so that the first particles already come out right.
 */
#include "game_lib/effects/Burst.h"

namespace game_lib {

Ref<QuelEmitter> emitBurst(QuelElementContainer* layer, const Ref<QuelEmitterConfig>& config, Point at, double seconds,
                           const Ref<QuelTexture>& texture, const Ref<ParticleFrames>& frames) {
    const auto emitter = make<QuelEmitter>(config, texture);
    if (frames)
        emitter->drawFrom(frames);
    emitter->setPosition(at);
    layer->addChild(emitter)->start(seconds);
    return emitter;
}

} // namespace game_lib
