/*
 * Computes the time as the last synced time plus what the monotonic clock has counted since. A
 * stale clock keeps answering this way, and reading it asks the hook for a renewal until one
 * begins. Triggers turn a target time into a delay once, when they are added, and then run on
 * their own timers. Each leaves the clock's list after firing, or earlier through removeTriggers,
 * which the removal methods share.
 */
#include "zqf/TimeSync.h"

#include "runtime/core/Timer.h"
#include "runtime/host/Clock.h"

#include <cmath>
#include <fmt/format.h>

namespace zqf {

class TimeSync::TriggerTimer : public Object {
public:
    TriggerTimer(TimeSync* clock, double triggerTime, double delay, const Callback<>& callback)
        : triggerTime(triggerTime), callback(callback), clock(clock),
          timer(Timer::once(delay, method(this, &TriggerTimer::fire))) {}

    void dispose() {
        timer->stop();
        callback = nullptr;
    }

    double triggerTime;
    Completion<> callback;

private:
    void fire() {
        // The trigger is still in the list while its callback runs, so runningTimerCount includes
        // it. The callback may also remove it, and then the removal below finds nothing.
        guarded([this] { callback.finish(); });
        if (clock)
            clock->removeTriggers([this](const TriggerTimer& trigger) { return &trigger == this; });
    }

    // Weak, because the clock owns its triggers and may be gone when one fires.
    Weak<TimeSync> clock;
    Ref<Timer> timer;
};

TimeSync::TimeSync(double time) {
    syncTime(std::isnan(time) ? Clock::wallTime() : time);
}

void TimeSync::syncTime(double time) {
    // The last pair of times is left alone, so the clock runs on from it.
    if (std::isnan(time)) {
        state = TIME_STALE;
        return;
    }
    // These two belong together: one is the time at the sync, the other the monotonic reading at
    // that moment.
    lastSyncTime = time;
    lastTimerTime = Clock::milliseconds();
    state = TIME_OK;
}

void TimeSync::invalidateTime() {
    state = TIME_STALE;
    if (!ResyncTimeFunction)
        trace("WARNING - Stale Time with no valid ResyncTimeFunction. Cannot resync");
}

double TimeSync::currentTime() {
    // The state is still stale during the hook, so a read of this clock from inside it would call
    // it again without end. Once TIME_RESYNCING is set, further reads do not ask. If the hook
    // answers false, the next read asks again.
    const bool renewalBegan = state == TIME_STALE && ResyncTimeFunction && ResyncTimeFunction(*this);
    // A hook that synced at once has left nothing to wait for.
    if (renewalBegan && state == TIME_STALE)
        state = TIME_RESYNCING;
    // Synced to 5000 at reading 200, the clock shows 6500 at reading 1700.
    return lastSyncTime + static_cast<double>(Clock::milliseconds() - lastTimerTime);
}

double TimeSync::currentRoundSeconds() {
    return std::floor(currentTimeSeconds());
}

double TimeSync::getTimeUntil(double time, bool allowNegative) {
    const double remaining = time - currentTime();
    return remaining < 0 && !allowNegative ? 0 : remaining;
}

bool TimeSync::addSyncTimer(double time, const Callback<>& callback) {
    const double delay = time - currentTime();
    // Written this way round so that a NaN delay is refused too. The callback is not called for a
    // refused time.
    if (!(delay > 0))
        return false;
    triggers.push_back(make<TriggerTimer>(this, time, delay, callback));
    return true;
}

bool TimeSync::addSyncTimerIn(int hours, int minutes, int seconds, const Callback<>& callback) {
    // The factors are doubles, which keeps large counts from overflowing int. One hour, 2 minutes
    // and 3 seconds add 3,723,000 ms.
    return addSyncTimer(currentTime() + seconds * 1000.0 + minutes * 60'000.0 + hours * 3'600'000.0, callback);
}

int TimeSync::removeTimersByCallback(const Callback<>& callback) {
    return removeTriggers([&](const TriggerTimer& trigger) { return trigger.callback == callback; });
}

int TimeSync::removeTimersAt(double time, double tolerance) {
    return removeTriggers(
        [&](const TriggerTimer& trigger) { return std::abs(trigger.triggerTime - time) <= tolerance; });
}

int TimeSync::clearTimerCallbacks() {
    return removeTriggers([](const TriggerTimer&) { return true; });
}

int TimeSync::removeTriggers(const std::function<bool(const TriggerTimer&)>& matches) {
    return static_cast<int>(std::erase_if(triggers, [&](const Ref<TriggerTimer>& trigger) {
        if (!matches(*trigger))
            return false;
        // Stops the timer and empties the callback, so the trigger cannot call it later even if
        // something else still holds the trigger.
        trigger->dispose();
        return true;
    }));
}

void TimeSync::Test() {
    const auto report = [this](std::string_view step) {
        trace(fmt::format("[TimeSync Test] {} at {}, timers: {}", step, currentTime(), runningTimerCount()));
    };
    const Callback<> expected = closure(this, [report] { report("Timer went off"); });
    const Callback<> unexpected = closure(this, [report] { report("A removed timer went off"); });
    const double now = currentTime();

    // These two should go off, after 2 and 3 seconds. The steps below add and remove others, so
    // each report should count two timers until then.
    addSyncTimer(now + 2000, expected);
    addSyncTimerIn(0, 0, 3, expected);
    report("Added two");

    addSyncTimer(now + 1000, unexpected);
    removeTimersByCallback(unexpected);
    report("Removed one by its callback");

    addSyncTimer(now + 4000, unexpected);
    removeTimersAt(now + 4000);
    report("Removed one by its time");

    // 4000 and 6000 lie exactly on the edges of 5000 ± 1000, which shows that the tolerance
    // includes its ends.
    for (const double delay : {4000, 5000, 6000})
        addSyncTimer(now + delay, unexpected);
    removeTimersAt(now + 5000, 1000);
    report("Removed three within a second of a time");
}

} // namespace zqf
