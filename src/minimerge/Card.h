// The picture of one tile of the merge game, and its movements. It follows the grid; the rules never read it.
#pragma once

#include "game_lib/Prelude.h"
#include "runtime/display/Clip.h"

namespace minimerge {

class Card : public Sprite {
public:
    static constexpr double DIS_H = 86;
    static constexpr double DIS_V = 122;

    Card();

    void setId(int id);
    // Appears at its resting point, from nothing.
    void growIn(double seconds);
    // One frame's step toward the resting point; false when it did not move.
    bool glide();
    // The turn of a merge, which shows the new exponent half-way.
    void flip(int newId);
    // The turn at the end of a game.
    void overflip(const Callback<>& atHalfWay);

    // Its cell; the picture catches up over the following frames.
    int row = 0;
    int col = 0;
    Point rest() const;

private:
    void turn(double delay, double away, double back, const Callback<>& atHalfWay, const Callback<>& atEnd);
    void bounce(double seconds);
    void playEye();

    Ref<Clip> picture;
    Ref<Clip> face;
};

} // namespace minimerge
