// The level clock.
#pragma once

#include "game_lib/Prelude.h"

namespace game_lib {

class GameBoard;
class HUDContainer;

class TimerDisplay : public Object {
public:
    bool Untimed = false;                                 // PENDING
    static inline int GAME_TIME = 60;                     // PENDING
    TimerDisplay(const Ref<HUDContainer>&, GameBoard*) {} // PENDING
    void reset() {}                                       // PENDING
    void start() {}                                       // PENDING
    void stop() {}                                        // PENDING
    void pause() {}                                       // PENDING
    void unpause() {}                                     // PENDING
    void addTime(int) {}                                  // PENDING
    void setBetweenRounds(bool) {}                        // PENDING
    int getSecondsRemaining() const { return GAME_TIME; } // PENDING
};

} // namespace game_lib
