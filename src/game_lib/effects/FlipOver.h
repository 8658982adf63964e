// Turns a card over where it lies. It cannot be stopped, and two flips of one card turn it twice.
#pragma once

#include "game_lib/Prelude.h"
#include "zqf/UpdateEvent.h"

namespace game_lib {

class GameCard;

class FlipOver : public Object {
public:
    static constexpr double FLIP_TIME = 0.15;

    static void flipCard(GameCard* card);

    explicit FlipOver(GameCard* card);

private:
    void onFrameUpdate(const UpdateEvent& event);

    Ref<GameCard> MyCard;
    double CurrTime = 0;
    bool Flipped = false;
};

} // namespace game_lib
