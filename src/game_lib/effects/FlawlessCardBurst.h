// The stars that trail a card played in flawless mode.
#pragma once

#include "game_lib/Prelude.h"
#include "quelmar/ParticleFrames.h"
#include "quelmar/QuelEmitter.h"

namespace game_lib {

class GameCard;

class FlawlessCardBurst : public Object {
public:
    static constexpr double BURST_DURATION = 0.5;

    // Drops the idle emitters.
    static void cleanup();

    explicit FlawlessCardBurst(GameCard* card);

private:
    static Ref<QuelEmitter> takeEmitter();

    void start();
    void recycle();

    static inline std::optional<std::vector<Ref<QuelEmitter>>> EmitterPool;
    // The stars turned and coloured in advance, shared by the bursts until the next cleanup.
    static inline Ref<ParticleFrames> Frames;

    // The layer owns it.
    Weak<QuelEmitter> emitter;
};

} // namespace game_lib
