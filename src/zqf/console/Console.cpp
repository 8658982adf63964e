#include "zqf/console/Console.h"

#include "zqf/Util.h"

#include <deque>

namespace zqf {

namespace {

// A release never opens the console, so the lines that wait for it must not grow without bound.
constexpr size_t MAX_BUFFERED_ITEMS = 5000;

struct LogItem {
    LogLevel type;
    std::string text;
};

// Gone for good once a console has taken it over.
std::optional<std::deque<LogItem>> bufferedLogItems{std::in_place};

std::string formLine(std::string_view text, const std::exception* cause) {
    std::string line(text);
    if (!cause)
        return line;
    const std::string description = describe(*cause);
    const bool hasStack = description != cause->what();
    return line + (hasStack ? "\n" : "\nCaused by: ") + description;
}

void buffer(LogLevel level, const std::string& line) {
    if (!bufferedLogItems)
        return;
    if (bufferedLogItems->size() == MAX_BUFFERED_ITEMS)
        bufferedLogItems->pop_front();
    bufferedLogItems->push_back({level, line});
}

} // namespace

void Console::log(LogLevel level, std::string_view text, const std::exception* cause) {
    const std::string line = formLine(text, cause);
    trace(line);
    Observer(level, line);
    buffer(level, line);
}

void Console::stackTrace(unsigned depth) {
    std::vector<std::string> frames = Util::getStackTrace(static_cast<int>(depth));
    if (!frames.empty())
        frames.erase(frames.begin());
    const std::string text = join(frames, "\n");
    trace(text);
}

} // namespace zqf
