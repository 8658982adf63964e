// Grows and brightens what the pointer rests on. The game is made for touch, and leaves it switched off.
#pragma once

#include "game_lib/Prelude.h"

namespace game_lib {

class HoverUtils {
public:
    // A clip takes part when it has an instance of this name.
    static constexpr const char* HoverTag = "HoverTag";
    // Counts only for what is wired afterwards.
    static inline bool Enabled = false;

    HoverUtils() = delete;

    static void enableHover(EventDispatcher* target, const Listener& over, const Listener& out);
    static void disableHover(EventDispatcher* target, const Listener& over, const Listener& out);
    static void enableHoverDefault(EventDispatcher* target);
    static void disableHoverDefault(EventDispatcher* target);
    static void defaultHoverOver(Event& event);
    static void defaultHoverOut(Event& event);
};

} // namespace game_lib
