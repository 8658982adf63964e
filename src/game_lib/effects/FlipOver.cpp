/*
 * Narrows a card to nothing and widens it again over 0.15 seconds, changing its face in the
 * middle, through a frame listener that removes itself at the end.
 */
#include "game_lib/effects/FlipOver.h"

#include "game_lib/board/GameCard.h"
#include "zqf/TimeMan.h"
#include "zqf/easing/GenericEaser.h"

#include <cmath>

namespace game_lib {

void FlipOver::flipCard(GameCard* card) {
    make<FlipOver>(card);
}

FlipOver::FlipOver(GameCard* card) : MyCard(card), toFacedown(!card->Facedown) {
    TimeMan::frameListen(method(this, &FlipOver::onFrameUpdate));
}

void FlipOver::onFrameUpdate(const UpdateEvent& event) {
    CurrTime = std::min(CurrTime + event.UpdateIdealDelta, FLIP_TIME);
    const double turned = GenericEaser::SINE.ease(CurrTime / FLIP_TIME);
    // The exchange lets the face change once, on the first frame at or past the middle, where the
    // cosine is near 0.
    if (turned >= 0.5 && !std::exchange(Flipped, true)) {
        MyCard->Facedown = toFacedown;
        MyCard->setCardImage();
    }
    MyCard->setScaleX(std::abs(std::cos(PI * turned)));
    if (CurrTime >= FLIP_TIME) {
        MyCard->setScaleX(1);
        TimeMan::stopFrameListen(method(this, &FlipOver::onFrameUpdate));
    }
}

} // namespace game_lib
