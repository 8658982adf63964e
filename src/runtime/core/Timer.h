// Real-time timers. They fire between frames and know nothing of the game's frame clock or its pause.
#pragma once

#include "runtime/core/Callback.h"

namespace runtime {

// A running timer keeps itself and its callback's target alive.
class Timer : public Object {
public:
    static constexpr int FOREVER = 0;

    // The timer stops by itself after `repeatCount` ticks.
    Timer(double delayMs, int repeatCount, Callback<> onTick);

    // Makes and starts a one-shot timer. A delay of 0 fires once the current event is over.
    static Ref<Timer> once(double delayMs, Callback<> onTick);

    void start();
    // Keeps the tick count; the next start waits a whole delay again.
    void stop();
    // Stops, and counts from 0 again.
    void reset();

    bool running() const { return running_; }
    int currentCount() const { return ticks; }
    double delay() const { return delay_; }
    // A running timer waits the new delay from now.
    void setDelay(double delayMs);

    // Fires the timers that are due, earliest first. The host calls it between frames.
    static void fireDue();

    int repeatCount;
    Callback<> onTick;

private:
    void tick();

    double delay_;
    double dueAt = 0;
    int ticks = 0;
    bool running_ = false;
    Ref<Object> pinnedTarget;
};

} // namespace runtime
