/*
 * Supplies samples at the mixer's rate and channel count, from a sound file or from memory.
 * openFile checks the file's header and wraps it in a FileStream, which decodes block by block and
 * resamples as it is read; fromMemory wraps samples that already have the right form. Callers seek
 * in output frames, and a read shorter than asked for marks the end.
 */
#include "runtime/audio/SampleStream.h"

#include <algorithm>
#include <cmath>
#include <sndfile.h>

namespace runtime {

namespace {

// A file may claim any length; this bound keeps the arithmetic on frames from overflowing.
constexpr std::int64_t LONGEST_FILE_FRAMES = std::int64_t{1} << 31;
constexpr int LOWEST_RATE = 4000;
constexpr int HIGHEST_RATE = 192000;
constexpr int BLOCK_FRAMES = 512;

using SoundFile = std::unique_ptr<SNDFILE, decltype(&sf_close)>;

class FileStream : public SampleStream {
public:
    // The block holds whole frames of the file, with as many channels as the file has.
    FileStream(SoundFile file, const SF_INFO& info)
        : file(std::move(file)), info(info), block(BLOCK_FRAMES * info.channels) {}

    std::int64_t frameCount() const override {
        // Counted in output frames: a file at half of RATE has twice as many as it stores.
        return std::min<std::int64_t>(info.frames, LONGEST_FILE_FRAMES) * RATE / info.samplerate;
    }

    void seek(std::int64_t frame) override {
        // A failed seek leaves the stream exhausted, so the next read returns nothing.
        exhausted = sf_seek(file.get(), frame * info.samplerate / RATE, SEEK_SET) < 0;
        // Drops what was decoded before the seek, and the old frames with it, so that they do not
        // blend into the new place.
        next = filled = 0;
        // One whole step is due, so the next read loads one frame and lands exactly on it.
        phase = RATE;
        previous = current = {};
    }

    // Interpolates between the file's frames; at the mixer's own rate that is a plain copy.
    std::size_t read(std::span<float> samples) override {
        for (std::size_t at = 0; at < samples.size(); at += CHANNELS) {
            // Steps through the file until the output lies at or before `current`. At half of RATE
            // every second output needs a new frame; at twice RATE each output after the first
            // takes two.
            for (; phase > 0; phase -= RATE) {
                if (!advance())
                    return at;
            }
            // The distance back from `current` towards `previous`, from 0 up to but not including
            // 1: a phase of -RATE / 2 gives 0.5, the mean of the two.
            const float behind = static_cast<float>(-phase) / RATE;
            samples[at] = current.left + behind * (previous.left - current.left);
            samples[at + 1] = current.right + behind * (previous.right - current.right);
            phase += info.samplerate;
        }
        return samples.size();
    }

private:
    struct Frame {
        float left = 0;
        float right = 0;
    };

    bool advance() {
        if (next == filled) {
            next = 0;
            // A decoding error may give a negative count, which is taken as the end of the file.
            filled = exhausted ? 0 : std::max<sf_count_t>(0, sf_readf_float(file.get(), block.data(), BLOCK_FRAMES));
            // Remembered until the next seek, so that further reads do not go back to the file.
            exhausted = filled == 0;
            if (exhausted)
                return false;
        }
        const float* frame = block.data() + info.channels * next++;
        previous = current;
        // A mono file sounds on both sides; channels past the second are ignored.
        current = {frame[0], frame[info.channels > 1 ? 1 : 0]};
        return true;
    }

    SoundFile file;
    SF_INFO info;
    std::vector<float> block;
    sf_count_t next = 0;
    sf_count_t filled = 0;
    bool exhausted = false;
    Frame previous;
    Frame current;
    int phase = RATE; // how far the next output lies past `current`, in RATE-ths of a frame of the file
};

class MemoryStream : public SampleStream {
public:
    explicit MemoryStream(std::vector<float> data) : data(std::move(data)) {}

    std::int64_t frameCount() const override { return std::ssize(data) / CHANNELS; }
    // Out of range goes to the nearest end; `next` counts samples, not frames.
    void seek(std::int64_t frame) override { next = std::clamp<std::int64_t>(frame, 0, frameCount()) * CHANNELS; }

    std::size_t read(std::span<float> samples) override {
        // Counts whole frames only, so a stray last sample is left out.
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
    // Rounds to the nearest frame, so that a time made from a frame count leads back to that
    // count.
    return std::llround(milliseconds * RATE / 1000);
}

double SampleStream::toMilliseconds(std::int64_t frames) {
    return static_cast<double>(frames) * 1000 / RATE;
}

std::unique_ptr<SampleStream> SampleStream::openFile(const std::string& path) {
    SF_INFO info{};
    SoundFile file(sf_open(path.c_str(), SFM_READ, &info), sf_close);
    // The limits on the rate keep its division and the resampling steps within bounds. A file
    // turned down here is closed as `file` goes out of scope.
    if (!file || info.frames <= 0 || info.samplerate < LOWEST_RATE || info.samplerate > HIGHEST_RATE)
        return nullptr;
    return std::make_unique<FileStream>(std::move(file), info);
}

std::unique_ptr<SampleStream> SampleStream::fromMemory(std::vector<float> samples) {
    return std::make_unique<MemoryStream>(std::move(samples));
}

} // namespace runtime
