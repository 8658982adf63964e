/*
 * Starts effects by key and tracks them in LiveEffects until they end or are stopped, so that they
 * can be paused, resumed or stopped together. play() lists an effect only once it has a channel.
 * After the last pass SOUND_COMPLETE reaches onEffectComplete(), which calls forget(); an effect
 * that is stopped early calls forget() itself.
 */
#include "game_lib/audio/SoundEffects.h"

#include "game_lib/audio/ChannelFade.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/settings/Settings.h"
#include "runtime/audio/Sound.h"
#include "zqf/console/Console.h"

namespace game_lib {

namespace {

// A copy, because stopping an effect erases it from LiveEffects, which would upset a loop over the
// list itself.
std::vector<SoundEffects::Effect> newestFirst() {
    return {SoundEffects::LiveEffects.rbegin(), SoundEffects::LiveEffects.rend()};
}

} // namespace

std::string SoundEffects::levelScoreStarKey(int star) {
    return fmt::format("levelScoreStar{}", star);
}

std::string SoundEffects::starKey(int star) {
    return fmt::format("star{}", star);
}

SoundEffects::Effect SoundEffects::play(std::string_view key, double volume, int extraLoops, double startPosition,
                                        bool repeating) {
    if (isSwitchedOff())
        return nullptr;

    const auto entry = Sounds.find(key);
    if (entry == Sounds.end() || !entry->second) {
        Console::warning(fmt::format("Cannot play Unknown sound effect: {}", key));
        if (!isKnownKey(key))
            reportMissing("sound", key);
        return nullptr;
    }

    // Only relative volume 1 may use the shared transform, since the next line writes to it: at an
    // effects volume of 0.5, a volume of 0.4 gives 0.2 on a transform of its own.
    const Ref<SoundTransform> transform = volume == 1 ? _transform : make<SoundTransform>();
    transform->volume = Settings::EffectsVolume * volume;
    Effect effect = make<PauseableSoundEffect>(entry->second, transform, repeating);
    effect->_pausePosition = startPosition;
    if (!effect->play(extraLoops + 1))
        return nullptr;
    keep(effect);
    return effect;
}

void SoundEffects::stop(PauseableSoundEffect* effect) {
    if (effect)
        effect->stop();
}

void SoundEffects::stopSoundsOf(std::string_view key) {
    const auto entry = Sounds.find(key);
    if (entry == Sounds.end()) {
        Console::warning(fmt::format("Cannot stop Unknown sound effect: {}", key));
        return;
    }
    for (const Effect& effect : newestFirst()) {
        if (effect->sound() == entry->second)
            effect->stop();
    }
}

void SoundEffects::stopAllSounds() {
    for (const Effect& effect : newestFirst())
        effect->stop();
}

void SoundEffects::fadeOut(SoundChannel* channel, double timeInSeconds) {
    if (channel)
        make<ChannelFade>(channel, timeInSeconds, method(channel, &SoundChannel::stop));
}

// Effects already playing hold the sound themselves and go on, but stopSoundsOf() can no longer
// find them by this key.
void SoundEffects::unloadSound(std::string_view key) {
    Sounds.erase(std::string(key));
}

void SoundEffects::pauseAllSounds(double minRemaining) {
    for (const Effect& effect : newestFirst()) {
        // At the default of 0 this drops effects that were played without a count and do not
        // repeat, as their remaining total is negative.
        if (effect->remainingTotal() < minRemaining)
            effect->stop();
        else
            effect->pause();
    }
}

void SoundEffects::resumeAllSounds() {
    // Without a count, only the current pass is finished unless the effect repeats. One that is
    // still playing would be cut off and start from its last pause position.
    for (const Effect& effect : newestFirst())
        effect->play();
}

// Also while the game is in the background.
bool SoundEffects::isSwitchedOff() {
    return Settings::Mute || Settings::EffectsVolume == 0 ||
           (GameRoot::Singleton && !GameRoot::Singleton->isStageActive());
}

void SoundEffects::keep(const Effect& effect) {
    effect->addEventListener(PauseableSoundEffect::SOUND_COMPLETE, &SoundEffects::onEffectComplete);
    LiveEffects.push_back(effect);
}

void SoundEffects::forget(PauseableSoundEffect* effect) {
    effect->removeEventListener(PauseableSoundEffect::SOUND_COMPLETE, &SoundEffects::onEffectComplete);
    std::erase(LiveEffects, effect);
}

void SoundEffects::onEffectComplete(Event& event) {
    forget(event.target.as<PauseableSoundEffect>());
}

} // namespace game_lib
