// What the de-fuser and the great shot share: the tapped card bounces, and its old face is wiped off a new one.
#pragma once

#include "game_lib/premiumPowerups/PremiumPowerupBase.h"

namespace game_lib {

class FaceChangePowerup : public PremiumPowerupBase {

protected:
    static constexpr double bounceTime = 0.3;

    using PremiumPowerupBase::PremiumPowerupBase;

    // The card has stopped dancing and stands at its own angle.
    virtual void change(const Ref<GameCard>& card) = 0;

    static void bounce(const Ref<GameCard>& card, Completion<> next);
    static void wipe(const Ref<GameCard>& card, const Ref<QuelTexture>& oldFace, double seconds, Completion<> next);

private:
    void usePowerup(GameCard* card) override;
};

} // namespace game_lib
