// Shoots a free card: it swings from the hit, drops off the screen, and scores.
#pragma once

#include "game_lib/premiumPowerups/PremiumPowerupBase.h"

namespace game_lib {

class Bullseye : public PremiumPowerupBase {
public:
    Bullseye();

private:
    void init() override;
    void arm() override;
    void onItemObtained() override;
    Dropdown chooseDropdown() const override;
    void usePowerup(GameCard* card) override;
    void punchHole();
    // A callback that runs the step after a short pause.
    Callback<> pauseBefore(void (Bullseye::*step)());
    void settle();
    void drop();
    void score();

    Ref<GameCard> target;
    double settleAngle = 0;
};

} // namespace game_lib
