// Undoes the last draw or play. Its preview folds the discard aside, to show the card that would come back.
#pragma once

#include "game_lib/premiumPowerups/PremiumPowerupBase.h"

namespace game_lib {

class Zovavezi : public PremiumPowerupBase {
public:
    static constexpr double CARD_TINT = 0.9;

    Zovavezi();

    bool available() const override;
    bool canPlayCard(GameCard* = nullptr) const override { return available(); }

private:
    void init() override;
    void arm() override;
    void onItemObtained() override;
    void usePowerup(GameCard* card) override;
    void cleanup() override;
    void layPreviousCardUnder(const Ref<GameCard>& top, bool second);
    void holdOffDrawing();
    void trigger();

    CardList previousCards;
    bool ZovaveziTriggered = false;
};

} // namespace game_lib
