// The frame that opens a dialog builds and draws all of its pictures, and must take 50 ms or less.
#include "game_lib/locale/LocalizedStrings.h"
#include "game_lib/ui/new_dialogs/SimpleTextDialogBase.h"
#include "rig/Scene.h"

#include <benchmark/benchmark.h>

namespace {

using namespace game_lib;

void openADialog(benchmark::State& state) {
    rig::Scene scene;
    LocalizedStrings::init("en-US");
    DialogBase::BlurBackground = false;
    for (auto _ : state) {
        const auto dialog = SimpleTextDialogBase::showBasic("No connection", "Please check your network.");
        scene.step();
        dialog->noClosingAnimation = true;
        dialog->close();
    }
}
BENCHMARK(openADialog)->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace
