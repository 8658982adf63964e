/*
 * Plays a sound as a chain of single passes, each on a new channel. play() starts a pass at the
 * stored pause position, and onPassComplete() clears that position and either starts the next pass
 * or sends SOUND_COMPLETE. pause() keeps the position for a later play(), while stop() clears it
 * and takes the effect out of the list in SoundEffects.
 */
#include "game_lib/audio/PauseableSoundEffect.h"

#include "game_lib/audio/ChannelFade.h"
#include "game_lib/audio/SoundEffects.h"
#include "runtime/audio/Sound.h"

#include <limits>

namespace game_lib {

PauseableSoundEffect::PauseableSoundEffect(Ref<Sound> sound, Ref<SoundTransform> transform, bool repeating)
    : repeating(repeating), _sound(std::move(sound)), _transform(std::move(transform)) {}

Ref<PauseableSoundEffect> PauseableSoundEffect::play(int times) {
    endPass();
    // play(3) leaves 2, and each finished pass calls play() with what is left, so the count runs
    // 2, 1, 0: three passes.
    loopsLeft = times - 1;
    _channel = _sound->play(_pausePosition, 1, _transform->volume);
    if (!_channel)
        return nullptr;
    _channel->onComplete = method(this, &PauseableSoundEffect::onPassComplete);
    return this;
}

void PauseableSoundEffect::pause() {
    if (!_channel)
        return;
    _pausePosition = _channel->position();
    endPass();
}

void PauseableSoundEffect::stop() {
    endPass();
    _pausePosition = 0;
    SoundEffects::forget(this);
}

void PauseableSoundEffect::fadeOut(double timeInSeconds) {
    if (!_channel)
        return;
    // Keeps a pass that ends during the fade from starting another.
    repeating = false;
    loopsLeft = 0;
    make<ChannelFade>(_channel, timeInSeconds, method(this, &PauseableSoundEffect::stop));
}

void PauseableSoundEffect::setTransform(Ref<SoundTransform> transform) {
    _transform = std::move(transform);
    if (_channel)
        _channel->setVolume(_transform->volume);
}

double PauseableSoundEffect::position() const {
    return _channel ? _channel->position() : 0;
}

double PauseableSoundEffect::remainingForLoop() const {
    return _channel ? _sound->length() - position() : 0;
}

double PauseableSoundEffect::remainingTotal() const {
    // With 2 more passes of 1000 ms to come and 400 ms played, this is 2600. After play() without
    // a count loopsLeft is -2, and the same moment gives -1400.
    return repeating ? std::numeric_limits<double>::infinity() : loopsLeft * _sound->length() + remainingForLoop();
}

void PauseableSoundEffect::endPass() {
    if (_channel)
        _channel->stop();
    _channel = nullptr;
}

void PauseableSoundEffect::onPassComplete() {
    _pausePosition = 0;
    if (repeating) {
        play();
    } else if (loopsLeft > 0) {
        play(loopsLeft);
    } else {
        endPass();
        dispatchEvent(SOUND_COMPLETE);
    }
}

} // namespace game_lib
