/*
 * Runs one-off HTTP calls, each in a loader of its own that carries the callback, the context and
 * a timer. RestHelper::call starts the load and puts the loader in PendingCalls. The data, an
 * error or the time-out ends the call, and each of these goes through clear before the callback
 * gets its outcome.
 */
#include "zqf/net/RestHelper.h"

#include "runtime/core/Timer.h"
#include "zqf/console/Console.h"

#include <fmt/format.h>

namespace zqf {

TimeoutLoader::TimeoutLoader(RestCallback callback, Value context, double timeoutMs, RestFormat format)
    : onOutcome(std::move(callback)), Context(std::move(context)), format(format) {
    // Without a callback there is neither a timer nor a listener, so no handler runs and clear
    // never meets the null Timeout.
    if (!onOutcome)
        return;
    Timeout = Timer::once(timeoutMs, method(this, &TimeoutLoader::onTimeout));
    addEventListener(Event::COMPLETE, method(this, &TimeoutLoader::onComplete));
    addEventListener(ErrorEvent::IO_ERROR, method(this, &TimeoutLoader::onIOError));
    addEventListener(ErrorEvent::SECURITY_ERROR, method(this, &TimeoutLoader::onSecurityError));
}

void TimeoutLoader::start(const UrlRequest& request) {
    Request = request;
    load(Request);
}

void TimeoutLoader::onComplete() {
    // The body is taken before clear closes the loader.
    const Value body = format == RestFormat::Text ? Value(text()) : Value(data);
    clear();
    onOutcome.finish(body, Context, nullptr);
}

void TimeoutLoader::onIOError(const ErrorEvent& event) {
    fail(fmt::format("IOError waiting for {}: {}", withoutQuery(Request.url), withoutQuery(event.toString())), event);
}

void TimeoutLoader::onSecurityError(const ErrorEvent& event) {
    fail(fmt::format("Security error waiting for {}: {}", withoutQuery(Request.url), withoutQuery(event.toString())),
         event);
}

void TimeoutLoader::onTimeout() {
    // The failure is a plain Event of type TIMED_OUT and no ErrorEvent, so a callback can tell a
    // time-out by its type.
    fail("Timeout waiting for " + withoutQuery(Request.url), Event(TIMED_OUT));
}

void TimeoutLoader::fail(const std::string& warning, const Event& failure) {
    Console::warning(warning);
    clear();
    onOutcome.finish(nullptr, Context, &failure);
}

// Ends the call for good: with the timer stopped and the listeners gone, a second outcome cannot
// follow the first. Needs Timeout, so it is only for calls that have a callback.
void TimeoutLoader::clear() {
    close();
    Timeout->stop();
    removeAllEventListeners();
    RestHelper::clearLoader(this);
}

void RestHelper::get(const std::string& url, RestCallback callback, const Value& context, double timeoutMs,
                     RestFormat format) {
    UrlRequest request;
    request.url = url;
    call(request, std::move(callback), context, timeoutMs, format);
}

void RestHelper::post(const std::string& url, Bytes data, RestCallback callback, const Value& context, double timeoutMs,
                      RestFormat format) {
    call({url, "POST", std::move(data), {}, {}}, std::move(callback), context, timeoutMs, format);
}

void RestHelper::resultsToConsole(const Value& data) {
    Console::info("Rest call result: " + data.toString());
}

void RestHelper::call(const UrlRequest& request, RestCallback callback, const Value& context, double timeoutMs,
                      RestFormat format) {
    // Nothing would take a call without a callback off the table. Its loader lasts as long as its transfer.
    const bool awaited = bool(callback);
    const auto loader = make<TimeoutLoader>(std::move(callback), context, timeoutMs, format);
    loader->start(request);
    // The set's reference keeps the loader alive after this function returns, until clear takes it
    // out.
    if (awaited)
        PendingCalls.insert(loader);
}

} // namespace zqf
