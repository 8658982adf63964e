/*
 * Serves stored sample bytes block by block as floats, and can resample such bytes by skipping or
 * repeating whole frames, without blending neighbours.
 */
#include "game_lib/audio/ByteArraySound.h"

namespace game_lib {

namespace {

constexpr std::size_t FRAME_BYTES = 8;

} // namespace

ByteArray ByteArraySound::pitchSamples(const ByteArray& samples, double factor) {
    // Written as a negation so that NaN is refused too; a factor of 0 would never end the loop.
    if (!(factor > 0))
        throw Error("pitchSamples needs a factor above 0");
    ByteArray result;
    result.endian = samples.endian;
    const std::size_t frames = samples.length() / FRAME_BYTES;
    const auto frameCount = static_cast<double>(frames);
    // Output frame k copies source frame floor(k * factor): six frames at factor 1.5 give frames
    // 0, 1, 3 and 4, while factor 0.5 gives every frame twice.
    for (double k = 0; k * factor < frameCount; ++k) {
        const auto frame = static_cast<std::size_t>(k * factor);
        result.writeBytes(ByteView(samples.bytes).subspan(frame * FRAME_BYTES, FRAME_BYTES));
    }
    result.position = 0;
    return result;
}

ByteArraySound::ByteArraySound(ByteArray samples) : samples(std::move(samples)) {}

std::vector<float> ByteArraySound::sampleData(std::size_t frame) {
    samples.position = frame * FRAME_BYTES;
    std::vector<float> block(2 * std::min(BLOCK_FRAMES, samples.bytesAvailable() / FRAME_BYTES));
    for (float& sample : block)
        sample = samples.readFloat();
    return block;
}

} // namespace game_lib
