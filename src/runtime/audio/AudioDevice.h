// The sound output. Without one, channels keep time by the host's clock, so the game behaves the same, silently.
#pragma once

#include "runtime/audio/Sound.h"

namespace runtime {

class AudioDevice {
public:
    static constexpr std::size_t MAX_CHANNELS = 64;

    struct Played {
        std::string name; // of the sound: "combo7", "Stage1"
        double volume;
        double startMs;
    };

    // Opens the default output; false when there is none.
    static bool open();
    // Opens nothing, and keeps a record of what is played. For the headless host.
    static void openSilent();
    // Tells the channels that have ended. The host calls it between frames.
    static void poll();
    // Stops every channel and closes the output.
    static void close();

    static double masterVolume();
    static void setMasterVolume(double volume);

    // The channels now playing, oldest first.
    static const std::vector<Ref<SoundChannel>>& channels();
    // Every start since openSilent() or clearPlayed(), oldest first.
    static const std::vector<Played>& played();
    static int timesPlayed(std::string_view name);
    static void clearPlayed();

private:
    friend class Sound;
    friend class SoundChannel;

    static double now();
    static Ref<SoundChannel> start(Ref<SoundChannel> channel, std::unique_ptr<SampleStream> stream);
    static void applyVolume(const SoundChannel& channel);
    static void release(SoundChannel& channel);
};

} // namespace runtime
