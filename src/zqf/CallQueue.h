// One time base of the frame clock, with the calls that wait on it.
#pragma once

#include "zqf/Prelude.h"

#include <deque>
#include <unordered_map>

namespace zqf {

class CallQueue {
public:
    double now() const { return time; }

    // The callback must not be scheduled already.
    void schedule(const Callback<>& callback, double delay, int repeatCount);
    void cancel(const Callback<>& callback);
    bool isScheduled(const Callback<>& callback) const;
    void clear();
    // Moves the time on and runs what is then due. The calls may change the queue in any way.
    void advance(double seconds);

private:
    struct TimedCallback {
        double nextCallAt;
        Completion<> callback; // empty once cancelled; the entry then waits to reach the front
        int repeatCount;
        double delay;
    };
    using Entry = std::shared_ptr<TimedCallback>;

    void insert(const Entry& entry);
    void run(const Entry& entry);

    double time = 0;
    std::deque<Entry> byDueTime;
    std::unordered_map<CallbackKey, Entry> byCallback;
};

} // namespace zqf
