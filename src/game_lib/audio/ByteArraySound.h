// A sound made of raw sample data: frames of two 32-bit floats.
#pragma once

#include "game_lib/Prelude.h"
#include "runtime/audio/Sound.h"
#include "runtime/core/ByteArray.h"

namespace game_lib {

class ByteArraySound : public GeneratedSound {
public:
    // The data as it would sound `factor` times faster.
    static ByteArray pitchSamples(const ByteArray& samples, double factor);

    explicit ByteArraySound(ByteArray samples);

private:
    std::vector<float> sampleData(std::size_t frame) override;

    ByteArray samples;
};

} // namespace game_lib
