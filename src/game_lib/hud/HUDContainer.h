// The upper HUD of a level: the star meter and a tournament's countdown. The objective adds its own meter.
#pragma once

#include "game_lib/hud/HudStarMeter.h"

namespace quelmar {
class QuelText;
}

namespace game_lib {

class MultiplierLight;

class HUDContainer : public QuelElementContainer {
public:
    static constexpr double UPPER_HUD_SCALE_PHONE_DEVICES = 1;
    static constexpr double UPPER_HUD_SCALE_PAD_DEVICES = 0.9;

    explicit HUDContainer(const Ref<LevelDescriptor>& level);
    ~HUDContainer() override;

    static double upperHUDScale() { return _upperHUDScale; }

    void enableStars(bool starsEnabled, bool isTournament);
    void updateStarMeter(int score) { starMeter->setScore(score); }
    int getStarsEarned() const { return starMeter->getEarned(); }

    void setFiremode(bool on);
    void setFlawless(bool on);
    void setFevermode(bool on);
    void setSuperFlawless(bool on) { setFlawless(on); }
    void setSuperFever(bool on) { setFevermode(on); }

    void show();
    // Waits for a star in flight.
    void hide(bool remove = true);

    // The countdown stays hidden while a mode is on.
    void showTournamentTimer();
    void hideTournamentTimer();
    void pulseTournamentTimer();
    void onTournamentTimer();

    const Ref<HudStarMeter> starMeter;
    // Not on the stage: the star meter's badges show the modes.
    const Ref<QuelElementContainer> lights;
    const Ref<QuelText> TournamentTimerText;

private:
    bool isAnyLightOn() const;
    void switchLight(MultiplierLight& light, bool on);
    void suspendTournamentTimer();
    void onShown();

    static inline double _upperHUDScale = 1;

    Ref<MultiplierLight> FeverLight;
    Ref<MultiplierLight> FireLight;
    Ref<MultiplierLight> FlawlessLight;
    bool IsTournament = false;
    bool TournamentTimerActive = false;
};

} // namespace game_lib
