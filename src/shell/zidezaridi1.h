// The bet wheel: a swipe across it stakes the hub's bet, and the paddle that stops under the pointer pays.
#pragma once

#include "shell/HubTab.h"

namespace runtime {
class Shape;
}

namespace shell {

class zidezaridi;

class zidezaridi1 : public HubTab {
public:
    zidezaridi1();

    // "add" makes the wheel take strokes; anything else stops it.
    void listeners(std::string_view action);
    // A spin under way runs to its end at once, and is paid.
    void leave() override;

    // From 1 to 10; 0 until a paddle has been under the pointer.
    int lastPaddle = 0;
    // The multiplier of the last result; 0 while a spin runs.
    int bet_p = 0;

private:
    Ref<zidezaridi> hub() const;
    void beginStroke();
    void followPointer();
    void endStroke();
    void turn();
    void settle();

    double speed = 0; // degrees a frame
    Ref<Shape> line;
};

} // namespace shell
