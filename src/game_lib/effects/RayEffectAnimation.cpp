/*
 * Two sets of rays are built around one centre, and each frame turns them by equal and opposite
 * steps while every ray's foot is kept on a fixed ellipse. The constructor builds all of it,
 * start() sets it moving and shows it, and stop() leads to cleanup(), at once or after a fade. The
 * sets share a container that carries the scale, apart from the emitter. Once cleanup() has
 * emptied _rays, start() and raySurge() do nothing.
 */
#include "game_lib/effects/RayEffectAnimation.h"

#include "game_lib/assets/Particles.h"
#include "game_lib/assets/Textures.h"
#include "quelmar/QuelUtils.h"
#include "runtime/display/Clip.h"
#include "runtime/display/ClipLibrary.h"
#include "zqf/TimeMan.h"
#include "zqf/Util.h"

#include <cmath>

namespace game_lib {

namespace {

constexpr double CLOCKWISE_MAX_ALPHA = 0.5;
constexpr double COUNTER_CLOCKWISE_MAX_ALPHA = 0.8;
// At a half width of 160 the glow is 2 * 160 * 1.5 = 480 wide.
constexpr double GLOW_SIZE = 1.5; // of the ellipse
constexpr double SURGE_LENGTH = 1.5;
constexpr double SURGE_TIME = 0.8;

// The holder carries a ray's angle and its twinkling alpha, the image inside it the distance from
// the centre and the length. Thus turning, twinkling and surging never write to the same property
// of the same element.
Ref<QuelElement> imageIn(const Ref<QuelElement>& holder) {
    return holder.as<QuelElementContainer>()->getChildAt(0);
}

} // namespace

Ref<RayEffectAnimation> RayEffectAnimation::createRewardAnimationFromStyle(const NewRayEffectStyle& style) {
    const auto effect = make<RayEffectAnimation>(nullptr, style.numRays, style.rotationRate, style.ellipseHalfWidth,
                                                 style.ellipseHalfHeight, style.showEmitter);
    // The scale has to go through these setters, which pass it to the rays and the emitter and
    // leave the effect's own scale alone.
    effect->setScaleX(style.horizontalScale);
    effect->setScaleY(style.verticalScale);
    return effect;
}

RayEffectAnimation::RayEffectAnimation(const Ref<QuelTexture>& rayTexture, int numRays, double rotationRate,
                                       double ellipseHalfWidth, double ellipseHalfHeight, bool showEmitter)
    : _rotationRate(rotationRate),
      _ellipseHalfWidth(ellipseHalfWidth > 0 ? ellipseHalfWidth : DEFAULT_ELLIPSE_HALFWIDTH),
      _ellipseHalfHeight(ellipseHalfHeight > 0 ? ellipseHalfHeight : DEFAULT_ELLIPSE_HALFHEIGHT) {
    const Ref<QuelTexture> texture =
        rayTexture ? rayTexture : QuelUtils::displayObjectToTexture(ClipLibrary::create("link_singleRay"));
    if (showEmitter)
        _emitter = addChild(make<QuelEmitter>(Particles::FireworksConfig, Particles::StarTexture));
    _rayContainer = addChild(make<QuelElementContainer>());
    _raysCCW = _rayContainer->addChild(make<QuelElementContainer>());
    _rays = _rayContainer->addChild(make<QuelElementContainer>());
    for (int i = 0; i < numRays; ++i) {
        // 15 rays stand 24 degrees apart, from 0 to 336. The floating-point 360.0 keeps the
        // spacing even for a count such as 7, which does not divide 360.
        const double angle = i * 360.0 / numRays;
        addRay(*_rays, texture, angle, CLOCKWISE_MAX_ALPHA);
        const Ref<QuelImage> bright = addRay(*_raysCCW, texture, angle, COUNTER_CLOCKWISE_MAX_ALPHA);
        // One offset for all three channels lightens the ray towards white, by a different amount
        // for each ray.
        const double light = Util::randRange(50, 255);
        bright->setColorTransform({.redOffset = light, .greenOffset = light, .blueOffset = light});
    }
    // These are the arguments, not the members with their defaults filled in, so a half size of 0
    // scales the glow down to nothing.
    addGlow(ellipseHalfWidth, ellipseHalfHeight);
    alpha = 0;
    interactive = false;
}

Ref<QuelImage> RayEffectAnimation::addRay(QuelElementContainer& set, const Ref<QuelTexture>& texture, double angle,
                                          double maxAlpha) {
    const auto holder = set.addChild(make<QuelElementContainer>());
    holder->setRotation(angle);
    const Ref<QuelImage> ray = holder->addImage(texture, 0, 0, 1, Util::randRange(0.8, 1.3));
    ray->setAdditive();

    const auto twinkle = GenericEaser::ease(holder, Util::randRange(0.5, 1.3), GenericEaser::WAVE);
    // The lower end is drawn first and bounds the upper one, so the range cannot turn over: with a
    // low of 0.2, a clockwise ray peaks somewhere between 0.2 and 0.5.
    const double low = Util::randRange(0.1, 0.3);
    twinkle->addProp("alpha", low, Util::randRange(low, maxAlpha))->Repeat = true;
    // A repeating easer does not end by itself, so it is kept for cleanup() to terminate.
    _fadeEasers.push_back(twinkle);
    return ray;
}

void RayEffectAnimation::addGlow(double halfWidth, double halfHeight) {
    const Ref<QuelTexture> texture = Textures::MiscGame->getTexture("pylon_glow");
    const Ref<QuelImage> glow = _rayContainer->addImage(texture);
    glow->center();
    glow->setAdditive();
    glow->setScale(2 * halfWidth / texture->Width() * GLOW_SIZE, 2 * halfHeight / texture->Height() * GLOW_SIZE);
}

void RayEffectAnimation::setScaleX(double scale) {
    _rayContainer->setScaleX(scale);
    scaleEmitter();
}

void RayEffectAnimation::setScaleY(double scale) {
    _rayContainer->setScaleY(scale);
    scaleEmitter();
}

void RayEffectAnimation::scaleEmitter() {
    // There is no emitter when the style leaves it out, nor after stop(), while the rays can still
    // be scaled.
    if (_emitter)
        _emitter->setScale((scaleX() + scaleY()) / 2);
}

void RayEffectAnimation::start(bool fadeIn) {
    // After cleanup() there are no sets left, and a frame update would reach through null.
    if (!_rays)
        return;
    TimeMan::frameListen(method(this, &RayEffectAnimation::onFrameUpdate));
    if (_emitter)
        _emitter->start();
    if (fadeIn)
        _fadeInOutAnim = GenericEaser::fadeIn(this, FADE_INOUT_TIME);
    else
        alpha = 1;
}

void RayEffectAnimation::raySurge() {
    if (!_rays)
        return;
    for (const Ref<QuelElementContainer>& set : {_rays, _raysCCW}) {
        for (const Ref<QuelElement>& holder : set->children()) {
            const Ref<QuelElement> ray = imageIn(holder);
            // Only the length changes: a ray with a vertical scale of 1.2 goes to 1.8, and its
            // width stays.
            GenericEaser::scaleTo(ray, ray->scaleX(), SURGE_LENGTH * ray->scaleY(), SURGE_TIME, GenericEaser::WAVE)
                ->Reset = true;
        }
    }
}

void RayEffectAnimation::stop(bool fadeOut) {
    // A fade-in that is still running would go on writing the alpha against the fade-out.
    if (_fadeInOutAnim)
        _fadeInOutAnim->terminate();
    TimeMan::cancelCall(method(this, &RayEffectAnimation::raySurge));
    // Taking the emitter out of the member means that a second stop() does not stop it again. The
    // rays keep turning through a fade-out, since the frame listener goes only in cleanup().
    if (const auto emitter = std::exchange(_emitter, nullptr))
        emitter->stop();
    if (fadeOut)
        _fadeInOutAnim = GenericEaser::fadeOut(this, FADE_INOUT_TIME, method(this, &RayEffectAnimation::cleanup));
    else
        cleanup();
}

void RayEffectAnimation::onFrameUpdate(const UpdateEvent& event) {
    const double step = _rotationRate * event.UpdateIdealDelta;
    turn(*_rays, step);
    turn(*_raysCCW, -step);
}

void RayEffectAnimation::turn(QuelElementContainer& set, double degrees) const {
    set.setRotation(set.rotation() + degrees);
    for (const Ref<QuelElement>& holder : set.children()) {
        // The ray's direction on screen is its own angle plus that of its set. The distance to the
        // ellipse has to be worked out anew each frame, because the ellipse stays still while the
        // rays sweep round it. With half sizes of 160 and 80, an angle of 0 is vertical and gives
        // 160 * 80 / 160 = 80, and 90 degrees gives 160. The constructor makes both half sizes
        // positive, so the divisor is never zero.
        const double angle = (holder->rotation() + set.rotation()) * Util::DegreeToRadian;
        imageIn(holder)->setY(_ellipseHalfWidth * _ellipseHalfHeight /
                              std::hypot(_ellipseHalfWidth * std::cos(angle), _ellipseHalfHeight * std::sin(angle)));
    }
}

// The ray texture goes with the last image that shows it.
void RayEffectAnimation::cleanup() {
    // This comes before the sets are dropped, as onFrameUpdate() uses them unchecked.
    TimeMan::stopFrameListen(method(this, &RayEffectAnimation::onFrameUpdate));
    TimeMan::cancelCall(method(this, &RayEffectAnimation::raySurge));
    for (const Ref<GenericEaser>& twinkle : std::exchange(_fadeEasers, {}))
        twinkle->terminate();
    removeFromParent();
    removeChildren();
    _rayContainer->removeChildren();
    // _rayContainer stays, because the scale getters and setters still go through it.
    _rays = _raysCCW = nullptr;
}

} // namespace game_lib
