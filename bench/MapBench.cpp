// The world map on the real root, drawn in full at 1024 x 768. Each needs a process of its own: run one at a time.
#include "FrameTimes.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/levelFlow/NewLevelInNOutDialog.h"
#include "game_lib/map/NewMapManager.h"
#include "rig/Bot.h"
#include "rig/Game.h"

#include <algorithm>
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

// A finger drags the map down and up its whole length, and lets it coast.
void ScrollMap(benchmark::State& state) {
    rig::Game game;
    reachMap(game);
    FrameTimes frames(game, true);
    for (auto _ : state) {
        game.drag(game.design(600, 150), game.design(600, 650), 0.5);
        game.wait(1);
        game.drag(game.design(600, 650), game.design(600, 150), 0.5);
        game.wait(1);
    }
    frames.report(state);
}
BENCHMARK(ScrollMap)->Unit(benchmark::kMillisecond)->Iterations(10);

// From the map into a level by PLAY, and back by giving the level up; the worst frame is what counts.
void LevelStartAndReturn(benchmark::State& state) {
    rig::Game game;
    reachMap(game);
    FrameTimes frames(game, true);
    double resultOpening = 0;
    for (auto _ : state) {
        NewMapManager::showLevelSummary();
        std::ignore = game.waitUntil([] { return NewLevelInNOutDialog::instance(); });
        game.wait(2);
        game.tap("inst_btn_1");
        std::ignore = game.waitUntil(&GameRoot::isGameInProgress);
        rig::Bot bot(game);
        std::ignore = game.waitUntil([&] { return bot.move() && GameRoot::currentBoard()->hasStartedPlaying(); }, 30);
        const size_t ending = frames.frameCount();
        GameRoot::currentBoard()->abandonGame();
        std::ignore = game.waitUntil([] { return NewLevelInNOutDialog::instance(); });
        game.step(); // the first frame that shows it
        resultOpening = std::max(resultOpening, frames.slowestSince(ending));
        game.wait(2);
        game.back();
        std::ignore = game.waitUntil([] { return NewMapManager::mapShowing() && !GameRoot::isGameInProgress(); });
        game.wait(3);
        NewMapManager::closeLevelSummary();
    }
    frames.report(state);
    state.counters["result_opening_ms"] = resultOpening;
}
BENCHMARK(LevelStartAndReturn)->Unit(benchmark::kSecond)->Iterations(2);

// Changing to the next world and back, as a pull past the end does.
void ChangeWorld(benchmark::State& state) {
    rig::Game game;
    reachMap(game);
    const auto map = NewMapManager::instance();
    FrameTimes frames(game, true);
    for (auto _ : state) {
        map->goToNextWorld(1);
        game.wait(1.5);
        map->goToNextWorld(-1);
        game.wait(1.5);
    }
    frames.report(state);
}
BENCHMARK(ChangeWorld)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
} // namespace game_lib
