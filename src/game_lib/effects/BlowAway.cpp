/*
 * Drives an element sideways on each frame while it spins and its width swings, then removes it
 * when its time is up.
 */
#include "game_lib/effects/BlowAway.h"

#include "zqf/AppBase.h"
#include "zqf/TimeMan.h"
#include "zqf/Util.h"
#include "zqf/easing/GenericEaser.h"

namespace game_lib {

namespace {

constexpr double MAX_DRIFT = 0.3;
constexpr double MAX_SPIN = 180;

} // namespace

Ref<BlowAway> BlowAway::blowAway(QuelElement* element, double time, bool rightward) {
    return make<BlowAway>(element, time, rightward);
}

BlowAway::BlowAway(QuelElement* element, double time, bool rightward) : Obj(element), Time(time) {
    // The width divided by the time is the least speed that crosses a whole screen: 800 points in
    // 2 seconds need 400 a second, and a little is added. The sign is turned twice, here and in
    // MoveVector, so a rightward move ends with a positive x.
    const double speed = (AppBase::ScreenWidth / time + Util::randRange(1, 1.6)) * (rightward ? -1 : 1);
    MoveVector = {-speed, speed * Util::randSpread(MAX_DRIFT)};
    EaserPeriod = Util::randRange(0.2, 0.4);
    Rotation = Util::randSpread(MAX_SPIN);
    TimeMan::frameListen(method(this, &BlowAway::onFrameUpdate));
}

void BlowAway::onFrameUpdate(const UpdateEvent& event) {
    const double step = event.UpdateIdealDelta;
    CurrTime += step;
    if (CurrTime >= Time) {
        // Listening stops first, so no later frame moves the removed element.
        TimeMan::stopFrameListen(method(this, &BlowAway::onFrameUpdate));
        return Obj->removeFromParent();
    }
    Obj->setScaleX(GenericEaser::SINE.ease(CurrTime / EaserPeriod));
    Obj->setRotation(Obj->rotation() + Rotation * step);
    Obj->setPosition(Obj->position() + MoveVector * step);
}

} // namespace game_lib
