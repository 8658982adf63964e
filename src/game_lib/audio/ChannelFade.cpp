/*
 * Takes volume off a channel in proportion to the time between frames, then stops listening and
 * reports to onFaded; stopping the channel is left to that callback.
 */
#include "game_lib/audio/ChannelFade.h"

#include "runtime/audio/SoundChannel.h"
#include "runtime/host/Clock.h"
#include "zqf/TimeMan.h"

namespace game_lib {

// From volume 0.5 over 0.5 seconds, volumePerMs is 0.001, so a frame of 16 ms takes off 0.016.
ChannelFade::ChannelFade(Ref<SoundChannel> channel, double seconds, Completion<> onFaded)
    : channel(channel), volumePerMs(channel->volume() / (seconds * 1000)), lastFrameTime(Clock::milliseconds()),
      onFaded(std::move(onFaded)) {
    TimeMan::frameListen(method(this, &ChannelFade::onFrame));
}

void ChannelFade::onFrame() {
    const std::int64_t now = Clock::milliseconds();
    const double step = volumePerMs * static_cast<double>(now - std::exchange(lastFrameTime, now));
    if (step < channel->volume()) {
        channel->setVolume(channel->volume() - step);
        return;
    }
    TimeMan::stopFrameListen(method(this, &ChannelFade::onFrame));
    onFaded.finish();
}

} // namespace game_lib
