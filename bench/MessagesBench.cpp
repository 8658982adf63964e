// A full player's progress should encode, and decode, in 0.2 ms or less.
#include "vux/messages/Player.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int LEVEL_COUNT = 1065;

// Levels run from 1 and their values differ: level 1 gets 20097 points and 2 stars, level 2 gets
// 20194 and 3, level 3 gets 20291 and 1.
runtime::Ref<msg::PlayerProgress> fullProgress() {
    auto progress = runtime::make<msg::PlayerProgress>();
    for (int level = 1; level <= LEVEL_COUNT; ++level) {
        const auto stats = runtime::make<msg::LevelStats>();
        stats->setLevelId(level);
        stats->setScore(20000 + 97 * level);
        stats->setStars(1 + level % 3);
        progress->levelsPlayed().push_back(stats);
    }
    return progress;
}

void encodeProgress(benchmark::State& state) {
    // Built before the loop, so that the encoding alone is timed.
    const auto progress = fullProgress();
    for (auto _ : state)
        benchmark::DoNotOptimize(progress->encode());
}
BENCHMARK(encodeProgress)->Unit(benchmark::kMillisecond);

void decodeProgress(benchmark::State& state) {
    const runtime::Bytes bytes = fullProgress()->encode();
    for (auto _ : state) {
        benchmark::DoNotOptimize(msg::decode<msg::PlayerProgress>(bytes));
        // Inside the loop, so the cost of collecting is part of the decoding figure.
        runtime::Object::collect();
    }
}
BENCHMARK(decodeProgress)->Unit(benchmark::kMillisecond);

} // namespace
