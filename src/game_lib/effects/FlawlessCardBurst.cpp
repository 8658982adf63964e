/*
 * Plays a half-second star emitter that follows a card, drawing on a small pool shared by the
 * bursts. The constructor attaches an emitter to the board's effect layer and puts off the start
 * until after the next frame. When the burst ends, the emitter goes back to the pool, or leaves
 * its layer if the pool is full.
 */
#include "game_lib/effects/FlawlessCardBurst.h"

#include "game_lib/assets/Particles.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/board/GameCard.h"
#include "game_lib/root/GameRoot.h"
#include "zqf/TimeMan.h"

namespace game_lib {

namespace {

constexpr size_t POOL_SIZE = 3;

} // namespace

void FlawlessCardBurst::cleanup() {
    // An idle emitter stays on its layer while pooled, so it has to be detached here before the
    // pool lets go of it.
    if (EmitterPool)
        for (const Ref<QuelEmitter>& idle : *EmitterPool)
            idle->removeFromParent();
    EmitterPool.reset();
    Frames = nullptr;
}

Ref<QuelEmitter> FlawlessCardBurst::takeEmitter() {
    if (!EmitterPool)
        EmitterPool.emplace();
    if (EmitterPool->empty()) {
        if (!Frames)
            Frames = ParticleFrames::make(Particles::FlawlessCardConfig, Particles::StarTexture, Particles::StarFrames);
        const auto emitter = make<QuelEmitter>(Particles::FlawlessCardConfig, Particles::StarTexture);
        emitter->drawFrom(Frames);
        return emitter;
    }
    const Ref<QuelEmitter> idle = EmitterPool->front();
    EmitterPool->erase(EmitterPool->begin());
    return idle;
}

FlawlessCardBurst::FlawlessCardBurst(GameCard* card) {
    emitter = GameRoot::currentBoard()->StageEffects->addChild(takeEmitter());
    emitter->follow(card);
    TimeMan::callAfterNextFrame(method(this, &FlawlessCardBurst::start));
}

void FlawlessCardBurst::start() {
    if (emitter)
        emitter->start(BURST_DURATION, false, method(this, &FlawlessCardBurst::recycle));
}

void FlawlessCardBurst::recycle() {
    if (EmitterPool && EmitterPool->size() < POOL_SIZE)
        EmitterPool->push_back(emitter);
    else
        emitter->removeFromParent();
}

} // namespace game_lib
