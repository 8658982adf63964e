// Turns a card over where it lies. It cannot be stopped. It ends on the side that was hidden when it began, so that two
// causes to turn a card up at one moment cannot leave it face down.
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
    bool toFacedown;
    double CurrTime = 0;
    bool Flipped = false;
};

} // namespace game_lib
