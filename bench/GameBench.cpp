// The whole game on the real root. Each of these needs a process of its own: run one at a time, with a filter.
#include "FrameTimes.h"
#include "game_lib/flawless/FlawlessMode.h"
#include "game_lib/hud/LongDrive.h"
#include "game_lib/ui/DialogBase.h"
#include "rig/Bot.h"
#include "rig/Game.h"
#include "runtime/core/Timer.h"
#include "runtime/host/Compositor.h"
#include "shell/Main_Root.h"
#include "shell/zidezaridi.h"

#include <benchmark/benchmark.h>

namespace game_lib {
namespace {

// A tap takes three frames; the hub opens over as many, and what it holds back comes in within a few more.
constexpr int OPENING_FRAMES = 3;
constexpr int MOST_FRAMES_TO_COME_IN = 30;

void StartUpChain(benchmark::State& state) {
    for (auto _ : state)
        rig::Game().load();
}
BENCHMARK(StartUpChain)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// The stage's height; 0 leaves the pixels of 1024 x 768 unfilled, for the game's own work.
void PlayALevel(benchmark::State& state) {
    rig::Game game(state.range() == 1080 ? rig::Options{.width = 1920, .height = 1080} : rig::Options{});
    game.savePlayer(23);
    game.startLevel(24);
    FrameTimes frames(game, state.range() != 0);
    for (auto _ : state)
        rig::Bot(game).playLevel(25);
    frames.report(state);
}
BENCHMARK(PlayALevel)->Arg(0)->Arg(768)->Arg(1080)->Iterations(1)->Unit(benchmark::kSecond);

// The heaviest play: fire and flawless held on once play begins, so that fever burns most of the time.
void PlayInFever(benchmark::State& state) {
    rig::Game game(state.range() == 1080 ? rig::Options{.width = 1920, .height = 1080} : rig::Options{});
    game.savePlayer(23);
    const Ref<GameBoard> board = game.startLevel(24);
    // The objective's pop-up holds the level back.
    for (int tries = 0; tries < 10 && !game.waitUntil([&] { return board->Running; }, 4); ++tries)
        DialogBase::closeAll();
    if (!board->Running)
        return state.SkipWithError("the level never began");
    FrameTimes frames(game, true);
    int stepped = 0;
    int inFever = 0;
    game.beforeStep = [&, timeFrame = game.beforeStep] {
        timeFrame();
        ++stepped;
        inFever += board->feverMode();
        if (!board->Running || board->GameOver)
            return;
        board->Longdrive->startFireMode();
        if (!FlawlessMode::isFlawless())
            FlawlessMode::setFlawlessMode(true);
    };
    for (auto _ : state)
        rig::Bot(game).playLevel(25);
    frames.report(state);
    state.counters["fever_share"] = static_cast<double>(inFever) / std::max(stepped, 1);
}
BENCHMARK(PlayInFever)->Arg(768)->Arg(1080)->Iterations(1)->Unit(benchmark::kSecond);

void openTheHub() {
    shell::Main_Root::me->add_game();
}

// The rig hands a tap to the stage between frames; a tab is built in the handler of its button, so here the finger
// lifts inside a frame, as it does in the running game.
void tapTabInAFrame(rig::Game& game, const std::string& tab) {
    const Rectangle area = shell::zidezaridi::me->get(tab)->getBounds(&game.stage());
    const Point at{area.x + area.width / 2, area.y + area.height / 2};
    game.stage().pointerMove(at.x, at.y);
    game.stage().pointerDown(at.x, at.y);
    game.step(2);
    Timer::once(0, closure([&game, at] { game.stage().pointerUp(at.x, at.y); }));
    game.step(OPENING_FRAMES);
}

// Each game is timed on its own, from its tab's opening to its last act; "" is a swipe. The hub's opening, which
// opens the wheel, is timed apart, and a tab's opening figure is the slowest frame of the act that opens it, until
// all of the tab shows.
void PlayTheMinigames(benchmark::State& state) {
    rig::Game game;
    game.savePlayer(3, 250000);
    game.bootIntoGame();
    // The map is drawn before the hub opens over it, as in the running game.
    GpuSlot::skipFilling = false;
    game.wait(3);
    game.root->maxlev = 2;
    const std::pair<const char*, std::vector<std::string>> games[] = {
        {"hub", {"hub"}},
        {"wheel", {"got2", ""}},
        {"gomoku", {"game2", "btRenJi"}},
        {"merge", {"game3", "play_btn", "", "", ""}},
        {"twenty_one", {"game4", "btn5", "btn4", "btn3"}},
    };
    for (auto _ : state) {
        for (const auto& [name, steps] : games) {
            FrameTimes frames(game, true);
            for (const std::string& step : steps) {
                const bool opening = step == "hub" || step.starts_with("game");
                if (step == "hub") {
                    // Inside a frame, as a tap on the map would.
                    Timer::once(0, &openTheHub);
                    game.step(OPENING_FRAMES);
                } else if (opening) {
                    tapTabInAFrame(game, step);
                } else {
                    step.empty() ? game.drag(game.design(600, 330), game.design(600, 530)) : game.tap(step);
                }
                if (opening) {
                    for (int frame = 0; frame < MOST_FRAMES_TO_COME_IN && Compositor::preparing(); ++frame)
                        game.step(1);
                    frames.markOpening();
                }
                game.wait(1.5);
            }
            frames.report(state, name);
        }
    }
}
BENCHMARK(PlayTheMinigames)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
} // namespace game_lib
