// Turns a free card into one of the level's bonus cards.
#pragma once

#include "game_lib/premiumPowerups/FaceChangePowerup.h"

namespace game_lib {

class GreatShot : public FaceChangePowerup {
public:
    static constexpr double convertTime = 0.5;

    GreatShot();

private:
    void init() override;
    void arm() override;
    void onItemObtained() override;
    Dropdown chooseDropdown() const override;
    void change(const Ref<GameCard>& card) override;
    void convert(const Ref<GameCard>& card);
    int pickKind() const;
};

} // namespace game_lib
