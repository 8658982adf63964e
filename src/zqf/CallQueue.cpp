/*
 * Keeps timed calls in a list sorted by due time, with a map from callback key to the same shared
 * entry. As advance moves the time on, it takes due entries from the front, and run puts repeating
 * ones back through insert. A cancelled entry leaves the map at once but stays in the list,
 * emptied, until it reaches the front.
 */
#include "zqf/CallQueue.h"

#include "zqf/console/Console.h"

#include <algorithm>
#include <cmath>

namespace zqf {

void CallQueue::schedule(const Callback<>& callback, double delay, int repeatCount) {
    if (!callback || callback.targetIsGone())
        return;
    // A NaN due time compares false with any other, which would break the sorted order.
    if (std::isnan(delay))
        delay = 0;
    const auto entry = std::make_shared<TimedCallback>(TimedCallback{time + delay, callback, repeatCount, delay});
    byCallback[callback.key()] = entry;
    insert(entry);
}

void CallQueue::cancel(const Callback<>& callback) {
    if (!isScheduled(callback))
        return;
    byCallback.extract(callback.key()).mapped()->callback = nullptr;
}

bool CallQueue::isScheduled(const Callback<>& callback) const {
    return !callback.targetIsGone() && byCallback.contains(callback.key());
}

void CallQueue::clear() {
    // The call that is running now is out of the list, but must not come back either.
    for (auto& [key, entry] : byCallback)
        entry->callback = nullptr;
    byCallback.clear();
    byDueTime.clear();
}

void CallQueue::advance(double seconds) {
    time += seconds;
    while (!byDueTime.empty()) {
        const Entry entry = byDueTime.front();
        if (entry->callback && time < entry->nextCallAt)
            break;
        byDueTime.pop_front();
        if (entry->callback)
            run(entry);
    }
}

void CallQueue::insert(const Entry& entry) {
    // Searching from the back places the entry behind those due at the same time, so they run in
    // the order of insertion.
    const auto isNotLater = [&](const Entry& other) { return other->nextCallAt <= entry->nextCallAt; };
    byDueTime.insert(std::find_if(byDueTime.rbegin(), byDueTime.rend(), isNotLater).base(), entry);
}

void CallQueue::run(const Entry& entry) {
    // A copy, because the call may cancel or reschedule itself, which empties the entry's
    // callback.
    const Callback<> callback = entry->callback;
    try {
        callback();
    } catch (const std::exception& error) {
        Console::error("Exception in callback: ", error);
        entry->repeatCount = 1;
    }
    if (!entry->callback)
        return;
    if (entry->repeatCount == 1)
        return cancel(callback);

    if (entry->repeatCount > 0)
        --entry->repeatCount;
    // An endless call without a delay would never let the frame end, so it runs once a frame.
    const bool wouldSpin = entry->repeatCount <= 0 && entry->delay == 0;
    // Counting from the last due time avoids drift: with a delay of 0.5, advancing from 0 to 1.2
    // runs calls at 0.5 and 1.0 and leaves the next at 1.5.
    entry->nextCallAt = wouldSpin ? std::nextafter(time, INFINITE) : entry->nextCallAt + entry->delay;
    insert(entry);
}

} // namespace zqf
