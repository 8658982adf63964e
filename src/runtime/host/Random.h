// The only source of unseeded randomness.
#pragma once

#include <cstdint>

namespace runtime {

class Random {
public:
    // Uniform in [0, 1).
    static double next();
    // Uniform in [0, 1), from a sequence of its own, for what only changes the look: particles draw from it, so
    // that how many flames a screen shows never changes which cards a deal brings.
    static double nextForLooks();
    // Makes both sequences repeatable. For the headless host.
    static void seed(std::uint64_t value);
};

} // namespace runtime
