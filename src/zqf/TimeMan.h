// The frame clock: the one scheduler of timed calls and per-frame work.
//
// Game time moves by a fixed step each frame and stands still while paused; real time is measured and never stops.
// Whatever is registered here keeps its target alive until it has run or been cancelled. Times are in seconds.
#pragma once

#include "zqf/UpdateEvent.h"

namespace runtime {
class TextField;
}

namespace zqf {

class TimeMan {
public:
    // Sent at the end of clearAllCalls, so that holders of dropped calls can tidy up.
    static constexpr const char* CLEAR = "clear";
    // As a repeat count: until cancelled.
    static constexpr int FOREVER = 0;

    TimeMan() = delete;

    static void init(double frameRate);
    static bool isInitialized();
    static void setFrameRate(int rate);
    static void frameUpdate();
    static double getCurrTime();

    // Replaces the callback's pending call on that clock. Cancel with the `realtime` that it was scheduled with.
    static void callAfter(const Callback<>& callback, double delay, int repeatCount = 1, bool realtime = false);
    static void cancelCall(const Callback<>& callback, bool realtime = false);
    static bool callIsScheduled(const Callback<>& callback, bool realtime = false);
    // Runs in the third frame update from now, paused or not.
    static void callAfterNextFrame(const Callback<>& callback);
    // Runs in the second frame update after the next unpause.
    static void callOnResume(const Callback<>& callback);
    static void removeCallOnResume(const Callback<>& callback);

    static void frameListen(const FrameListener& listener, bool realtime = false);
    static void stopFrameListen(const FrameListener& listener, bool realtime = false);

    static void pause();
    static void unpause();
    static bool isPaused();

    // Game-time work always goes; real-time work only with `realtime`.
    static void clearAllCalls(bool realtime = true);
    // Also drops every event registration, whatever `realtime` says.
    static void clearAllListeners(bool realtime = true);

    // Sends UpdateEvent::UPDATE, UpdateEvent::REAL_UPDATE and CLEAR.
    static EventDispatcher& dispatcher();
    static void addEventListener(std::string_view type, const Listener& listener, bool capture = false,
                                 int priority = 0);
    static void removeEventListener(std::string_view type, const Listener& listener, bool capture = false);
    static bool hasEventListener(std::string_view type);
    static bool willTrigger(std::string_view type);

    static inline double FrameTime = 0;
    static inline int IdealFPS = 0;
    static inline double RealFPS = 0;
    static inline int FrameCounter = 0;
    static inline double TimeCounter = 0;
    static inline Weak<TextField> FPSDisplay;
    // Gets the stack text of a frame listener's failure. The application root installs it.
    static inline Callback<const std::string&> onCaughtError;
};

} // namespace zqf
