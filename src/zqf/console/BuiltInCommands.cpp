/*
 * Builds the table of commands that Console::init adds to a new panel before the caller's own.
 * Each entry pairs a lowercase name with its argument pattern, help text and handler. The panel
 * checks the argument count against the pattern before it calls a handler. Several handlers use
 * Console::Singleton without a null check, so they need a live console, as they have when a typed
 * line or a tapped button runs them.
 */
#include "zqf/console/BuiltInCommands.h"

#include "runtime/host/System.h"
#include "zqf/Util.h"
#include "zqf/console/ConsolePanel.h"
#include "zqf/ui/SimpleLog.h"

namespace zqf {

namespace {

// The pattern "[commandname]" admits zero or one argument, so front() is the whole input whenever
// the list is not empty.
void help(const std::vector<std::string>& arguments) {
    if (arguments.empty())
        Console::Singleton->listCommands();
    else
        Console::Singleton->showCommandHelp(arguments.front());
}

void clearConsole() {
    Console::Singleton->log().clear();
}

void printCapabilities() {
    Console::info("System capabilities: " + System::capabilities());
}

void printMemoryUsage() {
    Console::info("Memory use in bytes: " + std::to_string(System::memoryInUse()));
}

void collectGarbage() {
    // No object may be deleted under a running call, so this waits for the end of the event.
    Util::defer([] {
        Object::collect();
        Console::info("Garbage collected");
    });
}

void copyLog() {
    System::setClipboard(Console::Singleton->log().getText());
}

void debugNextClick() {
    Console::Singleton->debugNextClick();
}

} // namespace

CommandDefinitions builtInCommands() {
    // Keys must be free of spaces, because the panel takes the first word of a line as the
    // command's name.
    return {
        {"help", {"[commandname]", "Lists commands, or describes the given command", &help}},
        {"clearconsole", {"", "Clears console text", &clearConsole}},
        {"systemcapabilities", {"", "Prints the runtime's system capabilities", &printCapabilities}},
        {"memoryusage", {"", "Prints the total memory in use by the runtime", &printMemoryUsage}},
        {"collectgarbage", {"", "Forces immediate garbage collection", &collectGarbage}},
        {"clip", {"", "Copies all text from console to clipboard", &copyLog}},
        {"clickdebug", {"", "Prints debug information for the next clicked object", &debugNextClick}},
        {"toggleconsole", {"", "Toggle the text console...uhh useful for touch", &Console::toggleConsole}},
    };
}

} // namespace zqf
