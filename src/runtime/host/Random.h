// The only source of unseeded randomness.
#pragma once

#include <cstdint>

namespace runtime {

class Random {
public:
    // Uniform in [0, 1).
    static double next();
    // Makes the sequence repeatable. For the headless host.
    static void seed(std::uint64_t value);
};

} // namespace runtime
