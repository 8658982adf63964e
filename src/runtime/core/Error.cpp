/*
 * Records the call stack when an Error is made but looks up its names only when asked. It also
 * routes debug lines, missing content and uncaught errors to handlers that can be replaced at run
 * time. Where no handler is set, reports fall back to trace(), and trace() to stderr.
 */
#include "runtime/core/Error.h"

#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <fmt/format.h>

namespace runtime {

namespace {

constexpr int MAX_STACK_FRAMES = 14;

std::function<void(std::string_view)> traceSink;
std::function<void(std::string_view, std::string_view)> missingContentHook;
std::function<void(const std::exception&)> uncaughtErrorHook;
std::function<void(const std::exception&)> uncaughtErrorObserver;

} // namespace

Error::Error(const std::string& message, int id) : std::runtime_error(message), id_(id), frames(MAX_STACK_FRAMES) {
    // The vector starts with room for 14 addresses and is cut to the number that backtrace()
    // filled in.
    frames.resize(backtrace(frames.data(), MAX_STACK_FRAMES));
}

std::string Error::stackTrace() const {
    std::string text;
    for (void* frame : frames) {
        Dl_info info{};
        // Frames that resolve to no symbol are left out, so the trace can have gaps or be empty.
        if (!dladdr(frame, &info) || !info.dli_sname)
            continue;
        const std::string name = demangle(info.dli_sname);
        // Error's own constructor is on the recorded stack and would only be noise. Other names
        // lose their parameters: "runtime::Sound::play(double, int, double)" ends before the
        // bracket.
        if (!name.starts_with("runtime::Error::"))
            text += fmt::format("{}\tat {}", text.empty() ? "" : "\n", name.substr(0, name.find('(')));
    }
    return text;
}

void trace(std::string_view line) {
    if (traceSink)
        traceSink(line);
    else
        fmt::print(stderr, "{}\n", line);
}

void setTraceSink(std::function<void(std::string_view)> sink) {
    traceSink = std::move(sink);
}

void reportMissing(std::string_view kind, std::string_view name) {
    if (missingContentHook)
        missingContentHook(kind, name);
    else
        trace(fmt::format("missing {}: {}", kind, name));
}

void setMissingContentHook(std::function<void(std::string_view, std::string_view)> hook) {
    missingContentHook = std::move(hook);
}

void reportUncaught(const std::exception& error) {
    try {
        if (uncaughtErrorObserver)
            uncaughtErrorObserver(error);
        // Returning here skips the trace below, which serves when there is no hook or a handler
        // threw.
        if (uncaughtErrorHook)
            return uncaughtErrorHook(error);
    } catch (const std::exception& failure) {
        // The handler's failure is traced first, and the original error still follows, so neither
        // is lost.
        trace("the error handler failed: " + describe(failure));
    }
    trace("uncaught error: " + describe(error));
}

void setUncaughtErrorHook(std::function<void(const std::exception&)> hook) {
    uncaughtErrorHook = std::move(hook);
}

void setUncaughtErrorObserver(std::function<void(const std::exception&)> observer) {
    uncaughtErrorObserver = std::move(observer);
}

std::string describe(const std::exception& error) {
    const auto* own = dynamic_cast<const Error*>(&error);
    const std::string stack = own ? own->stackTrace() : "";
    return stack.empty() ? error.what() : fmt::format("{}\n{}", error.what(), stack);
}

std::string demangle(const char* symbol) {
    char* readable = abi::__cxa_demangle(symbol, nullptr, nullptr, nullptr);
    // Demangling gives null for a name that isn't a mangled C++ one, such as a C function's; the
    // symbol then stands as it is.
    std::string name = readable ? readable : symbol;
    // The buffer was allocated with malloc and belongs to the caller; freeing null does nothing.
    std::free(readable);
    return name;
}

} // namespace runtime
