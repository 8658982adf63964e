// Plays one track at a time, and the gameplay loop, which takes over as a world's own music ends.
#pragma once

#include "game_lib/Prelude.h"

#include <map>

namespace runtime {
class Sound;
class SoundChannel;
class Timer;
} // namespace runtime

namespace game_lib {

class Music {
public:
    static constexpr const char* GameLoop = "gameloop";
    static constexpr const char* Game = "game";
    static constexpr const char* Title = "title";
    static constexpr const char* Score = "scoringloop";
    static constexpr const char* Intro = "intro";
    static constexpr const char* Cave = "cave"; // has no track

    static void init();
    // Sets the track that the id "game" plays.
    static void setGameMusic(const Ref<Sound>& sound);

    // `onComplete` runs when a track that does not loop ends, or at once when the track does not start.
    static void play(std::string_view id, bool loop = true, Completion<> onComplete = {});
    // The intro stops only by force.
    static void stop(bool force = false);
    static void playGameLoop();
    static void stopGameLoop();

    static std::optional<std::string> getCurrentlyPlaying() { return CurrentID; }
    // Both stay true during a pause.
    static bool isPlaying() { return bool(CurrentMusic); }
    static bool isGameLoopPlaying() { return bool(CurrentGameLoop); }

    // Pauses nest.
    static void pause();
    static void unpause();

    static void volumeChanged(double volume);
    static void mutingChanged(bool muted);
    // In the background the music runs on, silently.
    static void setBackground(bool inBackground);

private:
    static Ref<Sound> find(std::string_view id);
    static Ref<SoundChannel> start(std::string_view id, double position, double volume, Completion<> onEnd);
    static void onTrackEnd();
    static void armHandOver(double trackLength);
    static void resumeHandOver(double timeLeft);
    static double audibleVolume();
    static void applyVolume(double volume);

    static inline std::map<std::string, Ref<Sound>, std::less<>> Sounds;

    static inline Ref<SoundChannel> CurrentMusic;
    static inline std::optional<std::string> CurrentID;
    static inline bool Looping = false;
    static inline Completion<> OnMusicComplete;
    static inline double PausePosition = 0;

    static inline Ref<SoundChannel> CurrentGameLoop;
    static inline Ref<Timer> GameLoopTimerObj;
    static inline double GameLoopTimer = 0; // how far into the world's music the gameplay loop enters
    static inline double GameLoopPausePosition = 0;

    static inline int PauseDepth = 0;
    static inline bool InBackground = false;
};

} // namespace game_lib
