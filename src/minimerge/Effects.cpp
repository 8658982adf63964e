/*
 * Plays the two short effects of the merge board. Each showOn takes an object from its pool,
 * places it and starts it afresh; at the end the object leaves the board and goes back to the
 * pool. The tip counts its own frames through the shared frame manager, while the smoke waits for
 * its animation to report completion.
 */
#include "minimerge/Effects.h"

#include "minimerge/kit/FrameDispatchers.h"
#include "minimerge/kit/ObjectPool.h"
#include "runtime/display/ClipLibrary.h"

namespace minimerge {

namespace {

constexpr int TIP_RISING_FRAMES = 40;
constexpr double TIP_FADE_PER_FRAME = 0.1;
constexpr double TIP_TOP = -30;
constexpr int SMOKE_FRAME_RATE = 40;

// By exponent, from 1.
constexpr ColorTransform TIP_COLOURS[] = {{0.5, 0.62, 0.7},  {0.42, 0.62, 0.76}, {0.26, 0.65, 0.89}, {0.06, 0.72, 0.72},
                                          {0.37, 0.7, 0.18}, {0.6, 0.46, 0.96},  {0.92, 0.45, 0.57}, {0.98, 0.54, 0.32},
                                          {1, 0.61, 0.07},   {0.54, 0.12, 0.87}};

template <class Effect>
Ref<Effect> place(Sprite& board, Point at) {
    const Ref<Effect> effect = ObjectPool<Effect>::getObject();
    effect->setPosition(at.x, at.y);
    board.addChild(effect);
    return effect;
}

template <class Effect>
void retire(Effect* effect) {
    effect->removeFromParent();
    ObjectPool<Effect>::returnObject(effect);
}

} // namespace

AddScoreTipEffect::AddScoreTipEffect() : number(make<BitmapText>("ScoreTip_bmd", 29, 22, -12, "+0123456789")) {
    addChild(number);
}

void AddScoreTipEffect::showOn(Sprite& board, Point at, int id) {
    const auto tip = place<AddScoreTipEffect>(board, at);
    // The table holds ten colours, so id must lie between 1 and 10.
    tip->number->setColorTransform(TIP_COLOURS[id - 1]);
    // Id 3 shows +8.
    tip->number->setText(fmt::format("+{}", 1 << id));
    tip->number->setPosition(std::floor(-tip->number->width() / 2), TIP_TOP);
    tip->setAlpha(1);
    tip->frames = 0;
    EnterFrameManager::instance().add(method(tip, &AddScoreTipEffect::update));
}

void AddScoreTipEffect::update() {
    // The tip climbs one pixel a frame for 40 frames, then fades out in about ten more.
    if (++frames <= TIP_RISING_FRAMES)
        return setY(y() - 1);
    setAlpha(alpha() - TIP_FADE_PER_FRAME);
    if (alpha() > 0)
        return;
    // The update must be unhooked before the tip is pooled, or it would go on moving an idle
    // object.
    EnterFrameManager::instance().remove(method(this, &AddScoreTipEffect::update));
    retire(this);
}

SmokeEffect::SmokeEffect() : ClipAnimation(ClipLibrary::create("SmokeEffect_mc"), SMOKE_FRAME_RATE) {
    stopOnFrame(1);
    // Added once, in the constructor, so the listener serves each later use of the pooled object.
    addEventListener(Event::COMPLETE, closure(this, [this] { retire(this); }));
}

void SmokeEffect::showOn(Sprite& board, Point at) {
    place<SmokeEffect>(board, at)->replay();
}

void SmokeEffect::replay() {
    loops = 1;
    playFromFrame(1);
}

} // namespace minimerge
