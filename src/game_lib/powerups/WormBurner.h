// The worm burner: a worm crawls across the card's row, from a side chosen by chance, and clears its top layer.
#pragma once

#include "game_lib/powerups/CardSweep.h"

namespace quelmar {
class QuelMovie;
}

namespace game_lib {

class WormBurnerBase : public CardSweep {
public:
    // Beside the design screen.
    static constexpr double SCREEN_MARGIN = 400;
    // Cards are hit this far ahead of the worm's position.
    static constexpr double HIT_OFFSET = 300;

    explicit WormBurnerBase(GameCard* card);

    // Holds the board until the worm has passed the far margin.
    void go();

    bool TravellingLeft = false;

protected:
    void constructed() override { init(); }
    virtual void init();
    virtual void initVars() { Velocity = 1000; }
    virtual void initSafeCards() { SafeCards.clear(); }
    virtual void startActions() {}
    virtual void onFrameUpdate(const UpdateEvent& event);
    bool reaches(const GameCard& target) const override;
    void hitCard(GameCard* target) override;
    virtual void stop();

    double Velocity = 0;
    double XPos = 0;
    double YPos = 0;
    bool Running = false;
    Ref<QuelElementContainer> Container;
    Ref<QuelMovie> Ball;

private:
    void startCrawling();
};

class WormBurner {
public:
    WormBurner() = delete;

    static void WormBurn(GameCard* card);
};

} // namespace game_lib
