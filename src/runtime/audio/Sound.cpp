/*
 * Each play opens a fresh stream and hands it, with a new channel, to the audio device, so plays
 * of one sound don't share a reading position. The length comes from a stream's frame count and is
 * cached. Both go through the virtual openStream(), which lets samples made by code take the same
 * path as files.
 */
#include "runtime/audio/Sound.h"

#include "runtime/audio/AudioDevice.h"
#include "runtime/audio/SampleStream.h"
#include "runtime/core/Error.h"
#include "runtime/storage/Files.h"

#include <algorithm>
#include <filesystem>

namespace runtime {

Ref<Sound> Sound::named(std::string_view name) {
    const std::string stem = files::dataPath("sounds/" + std::string(name));
    return make<Sound>(files::exists(stem + ".ogg") ? stem + ".ogg" : stem + ".flac");
}

Sound::Sound(std::string path) : path(std::move(path)) {}

std::string Sound::name() const {
    return std::filesystem::path(path).stem();
}

double Sound::length() {
    // A failed open caches nothing, so the answer is 0 and the next call tries again.
    if (!knownLength) {
        if (const auto stream = openStream())
            knownLength = SampleStream::toMilliseconds(stream->frameCount());
    }
    return knownLength.value_or(0);
}

Ref<SoundChannel> Sound::play(double startMs, int passes, double volume) {
    auto stream = openStream();
    if (!stream) {
        reportMissing("sound", name());
        return nullptr;
    }
    knownLength = SampleStream::toMilliseconds(stream->frameCount());
    // In a 2000 ms sound a start of 5000 becomes 2000, and a negative one becomes 0.
    const double start = startMs > 0 ? std::min(startMs, *knownLength) : 0;
    return AudioDevice::start(make<SoundChannel>(this, start, std::max(passes, 1), volume), std::move(stream));
}

std::unique_ptr<SampleStream> Sound::openStream() {
    return SampleStream::openFile(path);
}

GeneratedSound::GeneratedSound() : Sound("generated") {}

// The blocks are gathered here, so that no game code runs on the audio thread.
std::unique_ptr<SampleStream> GeneratedSound::openStream() {
    std::vector<float> samples;
    std::vector<float> block;
    // A full block is 8192 frames, or 16384 samples, and leads to a request for frame 8192; a
    // shorter or empty one is kept and ends the loop.
    do {
        block = sampleData(samples.size() / SampleStream::CHANNELS);
        samples.insert(samples.end(), block.begin(), block.end());
    } while (block.size() >= BLOCK_FRAMES * SampleStream::CHANNELS);
    return SampleStream::fromMemory(std::move(samples));
}

} // namespace runtime
