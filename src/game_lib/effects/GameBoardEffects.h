// Shows the board's fire, flawless and fever modes, the super combo and the met objective. It keeps no mode of its own.
#pragma once

#include "game_lib/Prelude.h"
#include "quelmar/ParticleFrames.h"
#include "quelmar/QuelElementContainer.h"
#include "quelmar/QuelEmitter.h"
#include "quelmar/QuelOffscreenLayer.h"
#include "zqf/easing/GenericEaser.h"

namespace game_lib {

class GameBoard;
class FireGlow;
class GameBoardEffectModePlacard;
class PauseableSoundEffect;
namespace tint_bake {
class TintedCopy;
}

class GameBoardEffects : public Object {
public:
    // The flames' vertical gravity: the more negative, the higher they rise.
    static constexpr double FlameGravityMin = -800;
    static constexpr double FlameGravityMax = -1800;
    static constexpr double FlameGravitySpike = -3000;
    static constexpr double FireBurstFade = -1500; // a second
    static constexpr uint32_t NO_TINT = 0xFFFFFF;

    explicit GameBoardEffects(GameBoard* board);

    void startFireMode();
    // The flames die down afterwards, as the fire meter drains.
    void endFireMode();
    void startFireEmitter();
    void stopFireEmitter();
    void startFeverMode();
    void endFeverMode();
    void startFlawlessMode();
    void endFlawlessMode();
    void showFlawlessVignette(double alpha);
    // A mode's start does not light the HUD; its placard does, when its light has flown there.
    void updateHUDLight();

    // Unless `filled`, the combo has broken.
    void startSuperCombo(int totalCombo, bool filled);
    void triggerChallengeComplete();

    // For fire's card trails and the bursts where those cards take off; drawn as the level starts. None where the
    // particles cannot be drawn from frames.
    const Ref<ParticleFrames>& trailFrames() const { return _trailFrames; }
    const Ref<ParticleFrames>& takeOffFrames() const { return _takeOffFrames; }

    void stop();
    void cleanup();

private:
    using Placard = Ref<GameBoardEffectModePlacard>;

    static void announce(Placard& placard, const Ref<QuelTexture>& title, const Ref<QuelTexture>& subtext);
    void withdraw(const Placard& placard);
    void buildFlawlessFrame();
    void tintFlawlessFrame(bool fever);
    void setBackgroundTint(uint32_t color);
    void onTintFrameUpdate(const UpdateEvent& event);
    // A tint that will hold is drawn into a copy of the picture, shown in front of it; one that is fading is not.
    void showTint(uint32_t color, bool lasting);
    void onCopyFrameUpdate(const UpdateEvent& event);
    void uncoverBackground();
    // Draws again the copies that a lost GPU context has emptied.
    void redrawLostCopies();
    double& flameGravity() const { return _fireEmitter->getConfig()->mGravityY; }
    void setFlameColors(const ColorArgb& start, const ColorArgb& end, const ColorTransform& glowTint);
    void onFireFrameUpdate(const UpdateEvent& event);
    void puffSmoke();
    void stopFireSound();
    void convertCardsToBonus(int count, bool copiesToDrawPile);

    Weak<GameBoard> _board;
    Ref<QuelEmitter> _fireEmitter;
    Ref<QuelEmitter> _smokeEmitter;
    Ref<QuelEmitter> _flawlessEmitter;
    Ref<FireGlow> _fireGlow;
    // Holds the blaze and the flames.
    Ref<QuelOffscreenLayer> _fireLayer;
    Ref<ParticleFrames> _trailFrames;
    Ref<ParticleFrames> _takeOffFrames;
    Ref<QuelElementContainer> _flawlessFrame;
    // The frame's two strips, as they are and in fever's colours once fever has needed them.
    std::array<Ref<QuelTexture>, 2> _frameArt;
    std::array<Ref<tint_bake::TintedCopy>, 2> _feverFrameArt;
    Ref<tint_bake::TintedCopy> _backgroundCopy;
    Ref<QuelImage> _tintedBackground;
    // The picture under that copy, hidden until the copy goes.
    Weak<QuelImage> _coveredPicture;
    double _coveredAlpha = 1;
    Ref<GenericEaser> _easer;
    Ref<PauseableSoundEffect> _fireSoundChannel;
    uint32_t _tintColor = NO_TINT;
    uint32_t _tintColorStart = NO_TINT;
    double _tintPct = 0;
    Placard _firePlacard;
    Placard _flawlessPlacard;
    Placard _feverPlacard;
};

} // namespace game_lib
