/*
 * Animates a level's pin in three ways: earned stars fly in one by one, a locked pin opens, and a
 * pin glows. Each star lands on a new plate before the next sets off, and a win that completes the
 * set ends with a gold flag. Timers and easers carry these sequences, so their later steps test
 * whether art is still there and, without it, go straight on to the completion. The glow keeps
 * itself going: the end of one tween starts the next for as long as the pin is on the stage.
 */
#include "game_lib/map/MapLevel.h"

#include "game_lib/assets/Particles.h"
#include "game_lib/audio/SoundEffects.h"
#include "game_lib/map/LevelDescriptor.h"
#include "game_lib/map/MapLevelArt.h"
#include "game_lib/ui/new_dialogs/ClipTools.h"
#include "quelmar/QuelEmitter.h"
#include "quelmar/QuelImage.h"
#include "quelmar/QuelMovie.h"
#include "quelmar/QuelUtils.h"
#include "runtime/display/Clip.h"
#include "runtime/text/TextField.h"
#include "zqf/TimeMan.h"
#include "zqf/Util.h"

#include <algorithm>

namespace game_lib {

namespace {

// Seconds from one star's landing to the next star's start, and also from the last landing to the
// completion.
constexpr double STAR_INTERVAL = 0.15;
constexpr double BURST_TIME = 0.1;
constexpr double BURST_RISE = 10;

constexpr Point GOLD_FLAG_POSITION{-9.6, -87.65};
constexpr double GOLD_FLAG_START_SCALE = 1.7;
constexpr double GOLD_FLAG_TIME = 0.25;

constexpr double MINI_FLAG_FADE_TIME = 0.1;
constexpr Point UNLOCK_POSITION{-67.95, -81.25};
// Added while the movie grows by half, this takes it from (-67.95, -81.25) to (-101.95, -121.25),
// about 1.5 times as far out, so it seems to grow from the pin's own origin.
constexpr Point UNLOCK_GROWTH_SHIFT{-34, -40};
constexpr double UNLOCK_GROWTH_TIME = 0.25;

constexpr double GLOWING_PIN_SCALE = 1.1;
constexpr double GLOW_FIRST_RISE_TIME = 0.75;
constexpr double GLOW_RISE_TIME = 0.8;
constexpr double GLOW_FALL_TIME = 0.2;
constexpr Point GLOW_POSITION{-52, -17};
constexpr Point GLOW_SCALE{3.5, 1.75};
constexpr Point FLAG_GLOW_CORNER{-65, -160};
constexpr Point FLAG_GLOW_SCALE{6.5, 4};
constexpr double FLAG_GLOW_SWELL = 1.2;
constexpr double FLAG_GLOW_TIME = 1;

Ref<QuelImage> makeGlow(Point scale) {
    const auto glow = make<QuelImage>(Particles::EmberTexture);
    QuelUtils::setObjectColor(glow, 0, 0, 0, 255, 255, 0);
    glow->setScale(scale.x, scale.y);
    return glow;
}

} // namespace

void MapLevel::playEarnedStarAnimations(int startingStar, int numStarsEarned, Completion<> onDone) {
    // Stars past the third are cut off: a start at 2 with 5 earned gives min(6, 3) = 3. With none
    // earned the last star lies below the first, so nothing flies and onDone runs at once.
    const int lastStar = std::min(startingStar + numStarsEarned - 1, MapLevelArt::NUM_STARS);
    if (startingStar < 1 || startingStar > lastStar)
        return onDone();
    // Must be taken before readStars, because only the step from fewer stars to all three brings
    // the gold flag.
    const int previous = _numStarsEarned;
    readStars();
    // The flag is put in front of the caller's completion: going from 1 star to 3, stars 2 and 3
    // fly, the flag pops, and then the original onDone runs.
    if (previous != MapLevelArt::NUM_STARS && _numStarsEarned == MapLevelArt::NUM_STARS)
        onDone = closure(this, [this, onDone] { popGoldFlag(onDone); });
    playEarnedStarAnim(startingStar, lastStar, onDone);
}

// Flies one star, then calls itself for the next by way of a timer; the call with a star past
// lastStar ends the chain.
void MapLevel::playEarnedStarAnim(int star, int lastStar, const Completion<>& onDone) {
    if (!art || star > lastStar)
        return onDone();
    const MapLevelArt::FlyingStar& source = art->stars[star - 1];
    // The third star has its pivot in the middle of its left edge, the others in their centre.
    const Point pivot{star == MapLevelArt::NUM_STARS ? 0 : source.texture->Width() / 2, source.texture->Height() / 2};
    const auto flying = _pinContainer->addChild(make<QuelElementContainer>());
    flying->addImage(source.texture);
    flying->setOffset(pivot.x, pivot.y);
    flying->setPosition(source.position + Point{pivot.x / 2, pivot.y});
    flying->setRotation(source.rotation);
    flying->setScale(0);

    const auto motion = make<TambloAnimation>();
    motion->addAnimation(flying, source.motion);
    motion->onComplete = closure(this, [this, flying, star, lastStar, onDone] {
        landStar(star, *flying);
        TimeMan::callAfter(closure(this, [=, this] { playEarnedStarAnim(star + 1, lastStar, onDone); }), STAR_INTERVAL);
    });
    motion->start();
    SoundEffects::play(SoundEffects::starKey(star));
}

void MapLevel::landStar(int star, QuelElement& flying) {
    flying.removeFromParent();
    // After the clean-up only the flying star is taken away; the chain still reaches onDone
    // through the next playEarnedStarAnim.
    if (!art)
        return;
    const auto burst = [&](const Ref<QuelEmitterConfig>& config, double rise) {
        const auto emitter = make<QuelEmitter>(config);
        emitter->setPosition(flying.x(), flying.y() - rise);
        _pinContainer->addChild(emitter)->start(BURST_TIME);
    };
    burst(Particles::SmallBurstConfig, BURST_RISE);
    burst(Particles::BulbSparksConfig, 0);
    // The old plate goes first, so that the flag's index is counted without it and the new plate
    // lies directly below the flag. Star 2 brings plates[2], the plate for two stars.
    _pinContainer->removeChild(_starsImage);
    _starsImage =
        _pinContainer->addChildAt(make<QuelImage>(art->plates[star]), _pinContainer->getChildIndex(_flagContainer));
}

void MapLevel::popGoldFlag(const Completion<>& onDone) {
    if (!art)
        return onDone();
    const auto flag = _flagContainer->addImage(drawFlag("map_link_goldFlag", "inst_levelNum", LARGE_PIN_SCALE));
    // The offset makes the flag shrink about its middle height; the position adds the same amount
    // back, so the flag comes to rest with its top at -87.65 * 1.5 = -131.475.
    flag->setOffset(0, flag->texture()->Height() / 2);
    flag->setPosition(GOLD_FLAG_POSITION * LARGE_PIN_SCALE + Point{0, flag->offsetY()});
    GenericEaser::scaleBounce(_flagContainer);
    GenericEaser::ease(flag, GOLD_FLAG_TIME, GenericEaser::LINEAR, onDone)
        ->addProp("scaleX", GOLD_FLAG_START_SCALE, 1)
        ->addProp("scaleY", GOLD_FLAG_START_SCALE, 1);
}

void MapLevel::playLevelUnlockAnimation(Completion<> onDone) {
    // Clearing the lock here lets the movie play only once: a later call finds the pin open and
    // just completes. Without art the lock is left as it was.
    if (!art || !std::exchange(_levelLocked, false))
        return onDone();
    GenericEaser::fadeOut(_flagContainer, MINI_FLAG_FADE_TIME);

    const auto clip = clips::createStopped("map_link_flagUnlockAnim");
    Util::setText(clip->get<TextField>("inst_flagFull.inst_levelNum"), std::to_string(_levelData->displayNumber()),
                  false);
    const auto movie = _pinContainer->addChild(QuelUtils::movieClipToQuelMovie(clip));
    movie->setPosition(UNLOCK_POSITION);

    // The pin's own large flag and tap areas take over from the movie at once: the movie's last frame could neither
    // glow nor turn gold at the first win with every star, and the top of the flag would take no taps.
    const Callback<> onGrown = closure(this, [this, onDone] {
        if (art) {
            _playerIsAtThisLevel = true;
            readStars();
            rebuild(false);
            startGlow();
        }
        onDone();
    });
    // Runs once the movie has had time to reach its last frame: 31 frames of 1/30 second are 30
    // steps, so one second.
    const auto grow = closure(this, [movie, onGrown] {
        const Point to = UNLOCK_POSITION + UNLOCK_GROWTH_SHIFT;
        GenericEaser::translateTo(movie, to.x, to.y, UNLOCK_GROWTH_TIME, GenericEaser::BOUNCE, onGrown)
            ->addProp("scaleX", SMALL_PIN_SCALE, LARGE_PIN_SCALE)
            ->addProp("scaleY", SMALL_PIN_SCALE, LARGE_PIN_SCALE);
    });
    movie->gotoAndPlay(1);
    // By the clock, because a movie that leaves the stage never ends.
    TimeMan::callAfter(grow, double(movie->movieDef()->Frames.size() - 1) * movie->movieDef()->SecondsPerFrame);
}

void MapLevel::startGlow() {
    // Clears an earlier glow, so that repeated calls do not stack overlays or tweens. It also
    // resets the scale and so must come before the next line.
    stopGlow();
    _pinContainer->setScale(GLOWING_PIN_SCALE);
    // Index 1 puts the glow above the container's lowest child and below the others.
    _glowOverlay = _pinContainer->addChildAt(makeGlow(GLOW_SCALE), 1);
    _glowOverlay->setPosition(GLOW_POSITION);

    _flagGlowOverlay = _flagContainer->addChildAt(makeGlow(FLAG_GLOW_SCALE), 0);
    _flagGlowOverlay->center();
    // The overlay swells about its centre, yet its corner at rest must lie on FLAG_GLOW_CORNER.
    // With an offsetX of 10, x becomes -65 + 10 * 6.5 = 0.
    _flagGlowOverlay->setPosition(FLAG_GLOW_CORNER + Point{_flagGlowOverlay->offsetX() * FLAG_GLOW_SCALE.x,
                                                           _flagGlowOverlay->offsetY() * FLAG_GLOW_SCALE.y});
    resumeGlow();
}

void MapLevel::stopGlow() {
    _pinContainer->setScale(1);
    // The tweens end before the overlays go, because the pulse methods use the overlays without a
    // null check.
    endGlowTweens();
    _pinContainer->removeChild(std::exchange(_glowOverlay, nullptr));
    _flagContainer->removeChild(std::exchange(_flagGlowOverlay, nullptr));
}

void MapLevel::endGlowTweens() {
    for (Ref<GenericEaser>* tween : {&_glowEaser, &_flagGlowEaser})
        if (*tween)
            std::exchange(*tween, nullptr)->terminate();
}

// The pulses end off the stage, and with the frame clock's calls at the end of a level.
void MapLevel::resumeGlow() {
    // Both overlays are made and dropped together, so this one test covers the flag's too.
    if (!_glowOverlay)
        return;
    endGlowTweens();
    _glowEaser =
        GenericEaser::ease(_glowOverlay, GLOW_FIRST_RISE_TIME, GenericEaser::LINEAR, method(this, &MapLevel::pulseGlow))
            ->addProp("alpha", 0, 1);
    // Back to the resting size, so that pulseFlagGlow begins by swelling wherever the last pulse
    // broke off.
    _flagGlowOverlay->setScale(FLAG_GLOW_SCALE.x, FLAG_GLOW_SCALE.y);
    pulseFlagGlow();
}

void MapLevel::pulseGlow() {
    if (!isOnStage())
        return;
    // The overlay's own alpha tells which way to go: a rise ends at 1, so a fall of 0.2 seconds
    // follows, then a rise of 0.8.
    const bool lit = _glowOverlay->alpha > 0.5;
    _glowEaser = GenericEaser::ease(_glowOverlay, lit ? GLOW_FALL_TIME : GLOW_RISE_TIME, GenericEaser::LINEAR,
                                    method(this, &MapLevel::pulseGlow))
                     ->addProp("alpha", lit ? 1 : 0, lit ? 0 : 1);
}

void MapLevel::pulseFlagGlow() {
    if (!isOnStage())
        return;
    // Compares with the midpoint of the two sizes: 6.5 at rest and 7.8 swollen give 7.15, which
    // leaves room for rounding at either end.
    const bool swollen = _flagGlowOverlay->scaleX() > FLAG_GLOW_SCALE.x * (1 + FLAG_GLOW_SWELL) / 2;
    const Point to = FLAG_GLOW_SCALE * (swollen ? 1 : FLAG_GLOW_SWELL);
    _flagGlowEaser = GenericEaser::scaleTo(_flagGlowOverlay, to.x, to.y, FLAG_GLOW_TIME, GenericEaser::ACCELDEACCEL,
                                           method(this, &MapLevel::pulseFlagGlow));
}

} // namespace game_lib
