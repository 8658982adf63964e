// The clock of the level in play: it measures the play time, and ends a timed level when its time is up.
#pragma once

#include "game_lib/Prelude.h"
#include "zqf/UpdateEvent.h"

namespace game_lib {

class GameBoard;

// Times are in seconds.
class TimerDisplay : public Object {
public:
    static constexpr int DEFAULT_GAME_TIME = 60;
    static inline int GAME_TIME = DEFAULT_GAME_TIME;

    explicit TimerDisplay(GameBoard* board, int gameTime = DEFAULT_GAME_TIME);

    void reset();
    // Between tableaus, it only ends that state.
    void start();
    void stop();
    // Pauses nest.
    void pause();
    void unpause();
    bool isPaused() const { return PauseDepth > 0; }
    void setBetweenRounds(bool between) { BetweenRounds = between; }

    void addTime(int seconds);
    int getSecondsRemaining() const { return toInt(SecondsRemaining); }
    // Climbs after time that was added, where the remaining time jumps.
    int getDisplayTime() const { return DisplayTime; }

    bool Untimed = false;
    bool BetweenRounds = false;
    // Leaves out pauses and the time between tableaus.
    double GameClock = 0;

private:
    bool isCounting() const { return !BetweenRounds && !isPaused(); }
    void markNow();
    void addCalendarTime();
    void tick(const UpdateEvent& event);
    void playWarnings(double before);
    void onTimeUp();

    Weak<GameBoard> Board;
    double SecondsRemaining = 0;
    double VisualSecondsRemaining = 0;
    int DisplayTime = 0;
    int TotalTime = 0;
    double TotalRealTime = 0;
    double TotalCalTime = 0;
    double StartTime = 0;
    double LastTime = 0;
    double StartDate = 0;
    double Last10SecWarning = -INFINITE;
    bool Started = false;
    int PauseDepth = 0;
    // The time ran out under a mega powerup, and the clock has paused itself until that ends.
    bool timeOutDeferred = false;
};

} // namespace game_lib
