// A sound that can be played, any number of times at once. It costs nothing until then: each play streams the file.
#pragma once

#include "runtime/audio/SoundChannel.h"

#include <optional>
#include <vector>

namespace runtime {

class SampleStream;

class Sound : public Object {
public:
    // A built-in sound, by the name of its recipe or score: "deal", "title_loop".
    static Ref<Sound> named(std::string_view name);

    // Any file of MP3, Ogg, FLAC or WAV. One that cannot be read has no length and does not play.
    explicit Sound(std::string path);

    // The file's name without its folder and suffix.
    std::string name() const;
    // In milliseconds.
    double length();

    // Plays from `startMs` to the end, `passes` times (at least once). The volume may exceed 1. Gives no channel when
    // all are taken, or when the file cannot be read, which is reported as missing content.
    Ref<SoundChannel> play(double startMs = 0, int passes = 1, double volume = 1);

protected:
    virtual std::unique_ptr<SampleStream> openStream();

private:
    std::string path;
    std::optional<double> knownLength;
};

// A sound whose samples come from code: left and right in turn, 44,100 frames a second.
class GeneratedSound : public Sound {
public:
    static constexpr std::size_t BLOCK_FRAMES = 8192;

    GeneratedSound();

protected:
    // The block that begins at that frame. One of fewer than BLOCK_FRAMES frames ends the sound.
    virtual std::vector<float> sampleData(std::size_t frame) = 0;

private:
    std::unique_ptr<SampleStream> openStream() override;
};

} // namespace runtime
