// A wall clock that is set from outside and then runs on the monotonic timer, so that changing the device's date
// does not move it. Times are milliseconds since 1970.
#pragma once

#include "zqf/Prelude.h"

namespace zqf {

class TimeSync : public Object {
public:
    enum State { TIME_OK, TIME_STALE, TIME_RESYNCING };

    // Without a time, it starts from the device's clock.
    explicit TimeSync(double time = NOT_A_NUMBER);

    State timeState() const { return state; }
    // NaN makes the clock stale. A stale clock runs on from its last sync.
    void syncTime(double time);
    void syncTimeWithSeconds(double seconds) { syncTime(seconds * 1000); }
    void syncTimeWithDate(Date date) { syncTime(date.time); }
    void invalidateTime();

    // Reading a stale clock asks ResyncTimeFunction for a renewal.
    double currentTime();
    double currentTimeSeconds() { return currentTime() * 0.001; }
    double currentRoundSeconds();
    Date getCurrentDate() { return {currentTime()}; }
    double getTimeUntil(double time, bool allowNegative = false);
    double getTimeUntilDate(Date date, bool allowNegative = false) { return getTimeUntil(date.time, allowNegative); }

    // One-shot triggers. A later sync does not move them. False when the time is not in the future.
    bool addSyncTimer(double time, const Callback<>& callback);
    bool addSyncTimerAt(Date date, const Callback<>& callback) { return addSyncTimer(date.time, callback); }
    bool addSyncTimerIn(int hours, int minutes, int seconds, const Callback<>& callback);
    int runningTimerCount() const { return static_cast<int>(triggers.size()); }
    // These three answer how many they removed.
    int removeTimersByCallback(const Callback<>& callback);
    int removeTimersAt(double time, double tolerance = 0);
    int clearTimerCallbacks();
    // Exercises the triggers and writes what happens to the debug output.
    void Test();

    // Answers whether it began a renewal, which must end in syncTime or invalidateTime. It must not read this clock.
    std::function<bool(TimeSync&)> ResyncTimeFunction;

private:
    class TriggerTimer;

    int removeTriggers(const std::function<bool(const TriggerTimer&)>& matches);

    double lastSyncTime = 0;
    std::int64_t lastTimerTime = 0;
    std::vector<Ref<TriggerTimer>> triggers;
    State state = TIME_OK;
};

} // namespace zqf
