// A switch for programs that run the game and never look at it, such as the level balancer.
#pragma once

namespace runtime {

struct Painting {
    // Display objects are still measured and given their bitmaps, but those stay blank.
    static inline bool skipped = false;
};

} // namespace runtime
