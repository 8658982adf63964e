/*
 * Moves single cards in loops until they are told to stop. An effect joins the frame clock when it
 * is built; each frame, onFrameUpdate() counts its lifetime and calls the class's advance(), which
 * alternates between rest and motion and poses the card. stop() normally just sets a flag that
 * advance() honours once the card is back in its usual state, while Buzz ends at once. Each ending
 * goes through onDone(), which restores the card before it calls back.
 */
#include "game_lib/premiumPowerups/PreviewEffects.h"

#include "game_lib/audio/SoundEffects.h"
#include "game_lib/board/GameCard.h"
#include "game_lib/premiumPowerups/Flipside.h"
#include "quelmar/QuelUtils.h"
#include "zqf/TimeMan.h"
#include "zqf/Util.h"
#include "zqf/easing/GenericEaser.h"

namespace game_lib {

namespace {

constexpr uint32_t FLIPPED_SUIT_TINT = 0xEEEEEE;
constexpr double FOLDED_WIDTH = 0.1;
constexpr double SHADOW_ALPHA = 0.3;
constexpr double SHADOW_FOLD = 0.75;

double wave(double t) {
    return GenericEaser::WAVE.ease(t);
}

} // namespace

LoopingEffect::LoopingEffect(QuelElement* element, double time, Completion<> onComplete)
    : EffectBase(element), OnComplete(std::move(onComplete)), Time(time) {
    // Expired and finished entries are dropped with each new effect, which keeps the list from
    // growing.
    std::erase_if(running, [](const Weak<LoopingEffect>& effect) { return !effect || effect->Done; });
    running.emplace_back(this);
    TimeMan::frameListen(method(this, &LoopingEffect::onFrameUpdate));
}

// Runs before the new effect is built, so that its constructor records the restored card and not a
// pose in mid motion. The loop walks a copy, because a callback from onDone() may start another
// effect and so change `running`. The class must match exactly: effects of different classes can
// share an element.
void LoopingEffect::endRunning(const QuelElement* element, const std::type_info& kind) {
    for (LoopingEffect* effect : std::vector(running))
        if (effect && effect->Obj.get() == element && typeid(*effect) == kind)
            effect->onDone();
}

void LoopingEffect::onDone() {
    // Set before the callback, so a nested or repeated call ends here and the callback is not run
    // twice.
    if (std::exchange(Done, true))
        return;
    TimeMan::stopFrameListen(method(this, &LoopingEffect::onFrameUpdate));
    putBack();
    OnComplete.finish();
}

void LoopingEffect::onFrameUpdate(const UpdateEvent& event) {
    CurrTime += event.UpdateIdealDelta;
    if (CurrTime >= Time)
        onDone();
    // After onDone() the card is restored, and another step would move it again.
    if (!Done)
        advance(event.UpdateIdealDelta);
}

// A stop during a rest ends the effect at once; restLeft is still positive then, so the caller
// gets true and leaves the restored card alone. A rest of 0.1 with steps of 0.04 goes to 0.06,
// 0.02 and -0.02, and the third call returns false.
bool LoopingEffect::rest(double dt) {
    if (restLeft > 0 && TriggerStop)
        onDone();
    else if (restLeft > 0)
        restLeft -= dt;
    return restLeft > 0;
}

// Needs a restLeft of zero or less, which a false result from rest() ensures. The exchange clears
// it, so an overshoot is added just once.
void LoopingEffect::move(double dt) {
    RunningTime += dt - std::exchange(restLeft, 0);
}

// For example, a swing of 0.25 that has reached 0.27 is over by 0.02, so a rest of 0.1 becomes
// 0.08 and the running time restarts at zero.
bool LoopingEffect::motionIsOver(double length, double nextRest) {
    if (RunningTime < length)
        return false;
    restLeft = nextRest - (std::exchange(RunningTime, 0) - length);
    return true;
}

Ref<Dance> Dance::dance(QuelElement* element, int amplitude, double time, Completion<> callback) {
    return start<Dance>(element, time, std::move(callback), amplitude);
}

Dance::Dance(QuelElement* element, double time, Completion<> callback, int amplitude)
    : LoopingEffect(element, time, std::move(callback)), DanceRot(amplitude), StartRotation(element->rotation()) {}

void Dance::advance(double dt) {
    if (rest(dt))
        return;
    // restLeft is negative only in the step where a rest runs out, so this counts swings, not
    // frames. The first swing follows no rest: the count drops to 1 before the second and to 0
    // before the third, which turns the other way.
    if (restLeft < 0 && --RotationsUntilDirChange <= 0) {
        RotatingLeft = !RotatingLeft;
        RotationsUntilDirChange = ROTATIONS_PER_DIRECTION;
    }
    move(dt);
    // A stop in mid swing takes effect when the swing is over.
    if (motionIsOver(DANCE_TIME, TIME_BETWEEN_DANCE) && TriggerStop)
        return onDone();
    Obj->setRotation(StartRotation + (RotatingLeft ? -DanceRot : DanceRot) * wave(RunningTime / DANCE_TIME));
}

Ref<Pulse> Pulse::pulse(QuelElement* element, double scale, double time, double rest, int pulsesPerBeat,
                        Completion<> callback) {
    return start<Pulse>(element, time, std::move(callback), scale, rest, pulsesPerBeat);
}

Pulse::Pulse(QuelElement* element, double time, Completion<> callback, double scale, double rest, int pulsesPerBeat)
    : LoopingEffect(element, time, std::move(callback)), PulseScale(scale), MaxTimeBetweenPulse(rest),
      NumPulsePerBeat(pulsesPerBeat), startScale{element->scaleX(), element->scaleY()} {}

void Pulse::advance(double dt) {
    if (rest(dt))
        return;
    move(dt);
    if (motionIsOver(TimePerPulse * NumPulsePerBeat, MaxTimeBetweenPulse) && TriggerStop)
        return onDone();
    // One motion holds all pulses of a beat, and the remainder picks the place within the current
    // one: at 0.2, with 0.15 per pulse, the second pulse is a third done.
    const Point scale =
        Util::lerp(startScale, {PulseScale, PulseScale}, wave(std::fmod(RunningTime, TimePerPulse) / TimePerPulse));
    Obj->setScale(scale.x, scale.y);
}

Ref<Buzz> Buzz::buzz(QuelElement* element, int distance, double time, double maxWait, Completion<> callback) {
    return start<Buzz>(element, time, std::move(callback), distance, maxWait);
}

Buzz::Buzz(QuelElement* element, double time, Completion<> callback, int distance, double maxWait)
    : LoopingEffect(element, time, std::move(callback)), BuzzDist(distance), MaxTimeBetweenBuzz(maxWait),
      home(element->position()) {
    drawWait();
}

// The wait is random between half the maximum and the maximum, such as 0.3 to 0.6. The constructor
// draws one too, so cards that start together do not jump in step.
void Buzz::drawWait() {
    restLeft = Util::randRange(MaxTimeBetweenBuzz / 2, MaxTimeBetweenBuzz);
}

void Buzz::advance(double dt) {
    if (rest(dt))
        return;
    // Measured from home and not from the last position, so the card cannot drift away.
    Obj->setPosition(home + Point{Util::randRange(-BuzzDist, BuzzDist), Util::randRange(-BuzzDist, BuzzDist)});
    drawWait();
}

Ref<FlipSuitChange> FlipSuitChange::flipSuitChange(GameCard* card, double time, Completion<> callback) {
    return start<FlipSuitChange>(card, time, std::move(callback));
}

FlipSuitChange::FlipSuitChange(GameCard* card, double time, Completion<> callback)
    : LoopingEffect(card, time, std::move(callback)), card(card), StartScaleX(card->scaleX()), StartSuit(card->Suit) {}

bool FlipSuitChange::showsStartSuit() const {
    return card->Suit == StartSuit;
}

void FlipSuitChange::advance(double dt) {
    // A stop while the other suit shows cuts the pause short and lets the card flip back. Without
    // this, rest() would end the effect there and the suit would jump.
    if (TriggerStop && !showsStartSuit())
        restLeft = 0;
    if (rest(dt))
        return;
    move(dt);
    // The suit has changed during the motion, so this asks about the side just reached: 1.5 of
    // rest on the card's own suit, 0.4 on the other.
    if (motionIsOver(FLIP_TIME, showsStartSuit() ? TIME_BETWEEN_FLIP : FLIP_BACK_PAUSE)) {
        SuitSwitched = false;
        if (TriggerStop && showsStartSuit())
            return onDone();
    }
    card->setScaleX(1 - wave(RunningTime / FLIP_TIME));
    // The suit changes at half time, 0.125 into the flip; the flag keeps later frames of the same
    // flip from changing it back.
    if (RunningTime >= FLIP_TIME / 2 && !std::exchange(SuitSwitched, true))
        switchSuit();
}

void FlipSuitChange::switchSuit() {
    // Read before the suit changes, since the tint below needs the old answer.
    const bool away = showsStartSuit();
    card->Suit = away ? Flipside::getFlippedSuit(StartSuit) : StartSuit;
    card->setCardImage();
    card->cardImage()->setTintMult(away ? FLIPPED_SUIT_TINT : 0xFFFFFF);
}

void FlipSuitChange::putBack() {
    card->setScaleX(StartScaleX);
    card->Suit = StartSuit;
    card->setCardImage();
}

Ref<ZovaveziFlip> ZovaveziFlip::zovaveziFlip(GameCard* card, double time, Completion<> callback) {
    return start<ZovaveziFlip>(card, time, std::move(callback));
}

ZovaveziFlip::ZovaveziFlip(GameCard* card, double time, Completion<> callback)
    : LoopingEffect(card, time, std::move(callback)), image(card->cardImage()), StartScaleX(card->scaleX()),
      StartX(card->x()), CardTextureX(image->x()) {
    // The card's origin moves to just left of its picture, which makes the hinge.
    image->setX(CARD_IMAGE_OFFSET_X);
    // Keeps the picture where it was. With the card at 100, scale 1 and the picture at -40, the
    // card moves to 55 and the picture, now at 5, still starts at 60.
    card->setX(StartX - (std::abs(CardTextureX) + CARD_IMAGE_OFFSET_X) * StartScaleX);
    if (card->parent())
        addShadow();
}

void ZovaveziFlip::addShadow() {
    CardShadow = make<QuelImage>(image->texture());
    CardShadow->interactive = false;
    CardShadow->setScale(Obj->scaleX(), Obj->scaleY());
    CardShadow->setOffset(-CARD_IMAGE_OFFSET_X, image->texture()->Height() / 2);
    CardShadow->setColorTransform({0, 0, 0, SHADOW_ALPHA});
    CardShadow->setPosition(Obj->position());
    // Inserted at the card's own index, which puts the shadow right below the card.
    Obj->parent()->addChildAt(CardShadow, Obj->parent()->getChildIndex(Obj));
}

void ZovaveziFlip::advance(double dt) {
    if (restLeft > 0) {
        // A stop while the card is folded skips the pause, so that it unfolds first; while it lies
        // flat, rest() ends the effect.
        if (TriggerStop && Resetting)
            restLeft = 0;
        if (rest(dt))
            return;
        // Reached once per rest, as it runs out. The first fold follows no rest and so plays no
        // sound from here.
        beginMotion();
    }
    move(dt);
    // Drawn before motionIsOver() resets the time, and capped at 1, so that the last frame shows
    // the finished fold.
    showFold(std::min(RunningTime / FLIP_TIME, 1.0));
    if (!motionIsOver(FLIP_TIME, Resetting ? TIME_BETWEEN_FLIP : FLIP_BACK_PAUSE))
        return;
    // A stop during the fold is honoured only after the unfolding that follows.
    Resetting = !Resetting;
    if (TriggerStop && !Resetting)
        onDone();
}

void ZovaveziFlip::beginMotion() {
    SoundEffects::play(Resetting ? "levelChallengeUIClose" : "levelChallengeUIOpen");
}

// Fully folded, `folded` is 0.9: the card keeps 0.1 of its width and the shadow 1 - 0.9 * 0.75 =
// 0.325.
void ZovaveziFlip::showFold(double progress) {
    const double eased = GenericEaser::POWERINOUT.ease(progress);
    const double folded = (1 - FOLDED_WIDTH) * (Resetting ? 1 - eased : eased);
    Obj->setScaleX(StartScaleX * (1 - folded));
    if (CardShadow)
        CardShadow->setScaleX(StartScaleX * (1 - folded * SHADOW_FOLD));
    setShadow(folded);
}

// No glow up to a fold of 0.5; at 0.9 it is 0.4 / 0.5 * 0.6 * 255, about 122.
void ZovaveziFlip::setShadow(double folded) {
    const double glow = std::max(0.0, folded - GLOW_START_SCALE) / (1 - GLOW_START_SCALE) * MAX_GLOW_ALPHA * 255;
    QuelUtils::setObjectColor(Obj, 1, 1, 1, glow, glow, glow);
}

void ZovaveziFlip::putBack() {
    Obj->setScaleX(StartScaleX);
    Obj->setX(StartX);
    image->setX(CardTextureX);
    setShadow(0);
    if (CardShadow)
        CardShadow->removeFromParent();
}

} // namespace game_lib
