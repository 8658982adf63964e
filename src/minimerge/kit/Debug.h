// The merge game's debug log: the trace output, a box on the screen once one has been asked for, and the console of
// the page that hosts the player.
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

    static void info(const Words& words) { write(INFO, words); }
    static void log(const Words& words) { write(LOG, words); }
    static void error(const Words& words) { write(ERROR, words); }
    static void warning(const Words& words) { write(WARN, words); }

    static void debugToBrowser(const Words& words) { toBrowser(LOG, words); }
    static void infoToBrowser(const Words& words) { toBrowser(INFO, words); }
    static void warnToBrowser(const Words& words) { toBrowser(WARN, words); }
    static void errorToBrowser(const Words& words) { toBrowser(ERROR, words); }

    // A stand-alone player has no page around it.
    static inline std::string playerType = "Desktop";
    // The page's console. The desktop's page is the game's own log.
    static std::function<void(std::string_view method, std::string_view line)> console;

private:
    struct Level {
        std::string_view word;
        std::string_view color;
        std::string_view prefix;
        std::string_view consoleMethod;
    };
    static constexpr Level INFO{"info", "#00ff00", "[info] ", "console.info"};
    static constexpr Level LOG{"log", "#0000ff", "[log] ", "console.debug"};
    static constexpr Level ERROR{"error", "#ff0000", "[error] ", "console.error"};
    static constexpr Level WARN{"warn", "#ffff00", "[warn] ", "console.warn"};

    static void write(const Level& level, const Words& words);
    static void toBrowser(const Level& level, const Words& words);
    static std::string_view prefixOf(std::string_view consoleMethod);

    static inline Weak<TextField> box;
    static inline std::string html;
};

} // namespace minimerge
