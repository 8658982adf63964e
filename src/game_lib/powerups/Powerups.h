// Counts the running bonus-card effects that hold the board, and keeps what has to wait for the last of them.
#pragma once

#include "game_lib/Prelude.h"

#include <deque>

namespace game_lib {

class Powerups : public Object {
public:
    int getPowerupCount() const { return _powerupCount; }
    void increment() { ++_powerupCount; }
    void decrement();

    // Runs it now, or when the count is back at 0.
    void setCallback(const Callback<>& callback);
    // Only the first occurrence.
    void removeCallback(const Callback<>& callback);
    void removeAllCallbacks() { _unpauseCallback.clear(); }

private:
    int _powerupCount = 0;
    std::deque<Completion<>> _unpauseCallback;
};

} // namespace game_lib
