/*
 * Holds the length of the flawless run in static state and switches the current board's modes from
 * it. `init` loads the thresholds, and `doFlawlessActions` and `zovavezi` change the run and then
 * let `checkModes` compare it with them. The two mode setters keep the flags and pass changes on
 * to the board. When `checkModes` enters super flawless, it also blocks input for a few seconds.
 */
#include "game_lib/flawless/FlawlessMode.h"

#include "game_lib/board/GameBoard.h"
#include "game_lib/buffs/Buffs.h"
#include "game_lib/effects/FlawlessCardBurst.h"
#include "game_lib/effects/GameBoardEffects.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/settings/GameSettings.h"
#include "quelmar/QuelStage.h"
#include "zqf/TimeMan.h"

#include <algorithm>

namespace game_lib {

namespace {

constexpr double INPUT_BLOCK_TIME = 4;

double vignetteStrength(double progress) {
    // Nothing shows up to half way, then the strength climbs to nearly 0.5 and jumps to 1 at the
    // threshold. Progress of 0.8 gives 0.3.
    if (progress >= 1)
        return 1;
    return progress > 0.5 ? progress - 0.5 : 0;
}

} // namespace

void FlawlessMode::init() {
    setFlawlessThresholds(GameSettings::FlawlessTrigger, GameSettings::SuperFlawlessTrigger);
    reset();
}

void FlawlessMode::setFlawlessThresholds(std::uint32_t flawlessRun, std::uint32_t superFlawlessRun) {
    // The cap is the largest int, so a setting of 4294967295 becomes `NEVER` and not a negative
    // threshold.
    flawlessThreshold = static_cast<int>(std::min(flawlessRun, NEVER));
    superFlawlessThreshold = static_cast<int>(std::min(superFlawlessRun, NEVER));
}

void FlawlessMode::setActive(bool on, bool resetWhenOff) {
    active = on;
    if (!on && resetWhenOff)
        reset();
}

void FlawlessMode::doFlawlessActions() {
    // The sum is made in double, where a run at the largest int cannot overflow.
    setFlawlessRun(toInt(run + 1.0));
    checkModes();
}

void FlawlessMode::zovavezi() {
    // The setter swaps the two runs: with 7 now and 6 before, the run becomes 6 and 7 is
    // remembered.
    setFlawlessRun(previousRun);
    checkModes();
}

void FlawlessMode::reset(bool zeroRun) {
    // The run goes first because `setFlawlessMode` takes the vignette's strength from it.
    if (zeroRun)
        setFlawlessRun(0);
    setFlawlessMode(false);
    setSuperFlawlessMode(false);
    FlawlessCardBurst::cleanup();
}

void FlawlessMode::cleanup() {
    reset(true);
    // Zeroing the run has just stored the old one here, so this must follow `reset`.
    previousRun = 0;
    superFlawlessAnimating = false;
    releaseInput();
}

void FlawlessMode::setFlawlessRun(int length) {
    // An unchanged or negative length leaves the remembered run alone too.
    if (length != run && length >= 0)
        previousRun = std::exchange(run, length);
}

int FlawlessMode::getCardsBeforeSuperFlawlessStarts() {
    // With the buff, super flawless starts as soon as flawless does.
    return Buffs::isActive(Buffs::SUPERFLAWLESS) ? flawlessThreshold : superFlawlessThreshold;
}

void FlawlessMode::checkModes() {
    const bool wasSuperFlawless = superFlawless;
    setFlawlessMode(run >= flawlessThreshold);
    setSuperFlawlessMode(run >= getCardsBeforeSuperFlawlessStarts());
    // Only the step into super flawless blocks input; further plays within it do not.
    if (superFlawless && !wasSuperFlawless)
        blockInput();
}

void FlawlessMode::setFlawlessMode(bool on) {
    const bool changed = std::exchange(flawless, on) != on;
    // A mode switched on from outside lifts a short run to the threshold, or the next `checkModes`
    // would end it. With a threshold of 10, a run of 3 becomes 10.
    if (changed && on && run < flawlessThreshold)
        setFlawlessRun(flawlessThreshold);

    const Ref<GameBoard> board = GameRoot::currentBoard();
    if (!board || !board->GameEffects)
        return;
    // The board hears only of changes, but the vignette follows the run on every call.
    if (changed)
        board->setFlawless(on);
    board->GameEffects->showFlawlessVignette(vignetteStrength(static_cast<double>(run) / flawlessThreshold));
}

void FlawlessMode::setSuperFlawlessMode(bool on) {
    // A threshold of `NEVER` rules the mode out, even when the buff lowers the number of cards
    // needed.
    on = on && superFlawlessThreshold != NEVER;
    const Ref<GameBoard> board = GameRoot::currentBoard();
    if (on != superFlawless && board) {
        board->setFlawless(on);
        if (on && !board->DoubleDeal)
            board->enableDoubleDeal();
        else if (!on && board->DoubleDeal)
            board->endDoubleDeal();
    }
    superFlawless = on;
}

void FlawlessMode::blockInput() {
    inputBlocked = true;
    GameRoot::GameStage->interactive = false;
    TimeMan::callAfter(&FlawlessMode::releaseInput, INPUT_BLOCK_TIME);
}

void FlawlessMode::releaseInput() {
    // Without a block in force the stage is left as it is. `cleanup` may come here before the
    // timer, which is then cancelled so that it cannot cut a later block short.
    if (!std::exchange(inputBlocked, false))
        return;
    TimeMan::cancelCall(&FlawlessMode::releaseInput);
    GameRoot::GameStage->interactive = true;
}

} // namespace game_lib
