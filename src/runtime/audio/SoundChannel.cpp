/*
 * A channel's place is worked out from the device's clock, not counted in samples, and is frozen
 * in finalPosition once playing ends.
 */
#include "runtime/audio/SoundChannel.h"

#include "runtime/audio/AudioDevice.h"
#include "runtime/audio/Sound.h"

#include <algorithm>
#include <cmath>

namespace runtime {

SoundChannel::SoundChannel(Ref<Sound> sound, double startMs, int passes, double volume)
    : sound_(std::move(sound)), startMs(startMs), passes(passes), volume_(volume) {}

double SoundChannel::position() const {
    if (!playing_)
        return finalPosition;
    const double elapsed = std::max(0.0, AudioDevice::now() - startedAt);
    // Later passes also begin at startMs: in a 1000 ms sound started at 400, 700 ms elapsed is 100
    // into the second pass, so 500.
    return elapsed >= passes * passLength() ? sound_->length() : startMs + std::fmod(elapsed, passLength());
}

void SoundChannel::setVolume(double volume) {
    volume_ = volume;
    AudioDevice::applyVolume(*this);
}

void SoundChannel::stop() {
    if (!playing_)
        return;
    // Must precede clearing playing_, or position() would return the old finalPosition.
    finalPosition = position();
    playing_ = false;
    onComplete = nullptr;
    AudioDevice::release(*this);
}

double SoundChannel::passLength() const {
    return sound_->length() - startMs;
}

void SoundChannel::finish() {
    finalPosition = sound_->length();
    playing_ = false;
    onComplete.finish();
}

} // namespace runtime
