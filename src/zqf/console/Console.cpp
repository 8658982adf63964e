/*
 * Turns each log call into one line of text, passes it to trace and Observer, and then adds it to
 * the panel's log. Until the first console exists, lines go to a bounded buffer instead, which
 * init replays into the new panel and then discards for good. Lines logged after a later destroy
 * are therefore not kept for the next console. The remaining functions forward to the panel and do
 * nothing when there is none.
 */
#include "zqf/console/Console.h"

#include "runtime/display/Stage.h"
#include "zqf/Util.h"
#include "zqf/console/BuiltInCommands.h"
#include "zqf/console/ConsolePanel.h"
#include "zqf/console/TouchConsole.h"
#include "zqf/ui/SimpleLog.h"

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
    // A description equal to what() is just the message and gets a label: "Load failed" with the
    // cause "no file" gives "Load failed", then "Caused by: no file" on the next line. A longer
    // description is appended as it is.
    const bool hasStack = description != cause->what();
    return line + (hasStack ? "\n" : "\nCaused by: ") + description;
}

void buffer(LogLevel level, const std::string& line) {
    if (!bufferedLogItems)
        return;
    // Drops the oldest line first, so a full buffer keeps the latest 5000.
    if (bufferedLogItems->size() == MAX_BUFFERED_ITEMS)
        bufferedLogItems->pop_front();
    bufferedLogItems->push_back({level, line});
}

// Buffered items keep their level rather than a colour, so a replayed line takes the colours in
// force at the replay.
std::uint32_t colorOf(LogLevel level) {
    if (level == LogLevel::Info)
        return Console::InfoColor;
    return level == LogLevel::Warning ? Console::WarningColor : Console::ErrorColor;
}

} // namespace

void Console::log(LogLevel level, std::string_view text, const std::exception* cause) {
    const std::string line = formLine(text, cause);
    trace(line);
    Observer(level, line);
    if (!Singleton)
        return buffer(level, line);
    Singleton->log().addItem(line, colorOf(level));
    // Runs after addItem, so the text handed over already ends with this error.
    if (level == LogLevel::Error && ErrorHandler)
        ErrorHandler(cause, Singleton->log().getText());
}

void Console::stackTrace(unsigned depth) {
    std::vector<std::string> frames = Util::getStackTrace(static_cast<int>(depth));
    if (!frames.empty())
        frames.erase(frames.begin());
    const std::string text = join(frames, "\n");
    trace(text);
    if (Singleton)
        Singleton->log().addItem(text, StackColor);
}

void Console::init(Stage& stage, const CommandDefinitions& commands) {
    // The old panel must leave the stage and drop its key listener before another takes its place.
    destroy();
    Singleton = make<ConsolePanel>(stage);
    setUncaughtErrorObserver([](const std::exception& uncaught) { error("Uncaught error: ", uncaught); });
    // Built-in commands go first, so that a caller's command of the same name replaces the
    // built-in one in the panel.
    addCommands(builtInCommands());
    addCommands(commands);
    replayBufferedItems();
}

void Console::replayBufferedItems() {
    if (!bufferedLogItems)
        return;
    // Writes straight to the panel's log, as going through log() would trace and observe each line
    // a second time.
    for (const LogItem& item : *bufferedLogItems)
        Singleton->log().addItem(item.text, colorOf(item.type));
    bufferedLogItems.reset();
}

void Console::destroy() {
    // Clears Singleton before detaching, while the local reference keeps the panel alive until
    // detach returns.
    if (const auto panel = std::exchange(Singleton, nullptr))
        panel->detach();
}

void Console::addCommands(const CommandDefinitions& commands) {
    if (!Singleton)
        return;
    TouchConsole::addCommands(commands);
    Singleton->addCommands(commands);
}

void Console::setTildeTrigger(bool on) {
    if (Singleton)
        Singleton->setTildeTrigger(on);
}

void Console::toggle() {
    if (Singleton)
        Singleton->toggle();
}

void Console::show() {
    if (Singleton)
        Singleton->show();
}

void Console::hide() {
    if (Singleton)
        Singleton->hide();
}

void Console::toggleConsole() {
    toggle();
    info("Use a two finger swipe (in any direction) to close the console.");
}

} // namespace zqf
