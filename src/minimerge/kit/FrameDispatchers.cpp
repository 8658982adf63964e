/*
 * Serves enrolled callbacks from a private sprite's ENTER_FRAME event. Enrolling attaches the
 * frame listener and removing the last record detaches it; in between, onFrame passes records to
 * the subclass's serve, which calls at once or measures elapsed time.
 */
#include "minimerge/kit/FrameDispatchers.h"

#include "runtime/host/Clock.h"

namespace minimerge {

void FrameDispatcher::enrol(TimeModel record) {
    // A duplicate is dropped along with its new delay and repeat count, so changing them needs a
    // remove first.
    if (std::any_of(records.begin(), records.end(),
                    [&](const auto& known) { return known->callBack == record.callBack; }))
        return;
    records.push_back(std::make_shared<TimeModel>(std::move(record)));
    resume();
}

void FrameDispatcher::remove(const Callback<>& listener) {
    // The flag is needed beyond the erasure: serve may still hold the record, and the flag ends
    // its loop.
    for (const auto& record : records)
        record->isRemoved = listener == record->callBack;
    std::erase_if(records, [](const auto& record) { return record->isRemoved; });
    if (records.empty())
        pause();
}

void FrameDispatcher::pause() {
    frameSource->removeEventListener(Event::ENTER_FRAME, method(this, &FrameDispatcher::onFrame));
}

void FrameDispatcher::resume() {
    if (!records.empty())
        frameSource->addEventListener(Event::ENTER_FRAME, method(this, &FrameDispatcher::onFrame));
}

// By position, as the list stands: when a callback is taken out, the one that moves into its place waits a frame.
void FrameDispatcher::onFrame() {
    for (size_t position = 0; position < records.size(); ++position) {
        // The copied pointer keeps the record alive if its callback removes itself while being
        // served.
        const std::shared_ptr<TimeModel> record = records[position];
        if (!record->isRemoved)
            serve(*record);
    }
}

EnterFrameManager& EnterFrameManager::instance() {
    static const auto dispatcher = make<EnterFrameManager>();
    return *dispatcher;
}

TimerManager& TimerManager::instance() {
    static const auto dispatcher = make<TimerManager>();
    return *dispatcher;
}

void TimerManager::add(const Callback<>& callback, int delayMs, int repeatCount) {
    // A delay of at least 1 lets the loop in serve use up the gathered time and end.
    enrol({.callBack = callback,
           .delay = std::max(delayMs, 1),
           .repeatCount = repeatCount,
           .currentTime = Clock::milliseconds()});
}

void TimerManager::serve(TimeModel& record) {
    const std::int64_t now = Clock::milliseconds();
    record.offset += now - std::exchange(record.currentTime, now);
    // With a delay of 33 and 100 ms gathered, three calls are made and 1 ms is kept for the next
    // frame.
    while (record.offset >= record.delay && !record.isRemoved) {
        record.offset -= record.delay;
        record.callBack();
        if (++record.currentCount == record.repeatCount)
            remove(record.callBack);
    }
}

} // namespace minimerge
