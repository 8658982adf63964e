// The frame under the draw pile, with its counter and x-ray view.
#pragma once

#include "game_lib/Prelude.h"
#include "quelmar/QuelElementContainer.h"

namespace game_lib {

class GameCard;

class CardFrame : public QuelElementContainer {
public:
    void setCardCount(int) {}                                       // PENDING
    void showCardCount() {}                                         // PENDING
    void setCardsLeft(int) {}                                       // PENDING
    void setXRayCard(const Ref<GameCard>&) {}                       // PENDING
    void activateXRayVision(bool) {}                                // PENDING
    void xRayPause() {}                                             // PENDING
    void xRayResume() {}                                            // PENDING
    void cleanup() {}                                               // PENDING
    void remove() {}                                                // PENDING
    Ref<QuelElementContainer> front = make<QuelElementContainer>(); // PENDING
};

} // namespace game_lib
