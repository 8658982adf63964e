/*
 * Keeps a list of running timers and calls back those whose time has come. start() lists a timer
 * with its due time, fireDue() ticks the due ones, and stop() takes a timer off, which tick() also
 * does at the last count. The list holds references, so a timer nobody else holds lives until it
 * stops.
 */
#include "runtime/core/Timer.h"

#include "runtime/core/Error.h"
#include "runtime/host/Clock.h"

#include <algorithm>
#include <vector>

namespace runtime {

namespace {

std::vector<Ref<Timer>> runningTimers;

double now() {
    return static_cast<double>(Clock::milliseconds());
}

} // namespace

Timer::Timer(double delayMs, int repeatCount, Callback<> onTick)
    : repeatCount(repeatCount), onTick(std::move(onTick)), delay_(delayMs) {}

Ref<Timer> Timer::once(double delayMs, Callback<> onTick) {
    auto timer = make<Timer>(delayMs, 1, std::move(onTick));
    timer->start();
    return timer;
}

void Timer::start() {
    if (std::exchange(running_, true))
        return;
    dueAt = now() + delay_;
    pinnedTarget = onTick.target();
    runningTimers.emplace_back(this);
}

void Timer::stop() {
    running_ = false;
    pinnedTarget = nullptr;
    std::erase(runningTimers, this);
}

void Timer::reset() {
    stop();
    ticks = 0;
}

void Timer::setDelay(double delayMs) {
    delay_ = delayMs;
    dueAt = now() + delay_;
}

void Timer::fireDue() {
    const double time = now();
    const auto isDue = [time](const Ref<Timer>& timer) { return timer->running_ && !(timer->dueAt > time); };
    std::vector<Ref<Timer>> due;
    std::copy_if(runningTimers.begin(), runningTimers.end(), std::back_inserter(due), isDue);
    std::stable_sort(due.begin(), due.end(), [](auto& a, auto& b) { return a->dueAt < b->dueAt; });
    // Works on a copy, because a callback may start or stop timers and so change the list. The
    // second isDue check skips a timer that an earlier callback stopped or put off.
    for (const Ref<Timer>& timer : due)
        if (isDue(timer))
            guarded([&] { timer->tick(); });
}

// With a delay of 50 and a due time of 100, a tick at 120 sets 150 and one at 400 sets 450.
// Stopping comes before the callback, so the callback can start the timer again.
void Timer::tick() {
    // Keeps the rhythm across late frames, but a long stall is not made up for with a burst of ticks.
    dueAt = dueAt + delay_ > now() ? dueAt + delay_ : now() + delay_;
    if (++ticks >= repeatCount && repeatCount != FOREVER)
        stop();
    onTick();
}

} // namespace runtime
