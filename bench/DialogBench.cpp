// The frame that opens a dialog builds and draws all of its pictures, and must take 50 ms or less.
#include "game_lib/levelFlow/NewLevelInNOutDialog.h"
#include "game_lib/locale/LocalizedStrings.h"
#include "game_lib/map/MapWorlds.h"
#include "game_lib/ui/new_dialogs/SimpleTextDialogBase.h"
#include "rig/Game.h"
#include "rig/Scene.h"
#include "runtime/gpu/GpuSlot.h"

#include <GLES3/gl3.h>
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

// The largest of them, over the blurred map of the running game, with its pixels drawn: the frame ends when the
// driver has finished it, as it would before the picture is shown. Reading the picture back is left out, since
// that is the rig's work and not the game's. It needs a process of its own.
void openTheLevelDialog(benchmark::State& state) {
    rig::Game game;
    game.savePlayer(4);
    game.bootIntoGame();
    // The map opens the level dialog by itself once the dialogs of the start are done with.
    std::ignore = game.waitUntil([] { return NewLevelInNOutDialog::instance(); });
    game.wait(2);
    DialogBase::closeAll();
    game.wait(2);
    const auto level = MapWorlds::getLevelByID(5);
    for (auto _ : state) {
        make<NewLevelInNOutDialog>(NewLevelInNOutDialog::MODE_BEGIN, level)->show();
        GpuSlot::skipFilling = false;
        game.step();
        glFinish();
        GpuSlot::skipFilling = true;
        state.PauseTiming();
        DialogBase::closeAll();
        game.wait(1);
        state.ResumeTiming();
    }
}
BENCHMARK(openTheLevelDialog)->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace
