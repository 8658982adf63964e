// The merge game's debug log: the trace output, and a box on the screen once one has been asked for.
#pragma once

#include "game_lib/Prelude.h"

namespace runtime {
class DisplayObjectContainer;
class TextField;
} // namespace runtime

namespace minimerge {

class Debug {
public:
    using Words = std::vector<std::string>;

    static void initParent(DisplayObjectContainer& parent, double xpos = 0, double ypos = 0);
    static std::string colorStr(std::string_view value, std::string_view color);

    static void info(const Words& words) { write("info", "#00ff00", words); }
    static void log(const Words& words) { write("log", "#0000ff", words); }
    static void error(const Words& words) { write("error", "#ff0000", words); }
    static void warning(const Words& words) { write("warn", "#ffff00", words); }

private:
    static void write(std::string_view level, std::string_view color, const Words& words);

    static inline Weak<TextField> box;
    static inline std::string html;
};

} // namespace minimerge
