// The countdown that runs while the map is held past one of its ends, and then changes the world.
#pragma once

#include "game_lib/Prelude.h"

namespace game_lib {

class ChangeWorldTimer : public Object {
public:
    ChangeWorldTimer(int worldDelta, double delaySeconds) : _delayTimeSec(delaySeconds), _worldDelta(worldDelta) {}

    bool enabled = true;

    void startTimer();
    bool isRunning() const { return _counter > 0; }
    void stopTimer();
    // Stops, and leaves the overlay as it is.
    void cleanup();

private:
    void showCountdown();
    void tick();

    double _delayTimeSec;
    int _worldDelta;
    int _counter = 0;
    bool overlayUp = false;
};

} // namespace game_lib
