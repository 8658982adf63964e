// Plays the current level as a person would: by taps, at a person's pace, knowing only the faces that show.
// It pursues the objective, prefers long runs, and buys and uses nothing from the store.
#pragma once

#include "game_lib/board/GameBoard.h"
#include "game_lib/board/GameCard.h"
#include "rig/Device.h"
#include "rig/Pursuit.h"

namespace rig {

class Bot {
public:
    enum class Outcome {
        Won,
        Lost,       // the level ended without a win
        OutOfCards, // the level still runs, with no card to draw and no move
        Stuck,      // the time ran out
    };

    explicit Bot(Device& device) : device(device) {}

    // Returns once the level's result is settled, before the roll-up and the summary.
    Outcome playLevel(double timeout = 900);
    // Makes one move and waits for the next to be due. False, after a frame, when it cannot move now.
    bool move();
    // Taps the draw pile once a second, and plays only once the pile is empty, until the out-of-cards offer shows or
    // the seconds are up.
    void drawUntilOutOfCards(int seconds = 90);
    // The free card to play next, or none for a draw.
    static Ref<game_lib::GameCard> chooseCard(const game_lib::GameBoard& board, const Pursuit& pursuit = {});

    double secondsPerPlay = 0.6;
    double secondsPerDraw = 0.9;
    // Runs each second in which no move was possible. By default it follows a lesson, or answers the
    // objective's pop-up.
    std::function<void(Device&)> whenBlocked = &dismissObjective;
    int plays = 0;
    int draws = 0;

private:
    static void dismissObjective(Device& device);
    bool tapIfReachable(QuelElement& element, const Rectangle& area);

    void pause(const game_lib::GameBoard& board, double seconds);

    Device& device;
    Pursuit pursuit;
};

} // namespace rig
