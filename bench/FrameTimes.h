// Times every frame of a run from its construction on, the driver's work included; what the rig does between frames,
// finding what to tap or waiting for a server, is left out. Beside the wall-clock times it reports the processor time
// of the whole process per frame, the software rasteriser's threads included, which a busy machine inflates far less.
#pragma once

#include "rig/Game.h"
#include "runtime/gpu/GpuSlot.h"
#include "runtime/host/System.h"

#include <GLES3/gl3.h>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <string>

namespace game_lib {

using Stopwatch = std::chrono::steady_clock;

class FrameTimes {
public:
    FrameTimes(rig::Game& game, bool fillPixels) {
        GpuSlot::skipFilling = !fillPixels;
        // The rig's frames before this one were not waited for, and the driver may still be drawing up to two of
        // them; in a window each frame's swap waits for its drawing.
        glFinish();
        game.frameBegins = [this] {
            start = Stopwatch::now();
            startCpu = processorMs();
        };
        game.frameEnds = [this] {
            glFinish();
            times.push_back(std::chrono::duration<double, std::milli>(Stopwatch::now() - start).count());
            cpuTimes.push_back(processorMs() - startCpu);
            cpuMs += cpuTimes.back();
        };
    }

    size_t frameCount() const { return times.size(); }
    // The slowest frame from the one counted `from` on.
    double slowestSince(size_t from) const {
        return from < times.size() ? *std::max_element(times.begin() + static_cast<std::ptrdiff_t>(from), times.end())
                                   : 0;
    }

    // The frames timed so far are an opening, whose slowest frame is reported on its own.
    void markOpening() { openingFrames = times.size(); }

    void report(benchmark::State& state, const std::string& prefix = "") {
        const std::string tag = prefix.empty() ? "" : prefix + "_";
        if (openingFrames > 0) {
            const auto opening = static_cast<std::ptrdiff_t>(openingFrames);
            state.counters[tag + "opening_ms"] = *std::max_element(times.begin(), times.begin() + opening);
            state.counters[tag + "opening_cpu_ms"] = *std::max_element(cpuTimes.begin(), cpuTimes.begin() + opening);
            // The frames of play alone, once the opening shows whole.
            std::vector<double> play(times.begin() + opening, times.end());
            std::sort(play.begin(), play.end());
            if (!play.empty())
                state.counters[tag + "play_p99_ms"] = play[play.size() * 99 / 100];
        }
        std::sort(times.begin(), times.end());
        state.counters[tag + "median_ms"] = times[times.size() / 2];
        state.counters[tag + "p99_ms"] = times[times.size() * 99 / 100];
        state.counters[tag + "worst_ms"] = times.back();
        state.counters[tag + "cpu_ms_per_frame"] = cpuMs / static_cast<double>(times.size());
        state.counters["memory_MiB"] = static_cast<double>(System::memoryInUse() >> 20);
    }

private:
    static double processorMs() {
        timespec now{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) * 1000 + static_cast<double>(now.tv_nsec) / 1e6;
    }

    std::vector<double> times;
    std::vector<double> cpuTimes;
    Stopwatch::time_point start;
    size_t openingFrames = 0;
    double startCpu = 0;
    double cpuMs = 0;
};

} // namespace game_lib
