// The loops in which a card moves while an armed powerup could act on it. Each puts its card back when it ends.
#pragma once

#include "game_lib/effects/EffectBase.h"
#include "quelmar/QuelImage.h"

namespace game_lib {

class GameCard;

// An element runs at most one effect of each class. The frame clock keeps a running effect alive.
class LoopingEffect : public EffectBase {
public:
    void onDone() override;
    void stop() override { TriggerStop = true; }

protected:
    LoopingEffect(QuelElement* element, double time, Completion<> onComplete);

    template <class Effect, class Element, class... Args>
    static Ref<Effect> start(Element* element, double time, Completion<> onComplete, Args... args) {
        if (!element) {
            onComplete();
            return nullptr;
        }
        endRunning(element, typeid(Effect));
        return make<Effect>(element, time, std::move(onComplete), args...);
    }

    virtual void advance(double dt) = 0;
    virtual void putBack() = 0;
    // Counts the rest down. True while it lasts, and when the effect has ended in it.
    bool rest(double dt);
    // Adds the step, and whatever the last rest overshot, to the running motion.
    void move(double dt);
    // True when the motion has lasted that long; the next rest is then shortened by the excess.
    bool motionIsOver(double length, double nextRest);

    double RunningTime = 0;
    double restLeft = 0;
    bool TriggerStop = false;

private:
    static void endRunning(const QuelElement* element, const std::type_info& kind);
    void onFrameUpdate(const UpdateEvent& event) override;

    static inline std::vector<Weak<LoopingEffect>> running;

    Completion<> OnComplete;
    double Time;
    double CurrTime = 0;
};

// Swings twice to one side, then twice to the other.
class Dance : public LoopingEffect {
public:
    static constexpr double TIME_BETWEEN_DANCE = 0.1;
    static constexpr double DANCE_TIME = 0.25;
    static constexpr int ROTATIONS_PER_DIRECTION = 2;

    static Ref<Dance> dance(QuelElement* element, int amplitude = 4, double time = INFINITE,
                            Completion<> callback = {});
    Dance(QuelElement* element, double time, Completion<> callback, int amplitude);

private:
    void advance(double dt) override;
    void putBack() override { Obj->setRotation(StartRotation); }

    int DanceRot;
    double StartRotation;
    bool RotatingLeft = true;
    int RotationsUntilDirChange = ROTATIONS_PER_DIRECTION;
};

// Beats like a heart.
class Pulse : public LoopingEffect {
public:
    static constexpr double DEFAULT_TIME_BETWEEN_PULSE = 0.3;
    static constexpr double TimePerPulse = 0.15;

    static Ref<Pulse> pulse(QuelElement* element, double scale = 1.2, double time = INFINITE,
                            double rest = DEFAULT_TIME_BETWEEN_PULSE, int pulsesPerBeat = 2,
                            Completion<> callback = {});
    Pulse(QuelElement* element, double time, Completion<> callback, double scale, double rest, int pulsesPerBeat);

private:
    void advance(double dt) override;
    void putBack() override { Obj->setScale(startScale.x, startScale.y); }

    double PulseScale;
    double MaxTimeBetweenPulse;
    int NumPulsePerBeat;
    Point startScale;
};

// Jumps about its place.
class Buzz : public LoopingEffect {
public:
    static constexpr double DEFAULT_TIME_BETWEEN_BUZZ = 0.3;

    static Ref<Buzz> buzz(QuelElement* element, int distance = 4, double time = INFINITE,
                          double maxWait = DEFAULT_TIME_BETWEEN_BUZZ, Completion<> callback = {});
    Buzz(QuelElement* element, double time, Completion<> callback, int distance, double maxWait);

    void stop() override { onDone(); }

private:
    void advance(double dt) override;
    void putBack() override { Obj->setPosition(home); }
    void drawWait();

    int BuzzDist;
    double MaxTimeBetweenBuzz;
    Point home;
};

// The rhythm of the two effects that turn a card away for a moment.
struct FlipTiming {
    static constexpr double TIME_BETWEEN_FLIP = 1.5;
    static constexpr double FLIP_TIME = 0.25;
    static constexpr double FLIP_BACK_PAUSE = 0.4;
    static constexpr double CYCLE = TIME_BETWEEN_FLIP + 2 * FLIP_TIME + FLIP_BACK_PAUSE;
};

// Flips to the suit that the flipside would give, and back.
class FlipSuitChange : public LoopingEffect, FlipTiming {
public:
    static Ref<FlipSuitChange> flipSuitChange(GameCard* card, double time = INFINITE, Completion<> callback = {});
    FlipSuitChange(GameCard* card, double time, Completion<> callback);

private:
    void advance(double dt) override;
    void putBack() override;
    bool showsStartSuit() const;
    void switchSuit();

    Ref<GameCard> card;
    double StartScaleX;
    int StartSuit;
    bool SuitSwitched = false;
};

// Folds aside like a page, to show what lies beneath.
class ZovaveziFlip : public LoopingEffect, FlipTiming {
public:
    static constexpr double MAX_GLOW_ALPHA = 0.6;
    static constexpr double GLOW_START_SCALE = 0.5;
    static constexpr double CARD_IMAGE_OFFSET_X = 5;

    static Ref<ZovaveziFlip> zovaveziFlip(GameCard* card, double time = INFINITE, Completion<> callback = {});
    ZovaveziFlip(GameCard* card, double time, Completion<> callback);

    // Whitens the card as the folded fraction passes a half.
    void setShadow(double folded);

private:
    void advance(double dt) override;
    void putBack() override;
    void addShadow();
    void beginMotion();
    void showFold(double progress);

    Ref<QuelImage> image;
    double StartScaleX;
    double StartX;
    double CardTextureX;
    // The next or the running motion unfolds the card.
    bool Resetting = false;
    Ref<QuelImage> CardShadow;
};

} // namespace game_lib
