#include "wuzi/GameLogic.h"
#include "wuzi/Question.h"

#include <benchmark/benchmark.h>

using namespace wuzi;

namespace {

// The computer's first reply in a puzzle: the deepest search, over the whole board.
void GomokuPuzzleReply(benchmark::State& state) {
    GameLogic start;
    start.setForbidden(true);
    start.setCj(true);
    start.setDeep(4);
    start.resetAI();
    const Question puzzles;
    for (int x = 0; x < GameLogic::gridnum; ++x)
        for (int y = 0; y < GameLogic::gridnum; ++y)
            start.setChess(x, y, puzzles.cell(static_cast<int>(state.range()), x, y));
    start.update(0, 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(GameLogic(start).putOne(WHITE));
}

} // namespace

BENCHMARK(GomokuPuzzleReply)->DenseRange(2, 20, 6)->Unit(benchmark::kMillisecond);
