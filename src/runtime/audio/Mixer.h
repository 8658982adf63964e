// Sums the sounds in play. It is the only thing that the game's thread and the audio thread share.
#pragma once

#include "runtime/audio/SampleStream.h"

#include <list>
#include <mutex>

namespace runtime {

class Mixer {
public:
    struct Cue {
        std::unique_ptr<SampleStream> stream;
        std::int64_t firstFrame = 0; // where in the sound each pass begins
        int passes = 1;
        float volume = 1;
        std::int64_t notBefore = 0; // on the mixer's clock
    };

    struct Started {
        int voice;
        std::int64_t at; // on the mixer's clock
    };

    Started start(Cue cue);
    // Changes of volume, and stops, glide over the next block so that they do not click.
    void setVolume(int voice, float volume);
    void stop(int voice);
    void setMasterVolume(float volume);

    // The number of frames mixed so far.
    std::int64_t clock() const;
    void mix(std::span<float> output);

private:
    struct Voice : Cue {
        int id = 0;
        float heardVolume = 0;
        bool over = false;
    };

    void addVoice(Voice& voice, std::span<float> output);
    std::size_t readPasses(Voice& voice, std::span<float> samples);

    mutable std::mutex mutex;
    std::list<Voice> voices;
    std::vector<float> scratch;
    std::int64_t framesMixed = 0;
    float masterVolume = 1;
    int lastId = 0;
};

} // namespace runtime
