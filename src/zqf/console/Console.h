// The application log, and the door to the on-screen debug console that can show it.
#pragma once

#include "zqf/Prelude.h"

namespace runtime {
class Stage;
}

namespace zqf {

class ConsolePanel;

enum class LogLevel { Info, Warning, Error };

struct CommandDefinition {
    // One word for each argument: "[name]" is optional, and "..." allows any number more.
    std::string params;
    std::string help;
    Callback<const std::vector<std::string>&> handler;
    // The arguments that the command's button on the touch grid passes.
    std::string touchParams{};
};
using CommandDefinitions = std::map<std::string, CommandDefinition>;

class Console {
public:
    Console() = delete;

    static void info(std::string_view text) { log(LogLevel::Info, text, nullptr); }
    static void warning(std::string_view text) { log(LogLevel::Warning, text, nullptr); }
    static void error(std::string_view text) { log(LogLevel::Error, text, nullptr); }
    static void info(std::string_view text, const std::exception& cause) { log(LogLevel::Info, text, &cause); }
    static void warning(std::string_view text, const std::exception& cause) { log(LogLevel::Warning, text, &cause); }
    static void error(std::string_view text, const std::exception& cause) { log(LogLevel::Error, text, &cause); }
    // A depth of 0 shows the whole stack.
    static void stackTrace(unsigned depth = 0);

    // Creates the console, hidden, and hands it the lines logged so far. The rest do nothing without one.
    static void init(Stage& stage, const CommandDefinitions& commands = {});
    static void destroy();
    static void addCommands(const CommandDefinitions& commands);
    static void setTildeTrigger(bool on = true);
    static void toggle();
    static void show();
    static void hide();
    static void toggleConsole();

    static inline Ref<ConsolePanel> Singleton;
    static inline std::uint32_t InfoColor = 0x000000;
    static inline std::uint32_t WarningColor = 0x606000;
    static inline std::uint32_t ErrorColor = 0xFF0000;
    static inline std::uint32_t StackColor = 0x000000;
    static inline std::uint32_t InputColor = 0x0000FF;
    // While a console exists, gets each error's cause (or null) and the whole text of the log.
    static inline Callback<const std::exception*, const std::string&> ErrorHandler;
    // Sees every line, console or not. Tests watch the log through it.
    static inline Callback<LogLevel, const std::string&> Observer;

private:
    static void log(LogLevel level, std::string_view text, const std::exception* cause);
    static void replayBufferedItems();
};

} // namespace zqf
