// Plain HTTP calls outside the game server's protocol. They run side by side, each with its own time-out.
#pragma once

#include "runtime/net/UrlLoader.h"
#include "zqf/Prelude.h"

#include <unordered_set>

namespace runtime {
class Timer;
}

namespace zqf {

// Called once with the data or null, the caller's context, and the failure or null.
using RestCallback = Completion<const Value&, const Value&, const Event*>;
enum class RestFormat { Text, Binary };

// Carries one call.
class TimeoutLoader : public UrlLoader {
public:
    // The type of the failure that a time-out reports.
    static constexpr const char* TIMED_OUT = "timer";

    TimeoutLoader(RestCallback callback, Value context, double timeoutMs, RestFormat format);
    void start(const UrlRequest& request);

private:
    void onComplete();
    void onIOError(const ErrorEvent& event);
    void onSecurityError(const ErrorEvent& event);
    void onTimeout();
    void fail(const std::string& warning, const Event& failure);
    void clear();

    UrlRequest Request;
    RestCallback onOutcome;
    Value Context;
    Ref<Timer> Timeout;
    RestFormat format;
};

class RestHelper {
public:
    static constexpr double DEFAULT_TIMEOUT_MS = 6000;

    RestHelper() = delete;

    static void get(const std::string& url, RestCallback callback = {}, const Value& context = nullptr,
                    double timeoutMs = DEFAULT_TIMEOUT_MS, RestFormat format = RestFormat::Text);
    static void post(const std::string& url, Bytes data, RestCallback callback = {}, const Value& context = nullptr,
                     double timeoutMs = DEFAULT_TIMEOUT_MS, RestFormat format = RestFormat::Text);
    static void clearLoader(TimeoutLoader* loader) { PendingCalls.erase(loader); }
    static void resultsToConsole(const Value& data);

private:
    static void call(const UrlRequest& request, RestCallback callback, const Value& context, double timeoutMs,
                     RestFormat format);

    static inline std::unordered_set<Ref<TimeoutLoader>> PendingCalls;
};

} // namespace zqf
