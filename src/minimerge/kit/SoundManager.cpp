/*
 * Plays named sounds through two kinds of slot: one shared channel for music, and for effects the
 * latest channel of each name. Playing stores the new channel in its slot, and stopping, muting
 * and fading act on what the slot holds. The mute flags are read when a sound starts, so one begun
 * while its kind is muted still runs, at volume 0.
 */
#include "minimerge/kit/SoundManager.h"

#include "runtime/audio/AudioDevice.h"
#include "shell/Tween.h"

namespace minimerge {

namespace {

// Lets a tween drive a channel's volume. A channel has no place on the stage, so it always reports
// being there, and any property name leads to the volume.
class Fader : public Tweenable {
public:
    explicit Fader(Ref<SoundChannel> channel) : channel(std::move(channel)) {}

    double volume() const { return channel->volume(); }
    void setVolume(double volume) { channel->setVolume(volume); }
    bool isOnStage() const override { return true; }
    void removeFromParent() override {}
    TweenProperty tweenProperty(std::string_view) override {
        return tweenAccessors<&Fader::volume, &Fader::setVolume>();
    }

private:
    Ref<SoundChannel> channel;
};

} // namespace

SoundManager& SoundManager::instance() {
    static SoundManager player;
    return player;
}

void SoundManager::playSound(const std::string& name, bool isMusic, double offset, int loops, double volume) {
    if (!hasSound(name))
        return;
    // Music has one slot for all names, so this ends whichever track is held there.
    if (isMusic)
        stopSound(name, true);
    channelOf(name, isMusic) = sounds[name]->play(offset, loops, (isMusic ? isMusicMute : isSoundMute) ? 0 : volume);
}

void SoundManager::stopSound(const std::string& name, bool isMusic) {
    if (const auto& channel = channelOf(name, isMusic))
        channel->stop();
}

void SoundManager::muteAllSound(bool mute) {
    isMute = mute;
    AudioDevice::setMasterVolume(mute ? 0 : 1);
}

void SoundManager::muteSoundEffect(bool mute) {
    isSoundMute = mute;
    for (const auto& [name, channel] : effectChannels)
        if (channel)
            channel->setVolume(mute ? 0 : 1);
}

void SoundManager::muteMusic(bool mute) {
    isMusicMute = mute;
    if (musicChannel)
        musicChannel->setVolume(mute ? 0 : 1);
}

void SoundManager::fadeIn(const std::string& name, bool isMusic, double time) {
    playSound(name, isMusic, 0, 1, 0);
    if (const auto& channel = channelOf(name, isMusic); channel && !(isMusic ? isMusicMute : isSoundMute))
        shell::Tween::to(make<Fader>(channel), {{"volume", 1}}, {.seconds = time});
}

void SoundManager::fadeOut(const std::string& name, bool isMusic, double time) {
    // The stop is bound to this channel, not to the slot.
    if (const auto& channel = channelOf(name, isMusic))
        shell::Tween::to(make<Fader>(channel), {{"volume", 0}},
                         {.seconds = time, .onComplete = method(channel, &SoundChannel::stop)});
}

} // namespace minimerge
