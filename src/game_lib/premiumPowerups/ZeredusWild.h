// The joker: it lies on the discard while the powerup is armed, and the tapped card is played onto it.
#pragma once

#include "game_lib/premiumPowerups/PremiumPowerupBase.h"
#include "zqf/easing/GenericEaser.h"

namespace game_lib {

class ZeredusWild : public PremiumPowerupBase {
public:
    ZeredusWild();

    bool canPlayCard(GameCard* card = nullptr) const override { return card && JokerCard; }

private:
    void init() override;
    void arm() override;
    void onItemObtained() override;
    void usePowerup(GameCard* card) override;
    void hide(Completion<> onHideComplete = {}) override;
    bool discardIsJoker() const;
    void layJoker();
    void onJokerArrived();
    void finishFlightIn();
    void takeJokerBack();

    Ref<GenericEaser> AddCardAnim;
    Ref<GameCard> JokerCard;
    bool CardPlayed = false;
};

} // namespace game_lib
