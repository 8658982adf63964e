// Lowers a channel's volume to nothing, on the frames of game time.
#pragma once

#include "game_lib/Prelude.h"

namespace runtime {
class SoundChannel;
}

namespace game_lib {

class ChannelFade : public Object {
public:
    ChannelFade(Ref<SoundChannel> channel, double seconds, Completion<> onFaded);

private:
    void onFrame();

    Ref<SoundChannel> channel;
    double volumePerMs;
    std::int64_t lastFrameTime;
    Completion<> onFaded;
};

} // namespace game_lib
