// Plays the game's short sounds by key, and holds them while the game is in the background.
#pragma once

#include "game_lib/audio/PauseableSoundEffect.h"

#include <array>
#include <map>

namespace game_lib {

class SoundEffects {
public:
    using Effect = Ref<PauseableSoundEffect>;

    static constexpr const char* Deal = "deal";
    static constexpr const char* CardFlip5Cards = "cardTurn5Cards";
    static constexpr const char* ScreenCleared = "cleared";
    static constexpr const char* LevelScoreStar1 = "levelScoreStar1";
    static constexpr const char* LevelScoreStar2 = "levelScoreStar2";
    static constexpr const char* LevelScoreStar3 = "levelScoreStar3";
    static constexpr const char* Star1 = "star1";
    static constexpr const char* Star2 = "star2";
    static constexpr const char* Star3 = "star3";
    static constexpr const char* GreatShotFlourish_1to2 = "greatShotFlourish_1to2";
    static constexpr const char* GreatShotFlourish_3plus = "greatShotFlourish_3greater";
    static constexpr const char* GreatShotComboEnd = "greatShotComboEnd";

    // These have no sound: playing one only logs a warning.
    static constexpr const char* PlusTime = "plustime";
    static constexpr const char* WheelStop = "wheelstop";
    static constexpr const char* WheelSpin = "wheelspin";
    static constexpr const char* UndergroundTransition = "ugroundtr";
    static constexpr const char* AbovegroundTransition = "agroundtr";
    static constexpr const char* PowerupClick = "powerupclick";
    static constexpr const char* PowerupClickReverse = "powerupclickreverse";
    static constexpr const char* Star = "star";

    // The keys for the first, second and third star.
    static std::string levelScoreStarKey(int star);
    static std::string starKey(int star);

    static void init();

    // `volume` multiplies the player's effects volume; `startPosition` is in milliseconds. Empty when nothing plays.
    static Effect play(std::string_view key, double volume = 1, int extraLoops = 0, double startPosition = 0,
                       bool repeating = false);
    static void stop(PauseableSoundEffect* effect);
    static void stopSoundsOf(std::string_view key = {});
    static void stopAllSounds();
    static void fadeOut(SoundChannel* channel, double timeInSeconds = 0.5);
    static void unloadSound(std::string_view key);

    // Effects with less than `minRemaining` milliseconds to go are dropped instead of paused.
    static void pauseAllSounds(double minRemaining = 0);
    static void resumeAllSounds();

    // The super combo's rising note for the `combo`th card in a row, where the level has super combos.
    static Effect playCardHit(int combo);
    static Effect playRandomCardHit();
    static void playCardDrawSound();
    static void playRandomGrumbletoeFailSounds();
    // The note for a combo past its first fill, given the cards that fill each tier. Fills do not climb.
    static int ladderStep(int combo, int (*requirement)(int tier));

    static inline std::map<std::string, Ref<Sound>, std::less<>> Sounds;
    static inline std::array<Ref<Sound>, 15> Greatshots;
    static inline std::array<std::vector<Ref<Sound>>, 3> GreatshotBonusSounds;
    // What plays or waits paused, newest last.
    static inline std::vector<Effect> LiveEffects;

private:
    static bool isSwitchedOff();
    static bool isKnownKey(std::string_view key);
    static Effect playComboSound(int combo);
    static Effect playFillSound(int fills);
    static Effect playOnce(const Ref<Sound>& sound);
    static void keep(const Effect& effect);
    static void forget(PauseableSoundEffect* effect);
    static void onEffectComplete(Event& event);

    friend class PauseableSoundEffect;

    // Shared by every effect started at relative volume 1.
    static inline Ref<SoundTransform> _transform;
};

} // namespace game_lib
