/*
 * Polls for the current tournament on an endless timer and reacts to what has changed since the
 * last tick. Each tick compares it with _lastTournament, the one being followed, and goes on to
 * handle an end, a new arrival or the last minutes. The notices switch the level's countdown on or
 * off, and only when _canCueDropdowns allows it. The followed tournament changes in follow()
 * alone, which also makes its countdown message due again.
 */
#include "game_lib/tournament/TournamentMonitor.h"

#include "game_lib/board/GameBoard.h"
#include "game_lib/hud/HUDContainer.h"
#include "game_lib/map/NewMapManager.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/tournament/TournamentEvent.h"
#include "game_lib/ui/DialogBase.h"
#include "runtime/core/Timer.h"

namespace game_lib {

namespace {

// The board stays current after its level has ended and been cleared away; its countdown would then tick on unseen
// until the tournament's end, so it is shown only on a level in play.
void setCountdownShown(bool shown) {
    const auto board = GameRoot::currentBoard();
    if (!board || !board->NewHUD)
        return;
    if (!shown)
        board->NewHUD->hideTournamentTimer();
    else if (GameRoot::isGameInProgress())
        board->NewHUD->showTournamentTimer();
}

} // namespace

void TournamentMonitor::init() {
    make<Timer>(c_pollInterval, Timer::FOREVER, &tick)->start();
}

bool TournamentMonitor::shouldShowTournamentCountdownTimer() {
    const auto tournament = TournamentEvent::getCurrentTournamentCurrent();
    // Strictly below the limit: 300 seconds left give false, 299 give true.
    return tournament && tournament->getSecondsRemaining() < c_countdownThreshhold;
}

void TournamentMonitor::tick() {
    _canCueDropdowns = (NewMapManager::mapShowing() || GameRoot::currentBoard()) && !DialogBase::currentDialog();
    // An end is handled before anything new, so a successor is taken up at a later tick.
    if (_lastTournament && _lastTournament->isOver())
        return onTournamentOver();

    const auto event = TournamentEvent::getCurrentEvent();
    const auto tournament = event && event->canPlay() ? event->getCurrentTournament() : nullptr;
    if (!tournament)
        return;
    // By identity: a rebuilt registry brings the same tournament as a new one.
    if (tournament != _lastTournament)
        return onNewTournament(*event, tournament);
    // The exchange stands last, so the flag is used up only when the message is cued; under an
    // open dialog it waits for another tick.
    if (shouldShowTournamentCountdownTimer() && _canCueDropdowns && !std::exchange(_countdownMessageShown, true))
        showTournamentCountdownMessage();
}

void TournamentMonitor::onTournamentOver() {
    if (_lastTournament->secondsSinceEnded() > c_displayThreshhold) {
        follow(nullptr);
    } else {
        // Without a cue the ended tournament stays followed, and the next tick comes back here.
        if (_canCueDropdowns) {
            showTournamentEndedMessage();
            follow(nullptr);
        }
        GameRoot::reloadTournamentData();
    }
    GameRoot::loadGameSettings();
}

void TournamentMonitor::onNewTournament(TournamentEvent& event, const Ref<Tournament>& tournament) {
    // Compared before follow() overwrites the old tournament. A further tournament of the same
    // event does not initialize it again; an old id that the registry no longer knows yields null
    // and so counts as another event.
    if (!_lastTournament || TournamentEvent::getEventForTournament(tournament->id) !=
                                TournamentEvent::getEventForTournament(_lastTournament->id))
        event.initializeEvent();
    follow(tournament);
    if (_canCueDropdowns && tournament->secondsSinceStarted() <= c_displayThreshhold)
        showTournamentStartedMessage();
}

void TournamentMonitor::showTournamentStartedMessage() {
    setCountdownShown(false);
}

void TournamentMonitor::showTournamentEndedMessage() {
    setCountdownShown(false);
}

void TournamentMonitor::showTournamentCountdownMessage() {
    setCountdownShown(true);
}

void TournamentMonitor::follow(const Ref<Tournament>& tournament) {
    _lastTournament = tournament;
    _countdownMessageShown = false;
}

} // namespace game_lib
