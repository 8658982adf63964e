/*
 * Runs the sound output and the list of playing channels. start() hands a stream to the mixer,
 * which SDL's audio thread pulls through fillOutput, and poll() takes ended channels off the list
 * and tells them. One Device holds all state; its channel list is used without a lock, so these
 * methods belong to the game's thread, and only the mixer is reached from both. open() and
 * openSilent() each close what was there first.
 */
#include "runtime/audio/AudioDevice.h"

#include "runtime/audio/Mixer.h"
#include "runtime/core/Error.h"
#include "runtime/host/Clock.h"

#include <SDL.h>
#include <algorithm>

namespace runtime {

namespace {

constexpr int BLOCK_FRAMES = 512;
// An audible channel is told of its end this early, so that what follows it is in the mixer in time.
constexpr double END_NOTICE_LEAD_MS = 60;

// The output and the mixer exist together or not at all; the rest works without either.
struct Device {
    SDL_AudioDeviceID output = 0;
    std::unique_ptr<Mixer> mixer; // only with an output
    std::vector<Ref<SoundChannel>> channels;
    std::vector<AudioDevice::Played> played;
    double masterVolume = 1;
    double handOverAt = 0; // during an end notice, when that channel falls silent
    bool recording = false;
};

// Never destroyed, since the audio thread may still run while the program exits.
Device& device() {
    static Device* const instance = new Device;
    return *instance;
}

// Called on SDL's audio thread. The size is in bytes, so 4096 of them are 1024 floats.
void fillOutput(void* mixer, Uint8* bytes, int size) {
    static_cast<Mixer*>(mixer)->mix({reinterpret_cast<float*>(bytes), size / sizeof(float)});
}

SDL_AudioDeviceID openOutput(Mixer& mixer) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return 0;
    SDL_AudioSpec format{};
    format.freq = SampleStream::RATE;
    format.format = AUDIO_F32SYS;
    format.channels = SampleStream::CHANNELS;
    format.samples = BLOCK_FRAMES;
    format.callback = fillOutput;
    // The callback keeps this address, so the mixer must outlive the output.
    format.userdata = &mixer;
    // Allowing no changes makes SDL convert to the hardware's format itself, so the callback gets
    // exactly the format asked for. The device starts out paused.
    const SDL_AudioDeviceID output = SDL_OpenAudioDevice(nullptr, 0, &format, nullptr, 0);
    // Balances the successful init above, as close() quits the subsystem only when there is an
    // output.
    if (!output)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return output;
}

} // namespace

bool AudioDevice::open() {
    close();
    auto mixer = std::make_unique<Mixer>();
    device().output = openOutput(*mixer);
    if (!device().output) {
        trace(std::string("Running without sound: ") + SDL_GetError());
        return false;
    }
    device().mixer = std::move(mixer);
    // A new mixer starts at full volume, so the one set earlier has to be passed on before
    // playback begins.
    setMasterVolume(masterVolume());
    SDL_PauseAudioDevice(device().output, 0);
    return true;
}

void AudioDevice::openSilent() {
    close();
    clearPlayed();
    // Set last, because close() clears it.
    device().recording = true;
}

void AudioDevice::poll() {
    const double horizon = now() + (device().mixer ? END_NOTICE_LEAD_MS : 0);
    // Loops over a copy, since a channel's end notice may start or stop others and so change the
    // list.
    for (const Ref<SoundChannel>& channel : std::vector(channels())) {
        // Asked again for each channel, as an earlier notice in this same loop may have stopped
        // it.
        if (!channel->playing() || channel->endsAt() > horizon)
            continue;
        // Off the list before the notice, so that its place is free for a sound started there even
        // at the limit.
        std::erase(device().channels, channel);
        // If a channel ends at 5000 ms and is told at 4950, a sound started in its notice waits
        // for 5000 and follows without gap or overlap.
        device().handOverAt = channel->endsAt();
        guarded([&] { channel->finish(); });
        // Back to zero, so that sounds started outside a notice are not held back.
        device().handOverAt = 0;
    }
}

void AudioDevice::close() {
    for (const Ref<SoundChannel>& channel : std::vector(channels()))
        channel->stop();
    if (device().output) {
        // Closing the device ends the callbacks, so it has to come before the mixer is destroyed.
        SDL_CloseAudioDevice(std::exchange(device().output, 0));
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    device().mixer.reset();
    device().recording = false;
}

double AudioDevice::masterVolume() {
    return device().masterVolume;
}

void AudioDevice::setMasterVolume(double volume) {
    device().masterVolume = volume;
    if (device().mixer)
        device().mixer->setMasterVolume(static_cast<float>(volume));
}

const std::vector<Ref<SoundChannel>>& AudioDevice::channels() {
    return device().channels;
}

const std::vector<AudioDevice::Played>& AudioDevice::played() {
    return device().played;
}

int AudioDevice::timesPlayed(std::string_view name) {
    return static_cast<int>(std::ranges::count(played(), name, &Played::name));
}

void AudioDevice::clearPlayed() {
    device().played.clear();
}

double AudioDevice::now() {
    const auto& mixer = device().mixer;
    // With an output, time is what the mixer has mixed, so channels keep step with the sound
    // rather than with the host's clock.
    return mixer ? SampleStream::toMilliseconds(mixer->clock()) : static_cast<double>(Clock::milliseconds());
}

Ref<SoundChannel> AudioDevice::start(Ref<SoundChannel> channel, std::unique_ptr<SampleStream> stream) {
    // At the limit the sound is dropped: the caller gets null, and nothing is recorded.
    if (channels().size() >= MAX_CHANNELS)
        return nullptr;
    channel->playing_ = true;
    channel->startedAt = now();
    if (device().mixer) {
        const auto started = device().mixer->start({.stream = std::move(stream),
                                                    .firstFrame = SampleStream::toFrames(channel->startMs),
                                                    .passes = channel->passes,
                                                    .volume = static_cast<float>(channel->volume()),
                                                    .notBefore = SampleStream::toFrames(device().handOverAt)});
        channel->voice = started.voice;
        // The mixer may begin later than now, when the sound waits for a hand-over, so its answer
        // replaces the first estimate.
        channel->startedAt = SampleStream::toMilliseconds(started.at);
    }
    if (device().recording)
        device().played.push_back({channel->sound()->name(), channel->volume(), channel->startMs});
    device().channels.push_back(channel);
    return channel;
}

void AudioDevice::applyVolume(const SoundChannel& channel) {
    if (device().mixer && channel.playing())
        device().mixer->setVolume(channel.voice, static_cast<float>(channel.volume()));
}

void AudioDevice::release(SoundChannel& channel) {
    if (device().mixer)
        device().mixer->stop(channel.voice);
    // Finds nothing, harmlessly, when poll() has already taken the channel off.
    std::erase(device().channels, &channel);
}

} // namespace runtime
