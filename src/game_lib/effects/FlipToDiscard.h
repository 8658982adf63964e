// A card turns over while it hops from the draw pile to a discard pile, or back again in an undo.
#pragma once

#include "game_lib/Prelude.h"
#include "zqf/UpdateEvent.h"

namespace game_lib {

class BezierTranslate;
class GameBoard;
class GameCard;

class FlipToDiscard : public Object {
public:
    static constexpr double FLIP_TIME = 0.3;
    static constexpr double REVERSE_FLIP_TIME = 0.4;

    // With `doubleInit` the card fades in at mid-screen, to open the second pile.
    static void flipCardToDiscard(GameCard* card, GameBoard* board, int indexPos, double drawX, double discardX,
                                  bool leftDiscard = false, bool doubleInit = false);
    static void flipCardToDraw(GameCard* card, GameBoard* board, double drawX, double discardX,
                               bool leftDiscard = false);

    FlipToDiscard(GameCard* card, GameBoard* board, bool leftDiscard);

private:
    void showStandIn(const Ref<GameCard>& standIn, double x);
    void hopTo(double x, double overshoot, Completion<> onArrival);
    void onFrameUpdate(const UpdateEvent& event);
    void replaceStandIn();
    void stopTurning();
    void landOnDiscard();
    void landOnDrawPile();

    Ref<GameCard> MyCard;
    // A stand-in for the first half of the turn, and then the card itself.
    Ref<GameCard> CardDisplay;
    Weak<GameBoard> Board;
    Weak<BezierTranslate> Bezier;
    int IndexPos = 0;
    bool LeftDiscard;
    bool DoubleInit = false;
    bool Reverse = false;
    double StartScale;
    double duration = FLIP_TIME;
    double CurrTime = 0;
};

} // namespace game_lib
