/*
 * Tracks objectives that are met by reaching a mode of play. The flawless one reacts to card
 * events and compares the current run with the threshold, both read afresh from FlawlessMode. The
 * others go through poll(), called by a repeating timer and by moves: it runs check(), which
 * redraws the meter, and on success it calls succeed() and ends the timer.
 */
#include "game_lib/map/challenge/ModeChallenges.h"

#include "game_lib/board/GameBoard.h"
#include "game_lib/flawless/FlawlessMode.h"
#include "game_lib/hud/LongDrive.h"
#include "game_lib/map/challenge/ChallengeUIVariants.h"
#include "zqf/TimeMan.h"

#include <algorithm>

namespace game_lib {

namespace {

constexpr double POLL_INTERVAL = 0.2;

int threshold() {
    return FlawlessMode::getCardsBeforeFlawlessStarts();
}

// With a threshold of 12 and a run of 9 this gives 3, the number of further plays that the cards
// left must allow.
int playsToFlawless() {
    return threshold() - FlawlessMode::getFlawlessRun();
}

} // namespace

void FlawlessChallenge::buildUI(const std::string& description) {
    LevelChallenge::buildUI(description);
    showProgress(0, threshold());
}

void FlawlessChallenge::cardPlayed(GameCard*) {
    if (met)
        return;
    if (FlawlessMode::isFlawless()) {
        _maxFlawlessRun = threshold();
        ui->setProgress(1, formatProgress(FlawlessMode::getFlawlessRun(), threshold()));
        succeed();
    } else {
        _maxFlawlessRun = std::max(_maxFlawlessRun, FlawlessMode::getFlawlessRun());
        showRun();
    }
}

void FlawlessChallenge::showRun() {
    if (!met)
        showProgress(FlawlessMode::getFlawlessRun(), threshold());
}

std::string FlawlessChallenge::getMaxProgress() const {
    return formatProgress(_maxFlawlessRun, threshold());
}

bool FlawlessChallenge::challengeCriteriaCanBeMet() const {
    return cardsRemainFor(playsToFlawless());
}

void PollingChallenge::start() {
    TimeMan::callAfter(method(this, &PollingChallenge::poll), POLL_INTERVAL, TimeMan::FOREVER);
}

void PollingChallenge::stop() {
    // Has to name the same object and method as start() does, or the timer would keep running.
    TimeMan::cancelCall(method(this, &PollingChallenge::poll));
}

void PollingChallenge::poll() {
    if (met || !check())
        return;
    succeed();
    stop();
}

bool FireModeChallenge::check() {
    const bool reached = board()->Longdrive->isFireModeActive();
    // Counts as full once the mode is on, whatever the meter says; a nearness of 0.5 shows as 50%.
    const double nearness = reached ? 1 : board()->Longdrive->getFireNearness();
    const int percent = toInt(100 * nearness);
    _maxProgress = std::max(_maxProgress, percent);
    ui->setProgress(nearness, std::to_string(percent) + "%");
    return reached;
}

void FeverModeChallenge::buildUI(const std::string& description) {
    ui = make<ChallengeUIFever>(type, description);
}

bool FeverModeChallenge::check() {
    const bool reached = board()->feverMode();
    const auto meter = ui.as<ChallengeUIFever>();
    // The double operand keeps the division from truncating, and the floor of 1 avoids dividing by
    // zero: a run of 3 towards 12 fills 0.25.
    meter->setFlawlessProgress(reached ? 1 : FlawlessMode::getFlawlessRun() / std::max(1.0, 1.0 * threshold()));
    meter->setFireProgress(reached ? 1 : board()->Longdrive->getFireNearness());
    return reached;
}

bool FeverModeChallenge::challengeCriteriaCanBeMet() const {
    return cardsRemainFor(playsToFlawless());
}

} // namespace game_lib
