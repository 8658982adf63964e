// The mega powerup whose machine rises at the lower right and zaps free cards onto the discard, one by one.
#pragma once

#include "game_lib/premiumPowerups/MegaPowerupBase.h"
#include "quelmar/QuelElementContainer.h"
#include "quelmar/QuelEmitter.h"
#include "quelmar/QuelMovie.h"
#include "runtime/core/Timer.h"
#include "zqf/easing/GenericEaser.h"

#include <array>

namespace game_lib {

class GameBoard;
class GameCard;
class PauseableSoundEffect;

class ZereduRampage : public MegaPowerupBase {
public:
    static constexpr int MAX_SHOT_FRAMES = 5;

    // Uploads the machine's movies ahead of their first use.
    static void prepQuelMovies();

    ZereduRampage();

    void start(double scale, Completion<> onEnded = {}, bool preview = false) override;
    // Does no more than the base when the machine is missing or already leaving.
    void endPreview() override;
    void stop() override;
    void cleanup() override;
    void playBGMusic();

private:
    // As the value of _shootFrame, this makes flicker hide the zaps and stop listening to frames.
    static constexpr int FLICKER_OFF = -1;

    void build();
    void enter();
    void reveal();
    void onArrived();
    void flicker();
    void startBeamParticles();
    void stopBeamParticles();
    void rotateCycle();
    void idle();
    void onAimed(GameCard* card);
    void turnArm(double degrees, double seconds, const Easing& curve, const Callback<>& done);
    void scaleZappyThingieTo(double length);
    void removeCard(GameCard* card);
    void halt();
    void hideZeredu();
    void end();
    void stopMusic();
    void switchLoop(const std::string& name);
    void keepLoopInStep();
    void endLoop();

    Weak<GameBoard> board;
    Ref<QuelElementContainer> _zeredu;
    Ref<QuelElementContainer> _gunArm;
    // Children of _gunArm, so they turn with it.
    std::array<Ref<QuelImage>, MAX_SHOT_FRAMES> _zaps;
    Ref<QuelMovie> _armMovie;
    Ref<QuelMovie> _bodyMovie;
    Ref<QuelEmitter> _gunEmitter;
    Ref<QuelEmitter> _beamEmitter;
    // The spot around which flicker shakes the machine. endPreview moves it down by 20.
    Point _zereduOriginalPos;
    // Set while the machine slides in, which is how endPreview knows that it has not arrived. This
    // tween and the next two are kept so that halt can cut them off.
    Ref<GenericEaser> _zereduAnim;
    Ref<GenericEaser> tilt;
    Ref<GenericEaser> armTurn;
    int _shootFrame = FLICKER_OFF;
    // Goes down with each card played, not with each aim.
    int _cardsToRemove = 0;
    // Stays true once halt has set it, so the exit is not started twice.
    bool leaving = false;

    Ref<Timer> _tambloerTimer;
    std::string _tambloerLoopName;
    // Null while a pause silences the loop.
    Ref<PauseableSoundEffect> _tambloerLoopChannel;
    Ref<PauseableSoundEffect> _musicChannel;
};

} // namespace game_lib
