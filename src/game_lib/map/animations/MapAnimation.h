// The base of one ambient animation on the map, which a group starts, pauses and stops.
#pragma once

#include "game_lib/Prelude.h"
#include "game_lib/animations/Animation.h"
#include "quelmar/QuelElementContainer.h"

namespace game_lib {

class MapAnimation : public QuelElementContainer {
public:
    // Makes every spawner bring on all that it has, at a fixed pace.
    static inline bool GlobalDebug = false;

    // Both ends are included.
    static int RollDie(int max) { return RollDieMinMax(0, max); }
    static int RollDieMinMax(int min, int max);

    virtual void start() { playing = true; }
    virtual void pause() { playing = false; }
    virtual void stop() { playing = false; }
    void clear();
    // For an animation that ends by itself.
    void complete();
    void setOnComplete(const Callback<>& callback) { onComplete = callback; }
    // Safe to repeat.
    virtual void cleanup();

protected:
    void addAnimation(const Ref<Animation>& animation, bool asChild = true);
    // Does not clean it up.
    void removeAnimation(const Ref<Animation>& animation);

    bool playing = false;

private:
    Callback<> onComplete;
    std::vector<Ref<Animation>> animations;
};

// A labelled clip that plays and pauses at random, for a map type without animations of its own.
class TestMapAnimation : public MapAnimation {
public:
    explicit TestMapAnimation(std::string_view label);

    void start() override;
    void pause() override;
    void stop() override;

private:
    void startTest();
    void pauseTest();
    void schedulePlay();
    void schedulePause();

    Ref<Animation> clip;
};

} // namespace game_lib
