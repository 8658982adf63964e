/*
 * Animates hearts and tickets between the strip's counters and their places in a dialog. Spending
 * one flies it from the counter to its place, with a pause half-way, and lowers the counter when
 * the flight goes on. Restoring a heart flies it the other way and takes it off the stage. Both
 * lift the icon to the top layer first, so that it passes over everything else, and only spending
 * puts it back into its old parent.
 */
#include "game_lib/effects/ConsumeHeartAnimation.h"

#include "game_lib/assets/Particles.h"
#include "game_lib/assets/TitleScreen.h"
#include "game_lib/audio/SoundEffects.h"
#include "game_lib/effects/BezierTranslate.h"
#include "game_lib/effects/Burst.h"
#include "game_lib/hud/NotificationStrip.h"
#include "game_lib/root/GameRoot.h"
#include "quelmar/QuelStage.h"
#include "zqf/TimeMan.h"
#include "zqf/easing/GenericEaser.h"

namespace game_lib {

namespace {

constexpr double START_TILT = -30;
constexpr double HEART_END_TILT = -14;
constexpr double CONSUME_TIME = 0.3;
constexpr double WIGGLE_TIME = 0.3;
constexpr double SLIDE_DISTANCE = 90;
constexpr double SLIDE_TIME = 0.2;
constexpr double FADE_TIME = 0.15;
constexpr double RESTORE_BOUNCE_TIME = 0.4;
constexpr double RESTORE_TIME = 0.4;

Ref<QuelElementContainer> topLayer() {
    return GameRoot::GameStage->getLayerTop();
}

// Moves the icon to the top layer, where it keeps its place on the screen.
void lift(QuelImage& icon) {
    // The conversion needs the old parent, so it must come before the icon joins the top layer.
    icon.setPosition(topLayer()->globalToLocal(icon.parent()->localToGlobal(icon.position())));
    icon.setRotation(START_TILT);
    icon.visible = true;
    icon.alpha = 1;
    topLayer()->addChild(&icon);
}

// The emitter is added on top and then moved to the icon's index, which pushes the icon above it.
// An icon without a parent gets no burst.
void burstBeneath(QuelImage* icon, const Ref<QuelEmitterConfig>& config, double seconds) {
    if (const Ref<QuelElementContainer> layer = icon->parent())
        layer->setChildIndex(emitBurst(layer, config, icon->position(), seconds), layer->getChildIndex(icon));
}

// One spent heart or ticket on its way. Each step starts the next from its completion: fly,
// wiggle, fly on, land, slide aside. By the times given, onDone comes about 0.95 seconds after the
// start: 0.15 + 0.3 + 0.15 + 0.2 + 0.15.
class ConsumeFlight : public Object {
public:
    struct Plan {
        Ref<QuelImage> icon;
        Ref<QuelElement> target;
        Point counter; // global
        double endScale;
        double endTilt;
        bool particlesAtEnd;
        Completion<> lowerCounter;
        Completion<> onDone;
    };

    // Parent, index and position are taken before the lift changes them, as land needs them to put
    // the icon back.
    explicit ConsumeFlight(Plan flightPlan)
        : plan(std::move(flightPlan)), home(plan.icon->parent()), homeIndex(home->getChildIndex(plan.icon)),
          homePosition(plan.icon->position()) {
        SoundEffects::play("heartSpend");
        lift(*plan.icon);
        const Point origin = topLayer()->globalToLocal(plan.counter);
        // The icon's position is now that of the top layer, so both ends of the curve are in the
        // same coordinates.
        curve = make<BezierTranslate>(plan.icon, origin, origin + Point{-45, 85}, plan.icon->position(), std::nullopt,
                                      CONSUME_TIME, GenericEaser::ACCEL);
        plan.icon->setScale(0.5);
        // Growing takes half of the curve's time, so its end serves as the signal to pause. That
        // is half of the time, not of the way, since the curve accelerates.
        GenericEaser::scaleTo(plan.icon, 1, 1, CONSUME_TIME / 2, GenericEaser::LINEAR,
                              method(this, &ConsumeFlight::pauseHalfWay));
    }

private:
    void pauseHalfWay() {
        curve->stop();
        burstBeneath(plan.icon, Particles::LuckyConfig, 0.1);
        GenericEaser::wiggle(plan.icon, 18, WIGGLE_TIME, method(this, &ConsumeFlight::flyOn));
    }

    // The counter drops as the icon leaves for good, not when it first appears. The curve goes on
    // with its remaining 0.15 seconds while the scale and tilt change over the same time.
    void flyOn() {
        plan.lowerCounter.finish();
        curve->resume();
        GenericEaser::scaleTo(plan.icon, plan.endScale, plan.endScale, CONSUME_TIME / 2, GenericEaser::LINEAR,
                              method(this, &ConsumeFlight::land))
            ->addProp("rotation", plan.icon->rotation(), plan.endTilt);
        burstBeneath(plan.icon, Particles::LargeBurstConfig, 0.1);
    }

    void land() {
        // The scaling may finish a frame before the curve does. A curve still running would then
        // move the icon to top layer coordinates inside its old parent.
        curve->stop();
        // Siblings may have gone in the meantime, so the index is capped: an old index of 5 among
        // 3 remaining children becomes 3.
        home->addChildAt(plan.icon, std::min(homeIndex, home->numChildren()))->setPosition(homePosition);
        if (plan.particlesAtEnd)
            emitBurst(home, Particles::LuckyConfig, homePosition, 0.5);
        GenericEaser::scaleBounce(plan.icon, 1.2, 0.2, method(this, &ConsumeFlight::slideAside));
    }

    // With a target, both slide to make the change visible while the icon fades. The fade takes
    // 0.15 seconds and the slide 0.2, so onDone can run before the target has come to rest.
    void slideAside() {
        if (plan.target)
            for (QuelElement* element : std::initializer_list<QuelElement*>{plan.target, plan.icon})
                GenericEaser::translateTo(element, element->x() + SLIDE_DISTANCE, element->y(), SLIDE_TIME,
                                          GenericEaser::BACKIN);
        GenericEaser::fadeOut(plan.icon, FADE_TIME, closure(this, [this] { plan.onDone.finish(); }));
    }

    // The members are initialised in this order, and each of the next three reads the ones before
    // it.
    Plan plan;
    Ref<QuelElementContainer> home;
    int homeIndex;
    Point homePosition;
    Ref<BezierTranslate> curve;
};

void flyToCounter(QuelImage* heart, double scale, const Completion<>& onDone) {
    // The strip gives a global position, while the heart moves in the top layer.
    const Point counter = topLayer()->globalToLocal(TitleScreen::getNotificationStrip()->getLivesIconsPos());
    const auto arrive = [heart, onDone] {
        // The burst needs the heart's parent and position, so it comes before the removal.
        burstBeneath(heart, Particles::LuckyConfig, 0.2);
        SoundEffects::play("getHeart");
        heart->removeFromParent();
        onDone();
    };
    // The middle point lies 200 to the right of the counter, so the heart comes in from the right
    // on a level path.
    make<BezierTranslate>(heart, heart->position(), counter + Point{200, 0}, counter, std::nullopt, RESTORE_TIME,
                          GenericEaser::LINEAR, closure(heart, arrive));
    heart->setScale(scale);
    // The heart goes to full size in the first 0.2 seconds and shrinks to 0.4 in the rest.
    for (const char* property : {"scaleX", "scaleY"})
        GenericEaser::stepProp(heart, property, {1, 0.4}, {RESTORE_TIME / 2, RESTORE_TIME / 2});
}

} // namespace

// The strip is held by the closure, as its count is lowered later, in mid-flight. The heart lands
// slightly tilted.
void ConsumeHeartAnimation::consumeHeart(QuelImage* heart, QuelElement* target, double scale, int numLives,
                                         Completion<> onDone, bool particlesAtEnd) {
    const Ref<NotificationStrip> strip = TitleScreen::getNotificationStrip();
    make<ConsumeFlight>(ConsumeFlight::Plan{heart, target, strip->getLivesIconsPos(), scale, HEART_END_TILT,
                                            particlesAtEnd, closure([=] { strip->decrementLives(numLives); }),
                                            std::move(onDone)});
}

// Differs from a heart in its counter and in landing upright.
void ConsumeHeartAnimation::consumeTicket(QuelImage* ticket, QuelElement* target, double scale, int numTickets,
                                          Completion<> onDone, bool particlesAtEnd) {
    const Ref<NotificationStrip> strip = TitleScreen::getNotificationStrip();
    make<ConsumeFlight>(ConsumeFlight::Plan{ticket, target, strip->getTicketsIconsPos(), scale, 0, particlesAtEnd,
                                            closure([=] { strip->decrementTickets(numTickets); }), std::move(onDone)});
}

// The bounce and the flight take 0.4 seconds each, so onDone comes after about 0.8. The strip's
// count is not changed here.
void ConsumeHeartAnimation::restoreHeart(QuelImage* heart, double scale, int, Completion<> onDone,
                                         bool particlesAtStart) {
    SoundEffects::play("firemode");
    lift(*heart);
    if (particlesAtStart)
        burstBeneath(heart, Particles::LuckyConfig, 0.2);
    heart->setScale(scale);
    GenericEaser::scaleBounce(heart, 1 / scale, RESTORE_BOUNCE_TIME);
    // The flight waits for the bounce to end, because both change the heart's scale.
    TimeMan::callAfter(closure(heart, [=] { flyToCounter(heart, scale, onDone); }), RESTORE_BOUNCE_TIME);
}

} // namespace game_lib
