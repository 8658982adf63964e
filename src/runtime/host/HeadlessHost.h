// A host with no window and no sound, whose time moves only when it is stepped.
#pragma once

#include "runtime/host/Host.h"

namespace runtime {

class Bitmap;

class HeadlessHost : public Host {
public:
    HeadlessHost(int width, int height, double wallTimeMs);

    // Moves the clock on by one frame's time and runs that frame; in the background, only timers and loads.
    void step();
    // What the latest frame drew.
    Ref<Bitmap> picture() const;
};

} // namespace runtime
