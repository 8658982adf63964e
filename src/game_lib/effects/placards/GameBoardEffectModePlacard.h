// Announces fire, flawless or fever mode, and then sends the mode's light to the star meter.
#pragma once

#include "game_lib/effects/placards/GameBoardEffectPlacard.h"

namespace game_lib {

class GameBoardEffectModePlacard : public GameBoardEffectPlacard {
public:
    GameBoardEffectModePlacard(const Ref<QuelTexture>& title, const Ref<QuelTexture>& subtext);

    void queue() override;
    void show() override;
    // Unless forced, it first sends a light that has not left yet.
    void hide(bool forceHide = false) override;

private:
    bool isSupersededByFever() const;
    void placeLight();
    void sendLight();
    void onLightArrived();

    Ref<QuelImage> _cardsWorth;
    Ref<QuelImage> _light;
    bool _multiplierSent = false;
};

} // namespace game_lib
