#include "game_lib/map/NewMapManager.h"
#include "rig/Game.h"

#include <benchmark/benchmark.h>

namespace game_lib {
namespace {

constexpr int LEVELS_WON = 29;

void reachMap(rig::Game& game) {
    game.savePlayer(LEVELS_WON);
    game.bootIntoGame();
    game.wait(4);
    NewMapManager::closeLevelSummary();
    game.wait(1);
}

// One drawn frame of a moving map.
void ScrollMap(benchmark::State& state) {
    rig::Game game;
    reachMap(game);
    int frame = 0;
    for (auto _ : state) {
        NewMapManager::instance()->setMapScrollY(-(++frame * 7 % 600));
        game.picture();
    }
}
BENCHMARK(ScrollMap)->Unit(benchmark::kMillisecond)->Iterations(300);

// Building a world's map, and its first drawn frame.
void ChangeWorld(benchmark::State& state) {
    rig::Game game;
    reachMap(game);
    const auto map = NewMapManager::instance();
    for (auto _ : state) {
        map->addMapForWorld(map->currentWorldId() == 1 ? 2 : 1);
        game.picture();
    }
}
BENCHMARK(ChangeWorld)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
} // namespace game_lib
