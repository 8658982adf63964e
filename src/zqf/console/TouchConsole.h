// The debug console's commands as a grid of buttons over the application, for a device without keys.
#pragma once

#include "runtime/display/Sprite.h"
#include "zqf/console/Console.h"

namespace zqf {

class TouchCommand : public Sprite {
public:
    TouchCommand(const std::string& commandName, std::string params);

    // The line that a tap enters.
    std::string getCommand() const { return params.empty() ? name() : name() + " " + params; }

private:
    void onClick();

    std::string params;
};

class TouchConsole {
public:
    static constexpr int MAX_COLUMNS = 4;
    static constexpr int MAX_ROWS = 16;

    TouchConsole() = delete;

    static void open();
    static void close();
    static void toggle();
    static void addCommands(const CommandDefinitions& definitions);
};

} // namespace zqf
