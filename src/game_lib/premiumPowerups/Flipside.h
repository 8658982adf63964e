// Flips every face-up ordinary card to a suit of the other colour.
#pragma once

#include "game_lib/premiumPowerups/PremiumPowerupBase.h"

namespace game_lib {

class Flipside : public PremiumPowerupBase {
public:
    static constexpr double FLIP_TIME = 0.4;

    static int getFlippedSuit(int suit);

    Flipside();

    bool canPlayCard(GameCard* = nullptr) const override { return canUseOrBurn(); }

private:
    void init() override;
    void arm() override;
    Dropdown chooseDropdown() const override { return chooseDropdownWithBurn(); }
    void usePowerup(GameCard* card) override;
    void flipAll();
};

} // namespace game_lib
