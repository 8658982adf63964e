// What the bomb, the skyball and the worm share: they move a shape over the tableau and clear the free cards in it.
#pragma once

#include "game_lib/Prelude.h"
#include "game_lib/board/BoardState.h"
#include "zqf/UpdateEvent.h"

namespace game_lib {

class GameBoard;

// The frame clock keeps a running sweep alive.
class CardSweep : public Object {
protected:
    // The reach is multiplied by the perk of that type.
    CardSweep(GameCard* card, double radius, int perkType);

    virtual bool reaches(const GameCard& target) const = 0;
    virtual void hitCard(GameCard* target) = 0;

    // Hits the free cards within reach, in the order of the deal.
    void scan();
    // Plays the target's hazard. False for a locked or a rough card, which stays.
    bool breakThrough(GameCard* target);
    // The same, but the cards beneath the target, and a target that stays, are safe from then on.
    bool breakThroughOneLayer(GameCard* target);
    // Plays a bonus card; any other is scored and thrown to the side away from `fromX`, or else anywhere.
    void clear(GameCard* target, std::optional<double> fromX = {});

    Weak<GameBoard> board;
    Ref<GameCard> Card;
    double MaxRadius;
    CardList SafeCards;
};

} // namespace game_lib
