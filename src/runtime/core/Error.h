// The program's error type, and the channels through which low layers report trouble.
#pragma once

#include <exception>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace runtime {

class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message, int id = 0);

    int id() const { return id_; }
    std::string message() const { return what(); }
    // The calls that led to the error, one a line; empty where the build has no symbols.
    std::string stackTrace() const;

private:
    int id_;
    std::vector<void*> frames;
};

// Writes a line to the debug output.
void trace(std::string_view line);
void setTraceSink(std::function<void(std::string_view)> sink);

// Says that a piece of content is absent, as in reportMissing("sound", "deal"). The game goes on; a test fails.
void reportMissing(std::string_view kind, std::string_view name);
void setMissingContentHook(std::function<void(std::string_view kind, std::string_view name)> hook);

void reportUncaught(const std::exception& error);
void setUncaughtErrorHook(std::function<void(const std::exception&)> hook);
// Hears of each uncaught error before the hook does, without taking its place.
void setUncaughtErrorObserver(std::function<void(const std::exception&)> observer);

// The net under every entry from the loop into the game.
template <class Action>
void guarded(Action&& action) {
    try {
        action();
    } catch (const std::exception& error) {
        reportUncaught(error);
    }
}

// The error's text, followed by its stack where it has one.
std::string describe(const std::exception& error);

std::string demangle(const char* symbol);

} // namespace runtime
