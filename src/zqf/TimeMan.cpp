/*
 * Drives two time bases, game and real, each with an event, a listener set and a call queue. A
 * frame update measures the time passed, runs the calls queued for this frame, then makes the real
 * pass and, unless paused, the game pass. The public methods mostly pick a time base by the
 * realtime flag and hand the work to it. Call init first, since updates do nothing and callAfter
 * refuses calls until then.
 */
#include "zqf/TimeMan.h"

#include "runtime/host/Clock.h"
#include "runtime/text/TextField.h"
#include "zqf/CallQueue.h"
#include "zqf/FrameListenerSet.h"
#include "zqf/console/Console.h"

#include <algorithm>

namespace zqf {

namespace {

struct TimeBase {
    explicit TimeBase(const char* eventType) : event(eventType, 0, 0) {}

    UpdateEvent event;
    FrameListenerSet listeners;
    CallQueue calls;
};

using CallList = std::vector<Completion<>>;

// All that init resets. The pause flag lies outside, so a pause outlasts a new init.
struct ClockState {
    TimeBase game{UpdateEvent::UPDATE};
    TimeBase real{UpdateEvent::REAL_UPDATE};
    Ref<EventDispatcher> dispatcher;
    CallList resumeCalls;
    CallList runningCalls;
    CallList thisFrame;
    CallList nextFrame;
    CallList afterNextFrame;
    bool runningQueuedCalls = false;
    std::int64_t lastFrameTime = 0;
};

ClockState state;
bool paused = false;
bool initialized = false;

TimeBase& timeBase(bool realtime) {
    return realtime ? state.real : state.game;
}

double measureFrame() {
    const std::int64_t now = Clock::milliseconds();
    const double seconds = static_cast<double>(now - std::exchange(state.lastFrameTime, now)) / 1000;
    // A frame of 20 ms gives 50. Two updates within one millisecond measure 0, which would
    // otherwise be a division by zero.
    TimeMan::RealFPS = seconds > 0 ? 1 / seconds : INFINITE;
    return seconds;
}

void countFrame(double seconds) {
    ++TimeMan::FrameCounter;
    TimeMan::TimeCounter += seconds;
    if (TimeMan::TimeCounter < 1)
        return;
    if (TimeMan::FPSDisplay)
        TimeMan::FPSDisplay->setText(std::to_string(TimeMan::FrameCounter));
    TimeMan::FrameCounter = 0;
    // The remainder is carried over: at 1.015 the count is shown and 0.015 goes towards the next
    // second.
    TimeMan::TimeCounter -= 1;
}

// Moves each list one frame nearer. A call added to afterNextFrame between updates shifts to
// nextFrame in the first update, to thisFrame in the second and runs in the third. runningCalls is
// empty on entry, so the swaps also leave afterNextFrame empty for new calls.
void runQueuedCalls() {
    state.runningCalls.swap(state.thisFrame);
    state.thisFrame.swap(state.nextFrame);
    state.nextFrame.swap(state.afterNextFrame);

    state.runningQueuedCalls = true;
    // Calls queued from here go to nextFrame, so this list does not grow while it is walked. A
    // failing call is reported and the rest still run.
    for (const Completion<>& call : state.runningCalls) {
        try {
            call();
        } catch (const std::exception& error) {
            Console::error("Error in next frame callback:", error);
        }
    }
    state.runningQueuedCalls = false;
    state.runningCalls.clear();
}

void runPass(TimeBase& base, double measured, double step) {
    base.event.UpdateIdealDelta = TimeMan::FrameTime;
    base.event.UpdateActualDelta = measured;
    // Event listeners come first, then frame listeners, then timed calls, so due calls see what
    // the listeners did in this frame.
    TimeMan::dispatcher().dispatchEvent(base.event);
    base.listeners.notify(base.event);
    base.calls.advance(step);
}

} // namespace

void TimeMan::init(double frameRate) {
    setFrameRate(toInt(frameRate));
    trace("TimeMan frameRate " + numberToString(frameRate));
    state = ClockState();
    // Without this the first frame would be measured from zero instead of from now.
    state.lastFrameTime = Clock::milliseconds();
    initialized = true;
}

bool TimeMan::isInitialized() {
    return initialized;
}

void TimeMan::setFrameRate(int rate) {
    IdealFPS = rate;
    // Also sets the speed of game time, which moves by this much each unpaused update: a rate of
    // 50 gives steps of 0.02 seconds.
    FrameTime = 1.0 / rate;
}

void TimeMan::frameUpdate() {
    if (!initialized)
        return;
    const double measured = measureFrame();
    countFrame(measured);
    runQueuedCalls();
    runPass(state.real, measured, measured);
    // Tested after the real pass, so a pause or unpause made there takes effect in this same
    // update.
    if (!paused)
        runPass(state.game, measured, FrameTime);
    // Lets go of listeners removed during the passes. The game set needs it here too, because no
    // game pass sweeps it during a pause.
    state.real.listeners.sweep();
    state.game.listeners.sweep();
}

double TimeMan::getCurrTime() {
    return state.game.calls.now();
}

void TimeMan::callAfter(const Callback<>& callback, double delay, int repeatCount, bool realtime) {
    // Comes before the checks, so a refused call, such as one with a negative delay, still cancels
    // the pending one. It also meets schedule's demand that the callback is not scheduled yet.
    cancelCall(callback, realtime);
    if (delay < 0)
        return trace("callAfter with negative delay " + numberToString(delay));
    if (!realtime && paused)
        trace("Warning: non-realtime callAfter() while Paused!");
    if (!initialized)
        return trace("TimeMan not initt'ed");
    timeBase(realtime).calls.schedule(callback, delay, repeatCount);
}

void TimeMan::cancelCall(const Callback<>& callback, bool realtime) {
    timeBase(realtime).calls.cancel(callback);
}

bool TimeMan::callIsScheduled(const Callback<>& callback, bool realtime) {
    return timeBase(realtime).calls.isScheduled(callback);
}

void TimeMan::callAfterNextFrame(const Callback<>& callback) {
    // A chain of queued calls advances every second frame.
    (state.runningQueuedCalls ? state.nextFrame : state.afterNextFrame).emplace_back(callback);
}

void TimeMan::callOnResume(const Callback<>& callback) {
    // A callback waits here once, however often it is registered.
    if (std::find(state.resumeCalls.begin(), state.resumeCalls.end(), callback) == state.resumeCalls.end())
        state.resumeCalls.emplace_back(callback);
}

void TimeMan::removeCallOnResume(const Callback<>& callback) {
    std::erase(state.resumeCalls, callback);
}

void TimeMan::frameListen(const FrameListener& listener, bool realtime) {
    timeBase(realtime).listeners.add(listener);
}

void TimeMan::stopFrameListen(const FrameListener& listener, bool realtime) {
    timeBase(realtime).listeners.remove(listener);
}

void TimeMan::pause() {
    paused = true;
}

void TimeMan::unpause() {
    paused = false;
    // Joining at nextFrame means one update moves the calls to thisFrame and the following one
    // runs them. They run once and must be registered again for the next pause.
    state.nextFrame.insert(state.nextFrame.end(), state.resumeCalls.begin(), state.resumeCalls.end());
    state.resumeCalls.clear();
}

bool TimeMan::isPaused() {
    return paused;
}

void TimeMan::clearAllCalls(bool realtime) {
    state.game.calls.clear();
    if (realtime)
        state.real.calls.clear();
    // Calls queued by frame stay, including resume calls that unpause has already moved there.
    state.resumeCalls.clear();
    // Sent last, so calls that its listeners schedule are not wiped by this clearing.
    dispatcher().dispatchEvent(CLEAR);
}

void TimeMan::clearAllListeners(bool realtime) {
    state.game.listeners.clear();
    if (realtime)
        state.real.listeners.clear();
    // The registrations go with the dispatcher, and the next use makes a new one.
    state.dispatcher = nullptr;
}

EventDispatcher& TimeMan::dispatcher() {
    if (!state.dispatcher)
        state.dispatcher = make<EventDispatcher>(EventDispatcher::Listeners::Pinned);
    return *state.dispatcher;
}

void TimeMan::addEventListener(std::string_view type, const Listener& listener, bool capture, int priority) {
    dispatcher().addEventListener(type, listener, capture, priority);
}

void TimeMan::removeEventListener(std::string_view type, const Listener& listener, bool capture) {
    dispatcher().removeEventListener(type, listener, capture);
}

bool TimeMan::hasEventListener(std::string_view type) {
    return dispatcher().hasEventListener(type);
}

bool TimeMan::willTrigger(std::string_view type) {
    return dispatcher().willTrigger(type);
}

} // namespace zqf
