// The bomb: an unseen ring grows from the card and clears the top layer. It does not hold the board.
#pragma once

#include "game_lib/powerups/CardSweep.h"

namespace game_lib {

class CardBomb : public CardSweep {
public:
    static constexpr double Velocity = 1060;

    explicit CardBomb(GameCard* card);

    void go();

private:
    void onFrameUpdate(const UpdateEvent& event);
    bool reaches(const GameCard& target) const override;
    void hitCard(GameCard* target) override;

    Point centre;
    double Radius = 0;
};

} // namespace game_lib
