/*
 * Measures play time as the difference between clock readings from frame to frame. tick() adds it
 * to GameClock, takes it from SecondsRemaining, sounds the warnings and lets the displayed time
 * catch up; at zero onTimeUp() ends the game, or waits for a mega powerup. During pauses and
 * between rounds tick() goes on running, but counts no elapsed time.
 */
#include "game_lib/hud/TimerDisplay.h"

#include "game_lib/audio/SoundEffects.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/premiumPowerups/MegaPowerup.h"
#include "game_lib/root/GameRoot.h"
#include "runtime/host/Clock.h"
#include "zqf/TimeMan.h"
#include "zqf/TimeSync.h"
#include "zqf/console/Console.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace game_lib {

namespace {

constexpr double WARNING_AT = 10;
constexpr double WARNING_GAP = 5;
constexpr double COUNTDOWN_FROM = 5;
constexpr double CATCH_UP_RATE = 15;

double now() {
    return static_cast<double>(Clock::milliseconds()) / 1000;
}

} // namespace

TimerDisplay::TimerDisplay(GameBoard* board, int gameTime) : Board(board) {
    GAME_TIME = gameTime;
    reset();
}

void TimerDisplay::reset() {
    TotalRealTime = TotalCalTime = 0;
    markNow();
    StartTime = LastTime;
    SecondsRemaining = VisualSecondsRemaining = TotalTime = DisplayTime = GAME_TIME;
}

void TimerDisplay::start() {
    // tick() has gone on listening through the gap, so dropping the flag is enough to count again.
    if (std::exchange(BetweenRounds, false))
        return;
    Started = true;
    markNow();
    StartTime = LastTime;
    TimeMan::frameListen(method(this, &TimerDisplay::tick));
}

void TimerDisplay::stop() {
    Started = false;
    TotalRealTime = now() - StartTime;
    addCalendarTime();
    TimeMan::stopFrameListen(method(this, &TimerDisplay::tick));
}

void TimerDisplay::pause() {
    if (++PauseDepth == 1 && Started)
        addCalendarTime();
}

void TimerDisplay::unpause() {
    if (isPaused() && --PauseDepth == 0)
        markNow();
}

void TimerDisplay::addTime(int seconds) {
    if (SecondsRemaining <= 0) {
        // tick() may have stopped listening when the time ran out; a fresh LastTime keeps the idle
        // gap from being charged.
        markNow();
        TimeMan::frameListen(method(this, &TimerDisplay::tick));
    }
    TotalTime += seconds;
    SecondsRemaining += seconds;
}

void TimerDisplay::markNow() {
    LastTime = now();
    StartDate = GameRoot::ServerTime->currentTimeSeconds();
}

void TimerDisplay::addCalendarTime() {
    TotalCalTime += GameRoot::ServerTime->currentTimeSeconds() - StartDate;
}

void TimerDisplay::tick(const UpdateEvent& event) {
    if (timeOutDeferred && !MegaPowerup::isCurrentlyActive()) {
        // Ends the pause taken in onTimeUp(). If no time was added since and nothing else holds
        // the clock, this same tick reaches onTimeUp() again and the level ends.
        timeOutDeferred = false;
        unpause();
    }
    // Moved on even while paused, so that the pause is not charged on return.
    const double previous = std::exchange(LastTime, now());
    const double elapsed = isCounting() ? LastTime - previous : 0;
    GameClock += elapsed;
    if (Untimed)
        return;

    const double before = SecondsRemaining;
    SecondsRemaining -= elapsed;
    // Comes before the clamp, since the last sound needs a value below zero.
    playWarnings(before);
    SecondsRemaining = std::max(0.0, SecondsRemaining);
    // The display gains 15 seconds per second on the remaining time: after 5 are added, it catches
    // up in a third of a second.
    const double caughtUp = VisualSecondsRemaining - elapsed + CATCH_UP_RATE * event.UpdateIdealDelta;
    VisualSecondsRemaining = std::clamp(caughtUp, 0.0, SecondsRemaining);
    DisplayTime = toInt(std::ceil(VisualSecondsRemaining));
    if (SecondsRemaining <= 0 && isCounting())
        onTimeUp();
}

void TimerDisplay::playWarnings(double before) {
    const double left = SecondsRemaining;
    // Added time can lift the clock above ten again; the gap keeps a quick second crossing silent.
    if (left <= WARNING_AT && before > WARNING_AT && now() - Last10SecWarning >= WARNING_GAP) {
        Last10SecWarning = now();
        SoundEffects::play("tenseconds");
    }
    // From 5.01 to 4.99 the rounded-up value falls from 6 to 5 and sounds; from 4.99 to 4.97 it
    // stays at 5.
    if (left > 0 && left <= COUNTDOWN_FROM && std::ceil(left) < std::ceil(before))
        SoundEffects::play("timedcountdown");
    if (left < 0 && before > 0)
        SoundEffects::play("timedcountdownlast");
}

void TimerDisplay::onTimeUp() {
    if (MegaPowerup::isCurrentlyActive()) {
        timeOutDeferred = true;
        // Makes isCounting() false, so that the following ticks do not come back here.
        pause();
        return;
    }
    TotalRealTime = now() - StartTime;
    addCalendarTime();
    Console::info(
        fmt::format("Game Time / Real Time / Calendar Time: {}/{}/{}", TotalTime, TotalRealTime, TotalCalTime));
    TimeMan::stopFrameListen(method(this, &TimerDisplay::tick));
    if (Board)
        Board->gameOver();
}

} // namespace game_lib
