// Times every frame of a run from its construction on, the driver's work included; what the rig does between frames,
// finding what to tap or waiting for a server, is left out.
#pragma once

#include "rig/Game.h"
#include "runtime/gpu/GpuSlot.h"
#include "runtime/host/System.h"

#include <GLES3/gl3.h>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <string>

namespace game_lib {

using Stopwatch = std::chrono::steady_clock;

class FrameTimes {
public:
    FrameTimes(rig::Game& game, bool fillPixels) {
        GpuSlot::skipFilling = !fillPixels;
        game.frameBegins = [this] { start = Stopwatch::now(); };
        game.frameEnds = [this] {
            glFinish();
            times.push_back(std::chrono::duration<double, std::milli>(Stopwatch::now() - start).count());
        };
    }

    void report(benchmark::State& state, const std::string& prefix = "") {
        std::sort(times.begin(), times.end());
        const std::string tag = prefix.empty() ? "" : prefix + "_";
        state.counters[tag + "median_ms"] = times[times.size() / 2];
        state.counters[tag + "p99_ms"] = times[times.size() * 99 / 100];
        state.counters[tag + "worst_ms"] = times.back();
        state.counters["memory_MiB"] = static_cast<double>(System::memoryInUse() >> 20);
    }

private:
    std::vector<double> times;
    Stopwatch::time_point start;
};

} // namespace game_lib
