// The way from a level's result back to the map: the pin gets its stars, and the avatar moves on.
#pragma once

#include "game_lib/Prelude.h"

namespace game_lib {

// It lives for as long as one of its steps is pending.
class ReturnToMap : public Object {
public:
    // A failed level has no stars.
    ReturnToMap(int levelId, bool advance, int numStarsEarned)
        : levelId(levelId), advance(advance), numStarsEarned(numStarsEarned) {}

    void gotoMap();

private:
    void playStarAnimations();
    void onStarAnimationsDone();
    void goToMapContinuation();
    bool unlockedNextWorld() const;
    void reportLevelFinished();

    int levelId;
    bool advance;
    int numStarsEarned;
};

} // namespace game_lib
