/*
 * Adds all voices into one block of output. The game's thread queues, changes and stops voices,
 * while the audio thread calls mix(), which reads each stream, glides its volume, drops finished
 * voices and limits the sum. One mutex guards the voices and the frame count, which serves as the
 * clock for start times.
 */
#include "runtime/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace runtime {

namespace {

constexpr int CHANNELS = SampleStream::CHANNELS;
constexpr float LIMITER_KNEE = 0.8f;

// Many sounds at once, or a volume above 1, round off instead of clipping.
float limited(float sample) {
    const float size = std::abs(sample);
    if (size <= LIMITER_KNEE)
        return sample;
    // NaN fails the comparison above and so ends up here; it becomes silence.
    if (std::isnan(sample))
        return 0;
    constexpr float ROOM = 1 - LIMITER_KNEE;
    // Continues smoothly from the knee and stays within 1: a sample of 1.0 becomes 0.8 + 0.2 *
    // tanh(1), about 0.95.
    return std::copysign(LIMITER_KNEE + ROOM * std::tanh((size - LIMITER_KNEE) / ROOM), sample);
}

} // namespace

Mixer::Started Mixer::start(Cue cue) {
    const bool midway = cue.firstFrame > 0;
    // Done before taking the lock, so that a slow seek does not hold up the audio thread.
    if (midway)
        cue.stream->seek(cue.firstFrame);

    const std::lock_guard lock(mutex);
    cue.notBefore = std::max(cue.notBefore, framesMixed);
    // A sound begun midway may start on a loud sample, so it glides up from silence; one played
    // from its beginning has its full volume at once.
    const float heardVolume = midway ? 0 : cue.volume * masterVolume;
    voices.push_back({std::move(cue), ++lastId, heardVolume});
    // The cue has been moved from by now, so the start is read from the stored voice.
    return {lastId, voices.back().notBefore};
}

void Mixer::setVolume(int id, float volume) {
    const std::lock_guard lock(mutex);
    if (const auto voice = std::ranges::find(voices, id, &Voice::id); voice != voices.end())
        voice->volume = volume;
}

void Mixer::stop(int id) {
    const std::lock_guard lock(mutex);
    if (const auto voice = std::ranges::find(voices, id, &Voice::id); voice != voices.end()) {
        // A voice already heard stays for one more block, in which mix() glides it to silence
        // before erasing it.
        voice->volume = 0;
        voice->over = true;
        // framesMixed is the next frame to be mixed, so a voice due then or later has not been
        // heard and can go at once.
        if (voice->notBefore >= framesMixed)
            voices.erase(voice);
    }
}

void Mixer::setMasterVolume(float volume) {
    const std::lock_guard lock(mutex);
    masterVolume = volume;
}

std::int64_t Mixer::clock() const {
    const std::lock_guard lock(mutex);
    return framesMixed;
}

void Mixer::mix(std::span<float> output) {
    const std::lock_guard lock(mutex);
    std::ranges::fill(output, 0.0f);
    const std::int64_t frames = std::ssize(output) / CHANNELS;
    for (Voice& voice : voices) {
        // A voice due 100 frames into the block leaves those frames untouched and is mixed into
        // the rest.
        const std::int64_t wait = std::max<std::int64_t>(0, voice.notBefore - framesMixed);
        if (wait < frames)
            addVoice(voice, output.subspan(wait * CHANNELS));
    }
    std::erase_if(voices, [](const Voice& voice) { return voice.over; });
    std::ranges::transform(output, output.begin(), limited);
    framesMixed += frames;
}

void Mixer::addVoice(Voice& voice, std::span<float> output) {
    scratch.resize(output.size());
    const std::size_t count = readPasses(voice, scratch);
    const float target = voice.volume * masterVolume;
    // The glide spans the whole block, sample by sample, and the next block starts from the volume
    // reached.
    const float step = (target - voice.heardVolume) / static_cast<float>(output.size());
    for (std::size_t i = 0; i < count; ++i)
        output[i] += scratch[i] * (voice.heardVolume + step * static_cast<float>(i));
    voice.heardVolume = target;
    // Too few samples mean that the last pass has ended; `|=` keeps a stop that was already asked
    // for.
    voice.over |= count < output.size();
}

std::size_t Mixer::readPasses(Voice& voice, std::span<float> samples) {
    std::size_t count = voice.stream->read(samples);
    while (count < samples.size() && voice.passes > 1) {
        --voice.passes;
        voice.stream->seek(voice.firstFrame);
        const std::size_t more = voice.stream->read(samples.subspan(count));
        // A pass that yields nothing ends the voice, or a large number of passes would spin here
        // under the lock.
        if (more == 0)
            break;
        count += more;
    }
    return count;
}

} // namespace runtime
