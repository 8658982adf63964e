/*
 * Moves a footer icon into and out of its row, and animates its glow, hops and jiggles. `showing`
 * flips when a slide starts, and onClicked() and unlock() go by it. flash() and flashOnce() share
 * one glow tween, while nagging and announcing repeat through timed calls that annoyPlayer(false)
 * and announceToPlayer(false) cancel.
 */
#include "game_lib/hud/StripIcon.h"

#include "game_lib/audio/SoundEffects.h"
#include "game_lib/ui/HoverUtils.h"
#include "quelmar/QuelImage.h"
#include "zqf/TimeMan.h"
#include "zqf/Util.h"

namespace game_lib {

namespace {

constexpr double SLIDE_SECONDS = 0.2;
constexpr double OUT_OF_ROW_Y = 200;
constexpr double TAP_LOCK_SECONDS = 1;
constexpr double FULL_GLOW = 34;
constexpr double ANNOUNCE_INTERVAL = 3;
constexpr int HOPS = 2;
constexpr double HOP_HEIGHT = 20;
constexpr double HALF_HOP_SECONDS = 0.1;

} // namespace

void StripIcon::createImage(const Ref<QuelTexture>& texture, const Callback<>& onTap) {
    image = addChild(make<QuelImage>(texture));
    image->addEventListener(Util::TouchClickEvent, closure(this, [onTap] { onTap(); }));
    HoverUtils::enableHoverDefault(image);
}

double StripIcon::height() const {
    return image->texture()->Height();
}

void StripIcon::slideIn(double footerHeight, const Callback<>& onDone) {
    showing = true;
    // With a footer of 120 and an offset of 30, the icon comes to rest at 90.
    slideTo(footerHeight - rowOffset.y, GenericEaser::DEACCEL, onDone, false);
}

void StripIcon::slideOut(const Callback<>& onDone) {
    showing = false;
    slideTo(OUT_OF_ROW_Y, GenericEaser::ACCEL, onDone, true);
}

void StripIcon::slideTo(double toY, Easing curve, const Callback<>& onDone, bool leaveRow) {
    if (slideTween)
        slideTween->terminate();
    // Lands on the exact target, and leaves the parent before onDone runs, so that the callback
    // finds the row already without the icon.
    const auto arrive = closure(this, [this, toY, onDone, leaveRow] {
        TimeMan::removeEventListener(TimeMan::CLEAR, method(this, &StripIcon::finishSlide));
        setY(toY);
        if (leaveRow)
            removeFromParent();
        onDone();
    });
    slideTween = GenericEaser::ease(this, SLIDE_SECONDS, std::move(curve), arrive)->addProp("y", y(), toY);
    slideTween->setTimemanRealtime(true);
    // The end of a level drops every tween, and the icon must not stay half way.
    TimeMan::addEventListener(TimeMan::CLEAR, method(this, &StripIcon::finishSlide));
}

void StripIcon::onClicked() {
    if (!showing)
        return;
    setEnabled(false);
    SoundEffects::play("button");
    flash(false);
    scaleBounce();
    // unlock() goes by `showing`, so an icon that starts to slide out within this time stays off.
    TimeMan::callAfter(method(this, &StripIcon::unlock), TAP_LOCK_SECONDS);
}

void StripIcon::flash(bool on, double period) {
    // The old glow must end here, as startGlow() merely overwrites the reference and would leave
    // two tweens working on the tint.
    if (glowTween)
        glowTween->terminate();
    if (!on)
        return;
    startGlow(period);
    glowTween->Repeat = true;
}

void StripIcon::flashOnce(double period) {
    flash(false);
    startGlow(period);
}

void StripIcon::startGlow(double period) {
    glowTween = GenericEaser::ease(this, period, GenericEaser::WAVE)->addProp("tint", 0, FULL_GLOW);
    glowTween->Reset = true;
}

void StripIcon::jiggle() {
    image->setRotation(0);
    GenericEaser::wiggle(image, 12, 0.5);
}

void StripIcon::scaleBounce() {
    image->setScale(1);
    GenericEaser::scaleBounce(image, 1.15, 0.5);
}

void StripIcon::annoyPlayer(bool on) {
    // Cancelled in either case, so that a second call with true does not double the nagging.
    TimeMan::cancelCall(method(this, &StripIcon::jiggle));
    TimeMan::cancelCall(method(this, &StripIcon::nagGlow));
    if (!on)
        return;
    if (jigglesWhenNagging)
        TimeMan::callAfter(method(this, &StripIcon::jiggle), Util::randRange(2, 4), TimeMan::FOREVER);
    // The interval is drawn once, here, and then repeats unchanged until the next annoyPlayer().
    TimeMan::callAfter(method(this, &StripIcon::nagGlow), Util::randRange(2, 5), TimeMan::FOREVER);
}

void StripIcon::announceToPlayer(bool on) {
    if (on)
        return announceAgain();
    flash(false);
    TimeMan::cancelCall(method(this, &StripIcon::announceAgain));
}

void StripIcon::announceAgain() {
    hopsLeft = HOPS;
    glowBounceRepeated();
    flash(true);
    TimeMan::callAfter(method(this, &StripIcon::announceAgain), ANNOUNCE_INTERVAL);
}

// The picture hops within the icon, so that a hop during a slide cannot shift its place in the row.
void StripIcon::glowBounceRepeated() {
    // The counter is 2, 1 and 0 on successive calls, which makes two hops and then stops. The
    // height is divided by the scale, so at a scale of 0.5 the picture moves 40 of its own units
    // to rise by 20.
    if (hopsLeft-- > 0)
        GenericEaser::stepProp(image, "y", {-HOP_HEIGHT / scaleY(), 0}, {HALF_HOP_SECONDS, HALF_HOP_SECONDS},
                               GenericEaser::ACCELDEACCEL, method(this, &StripIcon::glowBounceRepeated));
}

void StripIcon::setTint(double grey) {
    tint_ = grey;
    // The same value goes to all three colour channels: 34 is 0x22 and gives 0x222222. A value
    // above 255 would spill into the next channel.
    image->setTintAdd(toUint(grey) * 0x010101);
}

TweenProperty StripIcon::tweenProperty(std::string_view property) {
    return property == "tint" ? tweenAccessors<&StripIcon::tint, &StripIcon::setTint>()
                              : QuelElementContainer::tweenProperty(property);
}

} // namespace game_lib
