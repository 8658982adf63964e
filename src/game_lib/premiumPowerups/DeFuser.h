// Turns a free bonus card into an ordinary one.
#pragma once

#include "game_lib/premiumPowerups/FaceChangePowerup.h"

namespace game_lib {

class DeFuser : public FaceChangePowerup {
public:
    // Seconds for the wipe of a face-up card, and so the time from its change to end.
    static constexpr double defuseTime = 1.8;

    DeFuser();

    bool canPlayCard(GameCard* = nullptr) const override { return canUseOrBurn(); }

private:
    void init() override;
    void arm() override;
    void onItemObtained() override;
    Dropdown chooseDropdown() const override { return chooseDropdownWithBurn(); }
    void change(const Ref<GameCard>& card) override;
    // Sets the new rank and suit, then calls end itself or leaves that to the wipe.
    void defuse(const Ref<GameCard>& card);
};

} // namespace game_lib
