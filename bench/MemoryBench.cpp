// The most memory the whole game takes at 1024 x 768, drawn in full: from the start-up chain through the map and the
// level dialog into a level, played to its end. Needs a process of its own, since the peak is the process's.
#include "game_lib/map/NewMapManager.h"
#include "rig/Bot.h"
#include "rig/Game.h"
#include "runtime/gpu/GpuSlot.h"

#include <benchmark/benchmark.h>
#include <fstream>
#include <string>

namespace game_lib {
namespace {

constexpr int LEVELS_WON = 23;

// The peak of resident memory, in MiB.
double peakMemory() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:"))
            return std::stod(line.substr(line.find_first_of("0123456789"))) / 1024;
    return 0;
}

// The peak so far after each stage, so that the one that raises it shows.
void PeakMemory(benchmark::State& state) {
    rig::Game game;
    GpuSlot::skipFilling = false;
    game.savePlayer(LEVELS_WON);
    for (auto _ : state) {
        game.load();
        state.counters["0_started_MiB"] = peakMemory();
        game.bootIntoGame();
        game.wait(4);
        state.counters["1_map_MiB"] = peakMemory();
        NewMapManager::closeLevelSummary();
        game.drag(game.design(600, 150), game.design(600, 650), 0.5);
        game.wait(2);
        state.counters["2_scrolled_MiB"] = peakMemory();
        NewMapManager::showLevelSummary();
        game.wait(2);
        state.counters["3_level_dialog_MiB"] = peakMemory();
        game.playFromLevelDialog();
        state.counters["4_dealt_MiB"] = peakMemory();
        rig::Bot(game).playLevel(120);
        game.wait(6);
    }
    state.counters["5_played_MiB"] = peakMemory();
}
BENCHMARK(PeakMemory)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
} // namespace game_lib
