#include "runtime/audio/SampleStream.h"

#include <SDL_audio.h>
#include <algorithm>
#include <cmath>
#include <sndfile.h>

namespace runtime {

namespace {

// A file may claim any length; this bound keeps the arithmetic on frames from overflowing.
constexpr std::int64_t LONGEST_FILE_FRAMES = std::int64_t{1} << 31;
constexpr int LOWEST_RATE = 4000;
constexpr int HIGHEST_RATE = 192000;
constexpr int CONVERSION_FRAMES = 2048;

using SoundFile = std::unique_ptr<SNDFILE, decltype(&sf_close)>;
using Converter = std::unique_ptr<SDL_AudioStream, decltype(&SDL_FreeAudioStream)>;

class FileStream : public SampleStream {
public:
    FileStream(SoundFile file, const SF_INFO& info, Converter converter)
        : file(std::move(file)), info(info), converter(std::move(converter)) {}

    std::int64_t frameCount() const override {
        return std::min<std::int64_t>(info.frames, LONGEST_FILE_FRAMES) * RATE / info.samplerate;
    }

    void seek(std::int64_t frame) override {
        exhausted = sf_seek(file.get(), frame * info.samplerate / RATE, SEEK_SET) < 0;
        if (converter)
            SDL_AudioStreamClear(converter.get());
    }

    std::size_t read(std::span<float> samples) override {
        if (!converter)
            return exhausted ? 0 : readFile(samples);
        const int bytes = static_cast<int>(samples.size_bytes());
        while (!exhausted && SDL_AudioStreamAvailable(converter.get()) < bytes)
            feedConverter();
        return std::max(0, SDL_AudioStreamGet(converter.get(), samples.data(), bytes)) / sizeof(float);
    }

private:
    std::size_t readFile(std::span<float> samples) {
        return std::max<sf_count_t>(0, sf_read_float(file.get(), samples.data(), std::ssize(samples)));
    }

    void feedConverter() {
        block.resize(CONVERSION_FRAMES * info.channels);
        const std::size_t count = readFile(block);
        const bool refused = SDL_AudioStreamPut(converter.get(), block.data(), int(count * sizeof(float))) < 0;
        exhausted = refused || count < block.size();
        if (exhausted)
            SDL_AudioStreamFlush(converter.get());
    }

    SoundFile file;
    SF_INFO info;
    Converter converter; // only for a file that is not in the mixer's format
    std::vector<float> block;
    bool exhausted = false;
};

class MemoryStream : public SampleStream {
public:
    explicit MemoryStream(std::vector<float> data) : data(std::move(data)) {}

    std::int64_t frameCount() const override { return std::ssize(data) / CHANNELS; }
    void seek(std::int64_t frame) override { next = std::clamp<std::int64_t>(frame, 0, frameCount()) * CHANNELS; }

    std::size_t read(std::span<float> samples) override {
        const std::size_t count = std::min<std::size_t>(samples.size(), frameCount() * CHANNELS - next);
        std::copy_n(data.begin() + next, count, samples.begin());
        next += count;
        return count;
    }

private:
    std::vector<float> data;
    std::size_t next = 0;
};

} // namespace

std::int64_t SampleStream::toFrames(double milliseconds) {
    return std::llround(milliseconds * RATE / 1000);
}

double SampleStream::toMilliseconds(std::int64_t frames) {
    return static_cast<double>(frames) * 1000 / RATE;
}

std::unique_ptr<SampleStream> SampleStream::openFile(const std::string& path) {
    SF_INFO info{};
    SoundFile file(sf_open(path.c_str(), SFM_READ, &info), sf_close);
    if (!file || info.frames <= 0 || info.channels > 8 || info.samplerate < LOWEST_RATE ||
        info.samplerate > HIGHEST_RATE)
        return nullptr;

    Converter converter(nullptr, SDL_FreeAudioStream);
    if (info.samplerate != RATE || info.channels != CHANNELS) {
        converter.reset(
            SDL_NewAudioStream(AUDIO_F32SYS, Uint8(info.channels), info.samplerate, AUDIO_F32SYS, CHANNELS, RATE));
        if (!converter)
            return nullptr;
    }
    return std::make_unique<FileStream>(std::move(file), info, std::move(converter));
}

std::unique_ptr<SampleStream> SampleStream::fromMemory(std::vector<float> samples) {
    return std::make_unique<MemoryStream>(std::move(samples));
}

} // namespace runtime
