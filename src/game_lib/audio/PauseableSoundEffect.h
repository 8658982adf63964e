// One effect in play: it runs for a number of passes or for ever, and can be paused and taken up again.
#pragma once

#include "game_lib/Prelude.h"

namespace runtime {
class Sound;
class SoundChannel;
} // namespace runtime

namespace game_lib {

// A volume that several effects can share. It is read whenever a pass starts.
class SoundTransform : public Object {
public:
    explicit SoundTransform(double volume = 1) : volume(volume) {}

    double volume;
};

class PauseableSoundEffect : public EventDispatcher {
public:
    // Sent when the last pass ends by itself.
    static constexpr const char* SOUND_COMPLETE = "soundComplete";

    PauseableSoundEffect(Ref<Sound> sound, Ref<SoundTransform> transform, bool repeating = false);

    // Plays from where it was paused; without a count, for the rest of one pass. Empty when there is no channel.
    Ref<PauseableSoundEffect> play(int times = -1);
    void pause();
    void stop();
    void fadeOut(double timeInSeconds = 0.5);

    const Ref<Sound>& sound() const { return _sound; }
    const Ref<SoundTransform>& transform() const { return _transform; }
    void setTransform(Ref<SoundTransform> transform);

    // These three are in milliseconds.
    double position() const;
    double remainingForLoop() const;
    double remainingTotal() const;

    bool repeating;
    // Passes after the current one. Negative after a play without a count.
    int loopsLeft = 0;

private:
    friend class SoundEffects;

    void endPass();
    void onPassComplete();

    Ref<Sound> _sound;
    Ref<SoundTransform> _transform;
    Ref<SoundChannel> _channel;
    double _pausePosition = 0;
};

} // namespace game_lib
