// A frame with 1,000 running tweens should take 0.1 ms or less.
#include "quelmar/QuelElementContainer.h"
#include "rig/Scene.h"
#include "zqf/TimeMan.h"
#include "zqf/easing/GenericEaser.h"

#include <benchmark/benchmark.h>

namespace {

using namespace quelmar;

constexpr int TWEEN_COUNT = 1000;

void thousandTweens(benchmark::State& state) {
    rig::Scene scene;
    for (int index = 0; index < TWEEN_COUNT; ++index) {
        const auto element = scene.add(make<QuelElementContainer>());
        // Repeat is set so that the number of running tweens does not fall as the iterations go
        // on. The targets differ, from 0 to 999.
        GenericEaser::translateTo(element, index, 500, 1, GenericEaser::ACCELDEACCEL)->Repeat = true;
    }
    // Only the update is timed; the scene is not drawn.
    for ([[maybe_unused]] auto frame : state)
        TimeMan::frameUpdate();
}
BENCHMARK(thousandTweens)->Unit(benchmark::kMicrosecond);

} // namespace
