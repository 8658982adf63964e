// The store's item that launches the rampage. Its machine waits on the screen while the item is armed.
#pragma once

#include "game_lib/premiumPowerups/PremiumPowerupBase.h"

namespace game_lib {

class Mega : public PremiumPowerupBase {
public:
    Mega();

    bool available() const override { return true; }
    void stop(Completion<> onStopped = {}) override;

private:
    void arm() override;
    void usePowerup(GameCard* card) override;
    void onMachineGone();
};

} // namespace game_lib
