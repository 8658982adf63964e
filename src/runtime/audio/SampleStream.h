// One reader's way through a sound, decoded as it is asked for, in the mixer's format.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace runtime {

// Samples are floats at RATE frames a second; a frame is a left and a right sample.
class SampleStream {
public:
    static constexpr int RATE = 44100;
    static constexpr int CHANNELS = 2;

    static std::int64_t toFrames(double milliseconds);
    static double toMilliseconds(std::int64_t frames);

    // Empty when the file is absent or holds no sound. Its content tells its format, not its name.
    static std::unique_ptr<SampleStream> openFile(const std::string& path);
    static std::unique_ptr<SampleStream> fromMemory(std::vector<float> samples);

    virtual ~SampleStream() = default;

    virtual std::int64_t frameCount() const = 0;
    virtual void seek(std::int64_t frame) = 0;
    // Returns the number of samples read, which falls short only at the end.
    virtual std::size_t read(std::span<float> samples) = 0;
};

} // namespace runtime
