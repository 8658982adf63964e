/*
 * Lets half a second pass before each sample, adds the GPU's two figures to the object counts, and
 * keeps the minimum by name.
 */
#include "rig/Census.h"

#include "runtime/gpu/GpuSlot.h"

namespace rig {

namespace {

constexpr double SAMPLE_INTERVAL = 0.5;

} // namespace

std::map<std::string, int> census(Device& device, int samples) {
    std::map<std::string, int> lowest;
    for (int sample = 0; sample < samples; ++sample) {
        device.wait(SAMPLE_INTERVAL);
        auto counts = Object::liveCounts();
        counts["textures"] = GpuSlot::liveTextures();
        counts["buffers"] = GpuSlot::liveBuffers();
        if (sample == 0)
            lowest = counts;
        // Names come from the first sample alone, and one missing from a later sample counts as 0
        // there.
        for (auto& [name, count] : lowest)
            count = std::min(count, counts[name]);
    }
    return lowest;
}

} // namespace rig
