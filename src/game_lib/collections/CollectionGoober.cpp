/*
 * Carries the icon of a won sticker through its life: popping out, waiting for a tap, and flying
 * to a strip. The constructor leaves the icon at scale 0 on the spawn point, and showing the
 * goober schedules the pop-out. A tap hands the goober to the UI manager, which later starts the
 * flight and learns of the landing by callback. The handles of the running movement and scaling
 * are kept so that a new phase can stop the previous one. Without a texture there is no icon, so
 * that has to be checked before the goober is shown.
 */
#include "game_lib/collections/CollectionGoober.h"

#include "game_lib/assets/Particles.h"
#include "game_lib/audio/SoundEffects.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/collections/Collectable.h"
#include "game_lib/collections/CollectionUIManager.h"
#include "game_lib/collections/Collections.h"
#include "game_lib/effects/BezierTranslate.h"
#include "game_lib/effects/Burst.h"
#include "game_lib/hud/LongDrive.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/ui/new_dialogs/NewGlowAnimation.h"
#include "quelmar/QuelStage.h"
#include "zqf/TimeMan.h"

#include <cmath>

namespace game_lib {

namespace {

constexpr double c_maxScale = 1;
constexpr double c_maxCollectScale = 0.495;
constexpr double c_animTime = 0.33;
constexpr double c_collectAnimTime = 0.33;
constexpr double OVERSHOOT = 1.1;
constexpr double TAP_SWELL = 1.25;
constexpr double POP_TIME = 0.1;
constexpr double LANDING_SHIFT = 10;

// The point is in the coordinates of the top layer. The icon's position can be passed as it is
// only while the goober itself stays at the layer's origin.
Ref<QuelEmitter> sparkle(Point at, double seconds) {
    return emitBurst(GameRoot::GameStage->getLayerTop(), Particles::LuckyConfig, at, seconds);
}

// There is one scale more than there are durations, since each duration covers the step between
// two neighbours. Both axes share the timing.
Ref<GenericEaser> scaleThrough(QuelElement* icon, const std::vector<double>& scales, std::vector<double> seconds,
                               Callback<> done = {}) {
    return GenericEaser::stepProp(icon, "scaleX", scales, std::move(seconds), GenericEaser::LINEAR, std::move(done))
        ->addStepProp("scaleY", scales);
}

} // namespace

CollectionGoober::CollectionGoober(const Ref<msg::CollectionItem>& item, Point spawn, Point target, Point hump1,
                                   Point hump2)
    : item_(item), target(target), hump1(hump1), hump2(hump2) {
    interactive = false;
    if (const auto texture = Collections::getCollectionItemTexture(item)) {
        icon = addChild(make<NewGlowAnimation>(texture, Collectable(item).getGlowStyle()));
        icon->setPosition(spawn);
        icon->setScale(0);
    }
}

double CollectionGoober::restScale() const {
    return c_maxScale * Collections::getCollectionItemTextureScale() * scaleModifier;
}

void CollectionGoober::show(double delay, double scale) {
    GameRoot::GameStage->getLayerTop()->addChild(this);
    scaleModifier = scale;
    interactive = true;
    addEventListener("click", method(this, &CollectionGoober::onClick));
    SoundEffects::play("getHeart");
    TimeMan::callAfter(method(this, &CollectionGoober::popOut), delay);
}

void CollectionGoober::popOut() {
    // The pop-out takes 0.33 s, and the scaling splits the same time: about 0.25 s up to 1.1 times
    // the resting size and 0.08 s back. The bounce follows and replaces the stored handle, so that
    // it too can be stopped.
    move = make<BezierTranslate>(icon, icon->position(), hump1, hump1, target, c_animTime, GenericEaser::ACCEL);
    const auto bounce = [this] { scaling = GenericEaser::scaleBounce(icon, OVERSHOOT * restScale(), POP_TIME); };
    scaling = scaleThrough(icon, {0, OVERSHOOT * restScale(), restScale()}, {0.75 * c_animTime, 0.25 * c_animTime},
                           closure(this, bounce));
}

void CollectionGoober::setVisible(double scale) {
    icon->setScale(scale);
}

void CollectionGoober::setDimmed(bool dimmed) {
    icon->setDimmed(dimmed);
}

void CollectionGoober::onClick() {
    // Clearing the flag in the test itself lets only the first tap through.
    if (!std::exchange(interactive, false))
        return;
    icon->stopAnimation();
    stopTweens();
    // The tap may come in the middle of the pop-out, so the size is set outright before the swell
    // starts from it.
    icon->setScale(restScale());
    // Not among the tweens that are stopped: the batch step may take the sticker first.
    GenericEaser::scaleTo(icon, TAP_SWELL * restScale(), TAP_SWELL * restScale(), POP_TIME, GenericEaser::LINEAR,
                          closure(this, [this] { CollectionUIManager::collectItem(this); }));
    sparkle(icon->position(), POP_TIME);
    SoundEffects::play("getHeart");
    if (const auto board = GameRoot::currentBoard(); board && !board->GameOver && board->Longdrive)
        board->Longdrive->collectableCollected();
}

void CollectionGoober::animateIconToDropDown(Point landing, Completion<> callback) {
    interactive = false;
    stopTweens();
    // The parent is used unchecked, so the goober must have been shown before.
    parent()->addChild(this);
    const Point start = icon->position();
    // A landing point of (512.7, 80.9) becomes (502, 80).
    const Point end{std::trunc(landing.x) - LANDING_SHIFT, std::trunc(landing.y)};
    const double size = c_maxCollectScale * Collections::getCollectionItemTextureScale();
    scaling = scaleThrough(icon, {icon->scaleX(), 2 * size, size}, {0.8 * c_collectAnimTime, 0.2 * c_collectAnimTime});
    // Five steps of about 0.05 s take 0.25 s together, so the flipping ends before the flight of
    // 0.33 s does.
    GenericEaser::stepProp(icon, "scaleY", {0, size, 0, size, 0, size}, std::vector(5, 0.15 * c_collectAnimTime),
                           GenericEaser::LINEAR);
    // The emitter gets the same path, duration and easing as the icon, which keeps the sparks on
    // it.
    make<BezierTranslate>(sparkle(start, c_collectAnimTime), start, hump2, hump1, end, c_collectAnimTime,
                          GenericEaser::ACCEL);
    const auto arrive = [this, end, callback] {
        // The icon is touched before the callback and not after it, because the callback may clean
        // up the goober and so drop the icon.
        icon->visible = false;
        sparkle(end, POP_TIME);
        callback();
    };
    move = make<BezierTranslate>(icon, start, hump2, hump1, end, c_collectAnimTime, GenericEaser::ACCEL,
                                 closure(this, arrive));
    SoundEffects::play("freePowerupDiscard");
}

void CollectionGoober::stopTweens() {
    // A pop-out that is still waiting has to be cancelled as well, or it would start in the middle
    // of the next phase.
    TimeMan::cancelCall(method(this, &CollectionGoober::popOut));
    if (move)
        std::exchange(move, nullptr)->stop();
    if (scaling)
        std::exchange(scaling, nullptr)->terminate();
}

void CollectionGoober::cleanup() {
    stopTweens();
    interactive = false;
    if (icon) {
        std::exchange(icon, nullptr)->cleanup();
        // The texture is given back only if an icon was made from it, and while the item is still
        // known. A second cleanup finds no icon and skips this.
        Collections::disposeCollectionItemTexture(item_);
    }
    removeChildren();
    item_ = nullptr;
    removeFromParent();
}

} // namespace game_lib
