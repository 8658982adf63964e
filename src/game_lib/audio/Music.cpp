/*
 * Keeps two channels, one for the current track and one for the gameplay loop, and links them with
 * a timer. play() starts a track and, for the id "game", arms the timer, which starts the loop
 * shortly before the track ends; stop() ends only the track, stopGameLoop() the loop and the
 * timer. pause() stores the positions, and unpause() starts new channels from there.
 * setGameMusic() has to come after init(), which empties the entry for the world's music.
 */
#include "game_lib/audio/Music.h"

#include "game_lib/settings/Settings.h"
#include "runtime/audio/Sound.h"
#include "runtime/core/Timer.h"
#include "zqf/console/Console.h"

namespace game_lib {

namespace {

constexpr double HAND_OVER_OVERLAP_MS = 2000;

double preferredVolume() {
    return Settings::Mute ? 0 : Settings::MusicVolume;
}

// The channel stays on record, so that a paused track still counts as playing.
void hold(const Ref<SoundChannel>& channel, double& position) {
    if (!channel)
        return;
    position = channel->position();
    channel->stop();
}

} // namespace

void Music::init() {
    Sounds[GameLoop] = Sound::named("gameplay_loop");
    Sounds[Game] = nullptr;
    Sounds[Title] = Sound::named("title_loop");
    Sounds[Score] = Sound::named("scoring_loop");
    Sounds[Intro] = Sound::named("IntroAnim");
}

void Music::setGameMusic(const Ref<Sound>& sound) {
    Sounds[Game] = sound;
}

void Music::play(std::string_view id, bool loop, Completion<> onComplete) {
    // Asking for the running track leaves it alone, position included, and the intro gives way to
    // no other track; either way the new completion runs at once.
    if (CurrentID == id || CurrentID == Intro) {
        onComplete.finish();
        return;
    }
    stop();
    const Ref<Sound> sound = find(id);
    if (!sound) {
        Console::warning(fmt::format("Unknown music: {}", id));
        // The game entry exists without a track until one is set, and the cave has none, so
        // neither is reported.
        if (!Sounds.contains(id) && id != Cave)
            reportMissing("music", id);
        onComplete.finish();
        return;
    }

    // A level left from its pause dialog never unpauses; its pause must not outlast its music.
    PauseDepth = 0;
    Looping = loop;
    CurrentMusic = start(id, 0, audibleVolume(), &Music::onTrackEnd);
    if (CurrentMusic) {
        CurrentID = id;
        OnMusicComplete = std::move(onComplete);
    } else {
        onComplete.finish();
    }
    if (id == Game)
        armHandOver(sound->length());
}

void Music::stop(bool force) {
    if (!CurrentMusic || (CurrentID == Intro && !force))
        return;
    CurrentMusic->stop();
    CurrentMusic = nullptr;
    CurrentID.reset();
    OnMusicComplete = nullptr;
}

void Music::playGameLoop() {
    if (CurrentID == Intro)
        return;
    stopGameLoop();
    // Repeats by naming this method as the channel's end callback.
    CurrentGameLoop = start(GameLoop, 0, audibleVolume(), &Music::playGameLoop);
}

void Music::stopGameLoop() {
    if (GameLoopTimerObj)
        GameLoopTimerObj->stop();
    GameLoopTimerObj = nullptr;
    GameLoopTimer = 0;
    if (CurrentGameLoop)
        CurrentGameLoop->stop();
    CurrentGameLoop = nullptr;
}

void Music::pause() {
    ++PauseDepth;
    hold(CurrentMusic, PausePosition);
    hold(CurrentGameLoop, GameLoopPausePosition);
    if (GameLoopTimerObj)
        GameLoopTimerObj->stop();
}

void Music::unpause() {
    if (PauseDepth == 0)
        return;
    --PauseDepth;
    if (PauseDepth > 0)
        return;
    // Worked out before PausePosition is cleared below: a hand-over due at 58000 ms, with the
    // track paused at 20000 ms, leaves 38000 ms.
    const double timeToHandOver = GameLoopTimer - PausePosition;
    if (CurrentMusic) {
        CurrentMusic = start(*CurrentID, std::exchange(PausePosition, 0), preferredVolume(), &Music::onTrackEnd);
        if (!CurrentMusic)
            CurrentID.reset();
    }
    if (CurrentGameLoop) {
        stopGameLoop();
        const double position = std::exchange(GameLoopPausePosition, 0);
        CurrentGameLoop = start(GameLoop, position, preferredVolume(), &Music::playGameLoop);
    } else if (GameLoopTimerObj) {
        resumeHandOver(timeToHandOver);
    }
}

void Music::volumeChanged(double volume) {
    if (!Settings::Mute)
        applyVolume(volume);
}

void Music::mutingChanged(bool muted) {
    applyVolume(muted ? 0 : Settings::MusicVolume);
}

void Music::setBackground(bool inBackground) {
    if (std::exchange(InBackground, inBackground) != inBackground)
        applyVolume(audibleVolume());
}

Ref<Sound> Music::find(std::string_view id) {
    const auto entry = Sounds.find(id);
    return entry == Sounds.end() ? nullptr : entry->second;
}

Ref<SoundChannel> Music::start(std::string_view id, double position, double volume, Completion<> onEnd) {
    const Ref<Sound> sound = find(id);
    Ref<SoundChannel> channel = sound ? sound->play(position, 1, volume) : nullptr;
    if (channel)
        channel->onComplete = std::move(onEnd);
    return channel;
}

void Music::onTrackEnd() {
    // Copies, since stopping forgets the track and its completion.
    const auto id = std::string(*CurrentID);
    Completion<> onComplete = OnMusicComplete;
    // Forced, since the intro ends here too. Clearing CurrentID also lets play() below restart the
    // same track instead of returning early.
    stop(true);
    // A looping track starts over without running its completion; the world's music plays just
    // once, as the gameplay loop follows it.
    if (Looping && id != Game)
        play(id);
    else
        onComplete.finish();
}

void Music::armHandOver(double trackLength) {
    stopGameLoop();
    // A track of 90000 ms hands over at 88000 ms, and one shorter than the overlap gets a delay of
    // 0.
    GameLoopTimer = std::max(0.0, trackLength - HAND_OVER_OVERLAP_MS);
    GameLoopTimerObj = Timer::once(GameLoopTimer, &Music::playGameLoop);
}

void Music::resumeHandOver(double timeLeft) {
    // With no track left to overlap, the loop starts now instead of waiting out the timer.
    if (!CurrentMusic) {
        playGameLoop();
        return;
    }
    GameLoopTimerObj->setDelay(std::max(0.0, timeLeft));
    GameLoopTimerObj->reset();
    GameLoopTimerObj->start();
}

double Music::audibleVolume() {
    return InBackground ? 0 : preferredVolume();
}

void Music::applyVolume(double volume) {
    for (const Ref<SoundChannel>& channel : {CurrentMusic, CurrentGameLoop}) {
        if (channel)
            channel->setVolume(volume);
    }
}

} // namespace game_lib
