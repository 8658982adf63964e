// The lucky bounce: the card turns into a horseshoe that hops from free card to free card, clearing each.
#pragma once

#include "game_lib/Prelude.h"
#include "quelmar/QuelElement.h"
#include "zqf/UpdateEvent.h"

namespace game_lib {

class GameBoard;
class GameCard;

// It draws nothing itself. Times are in milliseconds.
class LuckyBounce : public QuelElement {
public:
    explicit LuckyBounce(GameCard* card);

    // Holds the board until the horseshoe has left the screen.
    void go();

private:
    void translateToRandomBoardCard();
    void translateOffScreen();
    void launchToward(Point end);
    void onFrameUpdate(const UpdateEvent& event);
    void moveAlongPath(double fraction);
    bool isOutOfBounds() const;
    Ref<GameCard> cardUnderHorseshoe() const;
    void bounceOn(GameCard* target);
    void hitCard(GameCard* target);
    void makeSticky(GameCard* target);
    void stop();

    Weak<GameBoard> board;
    Ref<GameCard> _card;
    double _radius;
    // False only when there was no card to aim at from the start.
    bool _travellingToBoardCard = false;
    bool _hitDetectActive = false;
    int _remainingBounces = 0;
    // Above 0, the last bounce leaves a new lucky card behind.
    int _stickyCardCount = 0;
    int _timePassed = 0;
    int _flyDuration = 600;
    Point _start;
    Point _vel;
    double _rotationAmount = 30;
    int _rotationDirection = 1;
};

} // namespace game_lib
