// The minigames' tweens. They run in real time on the display's frames, so that neither the game's pause nor the
// clean-up of a board touches them. A running tween keeps its target alive, and ends exactly on its values.
#pragma once

#include "game_lib/Prelude.h"

namespace shell {

class Tween {
public:
    using Curve = double (*)(double);
    using Goals = std::initializer_list<std::pair<std::string_view, double>>;

    static double linear(double t) { return t; }
    static double easeOut(double t) { return t * (2 - t); }
    static double easeOutBack(double t);

    struct Options {
        double seconds = 1;
        double delay = 0;
        Curve curve = easeOut;
        Callback<> onUpdate;
        Completion<> onComplete;
    };

    // Cancels the target's tweens that drive one of the same properties.
    static void to(Tweenable* target, Goals goals, Options options);
    static void cancel(const Tweenable* target);
    static bool isRunning(const Tweenable* target);
};

} // namespace shell
