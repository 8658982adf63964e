// One playing of a sound. The device holds it for as long as it plays.
#pragma once

#include "runtime/core/Callback.h"

namespace runtime {

class Sound;

class SoundChannel : public Object {
public:
    // Channels come from Sound::play.
    SoundChannel(Ref<Sound> sound, double startMs, int passes, double volume);

    const Ref<Sound>& sound() const { return sound_; }
    bool playing() const { return playing_; }
    // Milliseconds into the sound. A stopped channel goes on reporting where it stopped.
    double position() const;

    double volume() const { return volume_; }
    void setVolume(double volume);
    void stop();

    // Called between frames when the last pass ends, and never after stop(). A sound that it starts follows this one
    // without a gap, which is how loops are made.
    Completion<> onComplete;

private:
    friend class AudioDevice;

    double passLength() const;
    double endsAt() const { return startedAt + passes * passLength(); }
    void finish();

    Ref<Sound> sound_;
    double startMs;
    int passes;
    double volume_;
    double startedAt = 0; // on the device's clock
    double finalPosition = 0;
    int voice = 0;
    bool playing_ = false;
};

} // namespace runtime
