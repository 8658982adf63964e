#include "game_lib/effects/FlipToDiscard.h"

#include "game_lib/audio/SoundEffects.h"
#include "game_lib/board/DeckCard.h"
#include "game_lib/board/DrawDeck.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/board/GameCard.h"
#include "game_lib/effects/BezierTranslate.h"
#include "game_lib/effects/SpinArc.h"
#include "game_lib/hud/CardFrame.h"
#include "zqf/AppBase.h"
#include "zqf/TimeMan.h"

#include <cmath>

namespace game_lib {

namespace {

constexpr double HOP_HEIGHT = 140;
constexpr double HOP_LEAN = 20;
constexpr double FADE_IN_TIME = 0.5;

} // namespace

void FlipToDiscard::flipCardToDiscard(GameCard* card, GameBoard* board, int indexPos, double drawX, double discardX,
                                      bool leftDiscard, bool doubleInit) {
    const auto flip = make<FlipToDiscard>(card, board, leftDiscard);
    flip->IndexPos = indexPos;
    flip->DoubleInit = doubleInit;
    if (doubleInit) {
        discardX = GameBoard::DOUBLEDISCARD1_X;
        flip->CardDisplay = board->CardEffects->addChild(card);
        card->setPosition(discardX, AppBase::ScreenHeight / 2.0);
        GenericEaser::fadeIn(card, FADE_IN_TIME);
    } else {
        flip->showStandIn(make<GameCard>(0, GameCard::SUIT_BACK), drawX);
    }
    board->_cardFrame->cardHitPail();
    flip->hopTo(discardX, -HOP_LEAN, method(flip, &FlipToDiscard::landOnDiscard));
}

void FlipToDiscard::flipCardToDraw(GameCard* card, GameBoard* board, double drawX, double discardX, bool leftDiscard) {
    const auto flip = make<FlipToDiscard>(card, board, leftDiscard);
    flip->Reverse = true;
    flip->duration = leftDiscard ? FLIP_TIME : REVERSE_FLIP_TIME;
    flip->showStandIn(make<GameCard>(card->Value, card->Suit), discardX);
    card->Facedown = true;
    card->setCardImage();
    flip->hopTo(drawX, HOP_LEAN, method(flip, &FlipToDiscard::landOnDrawPile));
}

FlipToDiscard::FlipToDiscard(GameCard* card, GameBoard* board, bool leftDiscard)
    : MyCard(card), Board(board), LeftDiscard(leftDiscard), StartScale(card->scaleX()) {
    TimeMan::frameListen(method(this, &FlipToDiscard::onFrameUpdate));
}

void FlipToDiscard::showStandIn(const Ref<GameCard>& standIn, double x) {
    CardDisplay = Board->CardEffects->addChild(standIn);
    CardDisplay->setPosition(x, GameBoard::DECK_Y);
    CardDisplay->setScale(GameBoard::DECK_SCALE);
}

void FlipToDiscard::hopTo(double x, double overshoot, Completion<> onArrival) {
    const Point from = CardDisplay->position();
    const double top = from.y - HOP_HEIGHT;
    // Both middle points lie 140 above the start, and the second is shifted sideways by 20, to the
    // left on the way to a discard pile and to the right on the way back.
    Bezier = make<BezierTranslate>(CardDisplay, from, Point{from.x, top}, Point{x + overshoot, top}, Point{x, from.y},
                                   duration, GenericEaser::LINEAR, std::move(onArrival));
    SoundEffects::playCardDrawSound();
}

void FlipToDiscard::onFrameUpdate(const UpdateEvent& event) {
    // A double init goes straight to progress 1, which gives a rotation of 360 and a width factor
    // of 1, so the card hops without seeming to turn.
    CurrTime = DoubleInit ? duration : std::min(CurrTime + event.UpdateIdealDelta, duration);
    const double progress = CurrTime / duration;
    CardDisplay->setRotation((Reverse ? -360 : 360) * progress);
    if (progress >= 0.5 && CardDisplay != MyCard)
        replaceStandIn();
    CardDisplay->setScaleX(std::abs(std::cos(PI * progress)) * StartScale);
}

void FlipToDiscard::replaceStandIn() {
    MyCard->setPosition(CardDisplay->position());
    CardDisplay->removeFromParent();
    CardDisplay = Board->CardEffects->addChild(MyCard);
    Bezier->_dispObj = MyCard;
}

void FlipToDiscard::stopTurning() {
    TimeMan::stopFrameListen(method(this, &FlipToDiscard::onFrameUpdate));
    MyCard->setScaleX(StartScale);
    MyCard->setRotation(0);
}

void FlipToDiscard::landOnDiscard() {
    stopTurning();
    SpinArc::landOnPile(MyCard, Board, IndexPos, LeftDiscard, DoubleInit);
    Board->onDrawComplete();
}

void FlipToDiscard::landOnDrawPile() {
    stopTurning();
    // The pile holds DeckCard records, so value, suit and Shown are copied before the displayed
    // card is removed. The card count below is read after this addition.
    Board->Draw->addTopCard(make<DeckCard>(MyCard->Value, MyCard->Suit, MyCard->Shown));
    MyCard->removeFromParent();
    Board->setDrawClickable(true);
    Board->onDrawComplete();
    Board->setXRayCard();
    Board->_cardFrame->setCardsLeft(Board->Draw->length());
    Board->DrawButton->visible = true;
}

} // namespace game_lib
