// Watches the clock for tournaments that begin or end, and cues the countdown of their last minutes in a level.
#pragma once

#include "game_lib/Prelude.h"
#include "game_lib/tournament/Tournament.h"

namespace game_lib {

class TournamentEvent;

class TournamentMonitor {
public:
    TournamentMonitor() = delete;

    // It ticks in real time, also while the game is paused.
    static void init();
    static bool shouldShowTournamentCountdownTimer();

private:
    static constexpr int c_countdownThreshhold = 300; // seconds
    static constexpr int c_displayThreshhold = 59000; // milliseconds
    static constexpr int c_pollInterval = 15000;      // milliseconds

    static void tick();
    static void onTournamentOver();
    static void onNewTournament(TournamentEvent& event, const Ref<Tournament>& tournament);
    static void follow(const Ref<Tournament>& tournament);
    // The notices act on the countdown of the level in play, and on nothing without one.
    static void showTournamentStartedMessage();
    static void showTournamentEndedMessage();
    static void showTournamentCountdownMessage();

    static inline Ref<Tournament> _lastTournament;
    static inline bool _canCueDropdowns = false;
    static inline bool _countdownMessageShown = false;
};

} // namespace game_lib
