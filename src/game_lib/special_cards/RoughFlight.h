// The discard that a rough card costs: it swings round the side of the screen, mows the rough, and flies on.
#pragma once

#include "game_lib/Prelude.h"
#include "quelmar/QuelElementContainer.h"
#include "quelmar/QuelEmitter.h"

namespace game_lib {

class GameBoard;
class GameCard;

// The container flattens and steers, while the card spins inside it like a blade.
class RoughFlight : public QuelElementContainer {
public:
    RoughFlight(GameCard* card, GameCard* rough, GameBoard* board);

private:
    void onFrameUpdate(const UpdateEvent& event);
    void approach();
    void mow();
    void end();

    Ref<GameCard> card;
    Ref<GameCard> rough;
    Ref<QuelEmitter> clippings;
    Point start;
    Point target;
    // -1 round the left side, 1 round the right.
    double side;
    double time = 0;
};

} // namespace game_lib
