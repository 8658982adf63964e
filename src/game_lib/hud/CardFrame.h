// The stand of the draw pile, with its counter of the cards left and the x-ray preview of the next card.
#pragma once

#include "game_lib/Prelude.h"
#include "quelmar/QuelElementContainer.h"
#include "zqf/UpdateEvent.h"

namespace quelmar {
class QuelText;
class QuelTextRendered;
} // namespace quelmar

namespace game_lib {

class GameCard;

class CardFrame : public QuelElementContainer {
public:
    CardFrame();
    ~CardFrame() override;

    // Where the board rests the frame.
    static double restY();

    // What lies above the cards. The board puts it there, and it follows the frame.
    const Ref<QuelElementContainer> front = make<QuelElementContainer>();

    void setY(double y) override;
    // How many piles stand in the frame, the draw pile included.
    void setCardCount(int piles = 2);
    void setWidth(double width, double offset = 0);

    void showCardCount();
    // Does nothing before showCardCount.
    void setCardsLeft(int count);
    void updateCardStack(int count);
    void cardHitPail();

    void xRayStart(Completion<> onDone = {});
    void activateXRayVision(bool on);
    // None turns the preview off.
    void setXRayCard(const Ref<GameCard>& card);
    void xRayPause();
    void xRayResume();

    void cleanup() { activateXRayVision(false); }
    void remove();

private:
    void restartXRayCycle();
    void onXRayUpdate(const UpdateEvent& event);
    void flashXRay(const Ref<QuelElementContainer>& layer, Completion<> onDone);
    void revealXRay(const Ref<QuelElement>& flash, Completion<> onDone);
    Point xRayFocus(const QuelElement& layer) const;

    Ref<QuelImage> _pail;
    Ref<QuelImage> _footer;
    Ref<QuelElementContainer> _drawPileCount;
    Ref<QuelImage> normalDisc;
    Ref<QuelImage> redDisc;
    Ref<QuelTextRendered> _cardsLeftLabel;
    Ref<QuelText> _cardsLeftCount;

    Ref<GameCard> _xRayVisionCard;
    Ref<QuelImage> xRayGlow;
    bool _useXRayVision = false;
    bool _xRayPaused = false;
    double _xRayCurrentTime = 0;
};

} // namespace game_lib
