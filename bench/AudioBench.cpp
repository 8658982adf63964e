// Music is streamed: starting or resuming a track must take a small part of a frame, and so must mixing.
#include "runtime/audio/Mixer.h"
#include "runtime/storage/Files.h"

#include <benchmark/benchmark.h>

namespace {

using namespace runtime;

std::unique_ptr<SampleStream> worldMusic() {
    return SampleStream::openFile(files::dataPath("sounds/Stage1.mp3"));
}

void resumeMusic(benchmark::State& state) {
    for (auto _ : state)
        Mixer().start({.stream = worldMusic(), .firstFrame = SampleStream::toFrames(50000)});
}
BENCHMARK(resumeMusic)->Unit(benchmark::kMillisecond);

void mixAFrameOfMusic(benchmark::State& state) {
    Mixer mixer;
    mixer.start({.stream = worldMusic(), .passes = 1000000});
    std::vector<float> output(SampleStream::RATE / 60 * SampleStream::CHANNELS);
    for (auto _ : state)
        mixer.mix(output);
}
BENCHMARK(mixAFrameOfMusic)->Unit(benchmark::kMillisecond);

} // namespace
