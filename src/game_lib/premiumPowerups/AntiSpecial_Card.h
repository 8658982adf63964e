// Removes every hazard of the tableau.
#pragma once

#include "game_lib/premiumPowerups/PremiumPowerupBase.h"

namespace game_lib {

// The tap names no single target: usePowerup ignores its card, and clearHazards goes over the
// whole tableau.
class AntiSpecial_Card : public PremiumPowerupBase {
public:
    AntiSpecial_Card();

    bool canPlayCard(GameCard* = nullptr) const override { return canUseOrBurn(); }

private:
    void init() override;
    void arm() override;
    void onItemObtained() override;
    Dropdown chooseDropdown() const override { return chooseDropdownWithBurn(); }
    void usePowerup(GameCard* card) override;
    void onPrevisHide(Completion<> onHidden) override;
    // Reads the board afresh, so it acts on the hazards present after the preview, not on those
    // scanned.
    void clearHazards();
};

} // namespace game_lib
