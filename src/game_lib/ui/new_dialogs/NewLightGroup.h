// A group of marquee bulbs that blink together, on the real clock, and now and then throw sparks.
#pragma once

#include "game_lib/Prelude.h"

namespace quelmar {
class QuelElementContainer;
class QuelEmitter;
class QuelMovie;
class QuelMovieDef;
} // namespace quelmar

namespace game_lib {

// It hands out a container for each bulb, which its user places. A bulb's origin is its top left corner.
class NewLightGroup : public Object {
public:
    enum Style {
        BULB_ANIMATION_ALTERNATE,
        BULB_ANIMATION_SYNC,
        BULB_ANIMATION_SEQUENCE,
        BULB_ANIMATION_OFF,
        BULB_ANIMATION_ON,
        BULB_ANIMATION_FLASH_THEN_ALTERNATE,
        BULB_ANIMATION_FLASH_THEN_ON,
        BULB_ANIMATION_FLASH_THEN_OFF,
        BULB_ANIMATION_MARQUEE,
    };
    using Bulb = Ref<QuelElementContainer>;

    // Frames of the bulb movie.
    static constexpr int BULB_START = 1;
    static constexpr int BULB_ON = 8;
    static constexpr int BULB_OFF = 41;

    explicit NewLightGroup(int style = BULB_ANIMATION_ON) : animationStyle(style) {}

    static Ref<QuelMovie> createBulbMovie();
    // The middle of a bulb, once one has been made.
    static Point bulbMovieOffset() { return bulbOffset; }

    int animationStyle;
    double animationDelay = 0;
    // Seconds to a step of the sequence or the marquee.
    double sequenceSpeed = 1;

    Bulb addBulbMovie();
    // One step of the marquee; the bulbs may be those of any group.
    void addMarqueeSet(std::vector<Bulb> set);

    // Starts or restarts the style, after the delay.
    void startBulbAnimations();
    void alternateLights();
    void syncLights();
    void allLightsOn() { setLightsToFrame(BULB_ON); }
    void allLightsOff() { setLightsToFrame(BULB_OFF); }
    void setLightsToFrame(int frame);

    void startLightSequence() { advanceSequence(); }
    void stopLightSequence();
    void advanceSequence();
    void startMarqueeSequence() { advanceMarquee(); }
    void stopMarqueeSequence();
    void advanceMarquee();

    void quickFlashLights(int repeats = 3, Completion<> onComplete = {});
    // Steady blinking, on the game clock.
    void startFlashingLights(double onSeconds = 0.15, double offSeconds = 0.15);
    void stopFlashingLights();
    bool flashing() const { return flashing_; }

    void cleanup();

private:
    void startStyle();
    void spark();
    void flashOn();
    void flashOff();
    void afterRealTime(double seconds, Completion<> step);
    std::vector<Ref<QuelMovie>> moviesOfSet(int index) const;

    static inline Ref<QuelMovieDef> bulbMovie;
    static inline Point bulbOffset;
    static inline int bulbsInUse = 0;

    std::vector<Ref<QuelMovie>> bulbs;
    std::vector<std::vector<Bulb>> marqueeSets;
    Ref<QuelEmitter> emitter;
    int sequenceIndex = -1;
    double onInterval = 0;
    double offInterval = 0;
    bool flashing_ = false;
    bool cleanedUp = false;
};

} // namespace game_lib
