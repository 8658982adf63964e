// The only source of time.
#pragma once

#include <cstdint>

namespace runtime {

class Clock {
public:
    // Monotonic whole milliseconds since the program started.
    static std::int64_t milliseconds();
    // Whole milliseconds since 1970.
    static double wallTime();

    // From now on time moves only through advance(). For the headless host.
    static void freeze(double wallTimeMs);
    static void advance(double milliseconds);
    // Changes the date of a frozen clock, as a player can on a device.
    static void setWallTime(double wallTimeMs);
};

} // namespace runtime
