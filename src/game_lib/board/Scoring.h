// What a card that leaves the tableau is worth on the current board, in the modes and with the perks now in force.
#pragma once

namespace game_lib {

class GameCard;

class Scoring {
public:
    Scoring() = delete;

    static int getShotPoints(const GameCard* card);
    // For a card that lies on no other.
    static int getClearStackPoints(const GameCard* card);
    // 0 while cards remain.
    static int getClearTableauPoints();

    static int modeMultiplier(bool fire, bool flawless, bool superFlawless);
    static int shotPoints(int drive, int multiplier, double driveFactor, double cardFactor);
};

} // namespace game_lib
