#include "game_lib/locale/TextStyles.h"
#include "quelmar/QuelTextRendered.h"
#include "rig/Scene.h"
#include "zqf/Util.h"

#include <benchmark/benchmark.h>

using namespace game_lib;

namespace {

// Layout, drawing with an outline and a shadow, and the upload, at 1080p. The target is 1 ms.
void changeRenderedScore(benchmark::State& state) {
    rig::Scene scene({.width = 1920, .height = 1080});
    Util::initValidSystemFonts();
    TextStyles::init();
    const auto text =
        scene.add(make<QuelTextRendered>(220, 56, "", TextStyles::getTextFormat(TextStyles::YELLOW_GAME, 40)));
    text->setFilters(TextStyles::getTextFilters(TextStyles::YELLOW_GAME, 40));
    int score = 100000;
    for (auto _ : state) {
        text->setText(Util::numberFormat(score += 35));
        benchmark::DoNotOptimize(text->textWidth());
        Object::collect();
    }
}

// A fixed count runs the function once, and there is one device to a process.
BENCHMARK(changeRenderedScore)->Iterations(2000)->Unit(benchmark::kMicrosecond);

} // namespace
