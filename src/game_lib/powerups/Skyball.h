// The skyball: the card drops off the screen, and a ball rises through its column, clearing layer after layer.
#pragma once

#include "game_lib/powerups/CardSweep.h"

namespace game_lib {

class Skyball : public CardSweep {
public:
    static constexpr double VELOCITY = -600;
    // Cards are hit this far above the ball's position.
    static constexpr double HIT_OFFSET = 260;

    explicit Skyball(GameCard* card);

    // Holds the board until the ball has left the top of the screen.
    void drop();

private:
    void fall(const UpdateEvent& event);
    void go();
    void onFrameUpdate(const UpdateEvent& event);
    bool reaches(const GameCard& target) const override;
    void hitCard(GameCard* target) override;
    void stop();

    Ref<QuelElementContainer> Ball;
    double PosX;
    double PosY;
    double LastY = 0;
    double timeFallen = 0;
};

} // namespace game_lib
