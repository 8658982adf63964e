// Revealing a result: the stars, then the check marks, then the heart.
#include "game_lib/levelFlow/NewLevelInNOutDialog.h"

#include "game_lib/animations/Animation.h"
#include "game_lib/assets/Particles.h"
#include "game_lib/assets/TitleScreen.h"
#include "game_lib/audio/SoundEffects.h"
#include "game_lib/effects/BezierTranslate.h"
#include "game_lib/effects/Shake.h"
#include "game_lib/hud/NotificationStrip.h"
#include "game_lib/levelFlow/EndGameManager.h"
#include "game_lib/levelFlow/StarCoins.h"
#include "game_lib/locale/L.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/ui/new_dialogs/NewLightGroup.h"
#include "quelmar/QuelEmitter.h"
#include "quelmar/QuelImage.h"
#include "quelmar/QuelStage.h"
#include "quelmar/QuelTextRendered.h"
#include "zqf/TimeMan.h"
#include "zqf/Util.h"
#include "zqf/easing/GenericEaser.h"

namespace game_lib {

namespace {

constexpr int SIDE_GROUPS = 4;
constexpr double REVEAL_DELAY = 0.2;
constexpr double STAR_INTERVAL = 0.2;
constexpr double MARK_INTERVAL = 0.3;

// A star or a mark comes down large and transparent, like a stamp.
constexpr double STAR_START_SCALE = 6;
constexpr double MARK_START_SCALE = 3;
constexpr double STAMP_SECONDS = 0.3;
// Shorter than STAMP_SECONDS on purpose: the element is fully opaque and the hit is reported at
// 0.2 s, while the bounce still has 0.1 s to settle.
constexpr double STAMP_HIT_SECONDS = 0.2;
constexpr double MARK_GAP = 50;

constexpr int THREE_STAR_FLASHES = 4;
constexpr double MARQUEE_STEP_SECONDS = 0.15;
constexpr double STAR_FLIGHT_SECONDS = 1;
constexpr double STAR_ARRIVAL_SCALE = 0.4;

// Runs two tweens side by side, one bringing the size down to the given resting scale and one
// raising alpha from 0 to 1. Only the alpha tween carries onHit, so sound effects, shakes and
// follow-up steps hang on the hit and not on the end of the bounce.
void stamp(const Ref<QuelElement>& element, Point scale, const Callback<>& onHit) {
    GenericEaser::scaleTo(element, scale.x, scale.y, STAMP_SECONDS, GenericEaser::BOUNCE);
    GenericEaser::ease(element, STAMP_HIT_SECONDS, GenericEaser::LINEAR, onHit)->addProp("alpha", 0, 1);
}

// The star is already a child of the top layer, so its position can be given to the burst there
// without conversion. The strip's count goes up here, one star per landing, and not when the
// flight starts.
void landOnStrip(const Ref<QuelImage>& star) {
    GenericEaser::fadeOut(star, 0.2, {}, true);
    const auto burst = GameRoot::GameStage->getLayerTop()->addChild(make<QuelEmitter>(Particles::LargeBurstConfig));
    burst->setPosition(star->position());
    burst->start(0.1);
    TitleScreen::getNotificationStrip()->addStars(1);
}

} // namespace

void NewLevelInNOutDialog::onDialogReady() {
    // Starts the bulbs of left_1 to left_4 and right_1 to right_4 in every mode, before the pause
    // mode returns early.
    for (int group = 1; group <= SIDE_GROUPS; ++group)
        for (const char* side : {"left_", "right_"})
            getLightGroup(side + std::to_string(group))->startBulbAnimations();
    // A paused level has no result to reveal, so nothing below is scheduled for it.
    if (_dialogMode == MODE_PAUSE)
        return GameRoot::Singleton->onGamePause();
    // Built on landing rather than with the dialog, so that the frame that opens it has less to do.
    if (_dialogMode == MODE_BEGIN && sideAnimations.empty())
        createMascots();
    afterDelay(REVEAL_DELAY, [this] { playSideAnimations(); });

    // One running delay puts the steps in sequence. With two stars and two marked lines, the stars
    // start at 0.2 and 0.4 s, the marks at 0.9 and 1.2 s, and the heart gets 1.5 s. A new step
    // must add its own time here or it will overlap the next one.
    double delay = REVEAL_DELAY;
    // Tournament levels and results without stars skip this block, so their first mark comes at
    // 0.2 s. With one previous star and three earned, all three are stamped, but only stars 2 and
    // 3 count as new.
    if (_dialogMode == MODE_SUCCEED && !_isTournament && _numStarsEarned > 0) {
        for (int star = 1; star <= _numStarsEarned; ++star, delay += STAR_INTERVAL)
            animateStar(star, star > _previousStars, delay);
        delay += MARK_INTERVAL;
    }
    for (size_t line = 0; line < objectiveLines.size(); ++line) {
        // A line without a mark uses up no time, so it leaves no gap in the rhythm.
        if (objectiveLines[line].mark != ObjectiveLine::NONE) {
            animateCheck(line, delay);
            delay += MARK_INTERVAL;
        }
    }
    if (isResult())
        restoreHeart(delay);
}

// The step is dropped when the dialog is closing by then.
void NewLevelInNOutDialog::afterDelay(double delay, std::function<void()> step) {
    // The closing test sits inside the delayed call because the dialog may start closing at any
    // moment during the wait.
    const auto stepIfOpen = [this, step = std::move(step)] {
        if (!isClosing())
            step();
    };
    TimeMan::callAfter(closure(this, stepIfOpen), delay);
}

void NewLevelInNOutDialog::playSideAnimations() {
    for (const Ref<Animation>& animation : sideAnimations) {
        // The animations become children of the dialog's parent, not of the dialog, so their
        // positions count in the parent's coordinates.
        parent()->addChild(animation);
        animation->visible = true;
        animation->Play();
    }
}

void NewLevelInNOutDialog::shakeBackground() {
    Shake::shake(_dialogBackground, Util::randNumber(PI), 4, 0.2);
}

// Installs the mark at once and only delays its appearance. With skipAnim, or while closing, it
// returns before the mark is enlarged and hidden, which leaves it in its final state.
void NewLevelInNOutDialog::animateCheck(size_t index, double delay, bool skipAnim) {
    const ObjectiveLine& line = objectiveLines[index];
    if (line.mark == ObjectiveLine::NONE)
        return;
    const bool success = line.mark == ObjectiveLine::CHECK;
    const std::string slot = (success ? "inst_greenCheck_" : "inst_redX_") + line.markSuffix;
    const Component mark = prepareAndInstallComponent(success ? "link_greenCheck_paint" : "link_redX", slot);
    mark->name = slot;
    // The text is taken as centred in its slot, and the mark goes 50 to the left of where it
    // begins. With x 40, a slot width of 300 and a text width of 200, the text begins at 90 and
    // the mark is placed at 40.
    mark->setX(line.colouredText->x() + (line.slotWidth - line.colouredText->textWidth()) / 2 - MARK_GAP);
    if (skipAnim || isClosing())
        return;

    // The laid-out scale must be read before the next line overwrites it, since stampMark() brings
    // the mark back to exactly this size.
    const Point scale{mark->scaleX(), mark->scaleY()};
    mark->setScale(MARK_START_SCALE);
    mark->alpha = 0;
    // The index is captured rather than the line, and stampMark() looks it up again, so
    // objectiveLines must keep its order and length while marks are pending.
    afterDelay(delay, [this, mark, index, scale] {
        GenericEaser::fadeIn(mark, 0.1, 1,
                             closure(this, [this, mark, index, scale] { stampMark(mark, index, scale); }));
    });
}

// Called when the short fade ends and not through afterDelay(), so it has to test for closing
// itself.
void NewLevelInNOutDialog::stampMark(const Ref<QuelElement>& mark, size_t index, Point scale) {
    if (isClosing())
        return;
    const ObjectiveLine& line = objectiveLines[index];
    SoundEffects::play(line.mark == ObjectiveLine::CHECK ? "bounce2" : "bounce");
    // Shows the coloured text only when the mark hits, about 0.3 s after the mark's delay: 0.1 s
    // of fade and 0.2 s of stamp.
    const auto colourText = [this, text = line.colouredText] {
        if (isClosing())
            return;
        text->visible = true;
        GenericEaser::ease(text, 0.15)->addProp("alpha", 0, 1);
        shakeBackground();
    };
    stamp(mark, scale, closure(this, colourText));
}

Ref<QuelImage> NewLevelInNOutDialog::addStarImage(int star) {
    const std::string slot = fmt::format("inst_star{}", star);
    const auto image = addChild(make<QuelImage>(_starTexture));
    layoutComponentFromInstance(image, slot);
    // Star 2 is the reference size. Its image gets scale 1, and a slot laid out at 0.8 of star 2's
    // scale gets 0.8.
    image->setScale(getElementScale(slot).x / getElementScale("inst_star2").x);
    image->interactive = false;
    return image;
}

// The image is added at once but stays transparent until its delay has passed. Its resting scale
// is kept aside first, because the image waits at six times that size.
void NewLevelInNOutDialog::animateStar(int star, bool isNew, double delay) {
    const auto image = addStarImage(star);
    const double scale = image->scaleX();
    image->setScale(scale * STAR_START_SCALE);
    image->alpha = 0;
    afterDelay(delay, [this, image, scale, star, isNew] {
        SoundEffects::play(SoundEffects::levelScoreStarKey(star));
        stamp(image, {scale, scale}, closure(this, [this, star, isNew] { onStarLanded(star, isNew); }));
    });
}

// Every earned star shakes the dialog and lights its ring, but only a new one flies to the strip.
// The full-set show comes last because it switches off the ring that was just lit.
void NewLevelInNOutDialog::onStarLanded(int star, bool isNew) {
    if (isClosing())
        return;
    shakeBackground();
    startStarBulbs(star);
    if (isNew)
        flyStarToStrip(star);
    if (star == STARS)
        playAllStarAnimation();
}

void NewLevelInNOutDialog::startStarBulbs(int star) {
    getLightGroup(fmt::format("star_{}", star))->allLightsOn();
}

// Rings are switched off first so that all of them flash from the same dark state. Only the last
// ring gets the completion, so the marquee starts once and not once per star.
void NewLevelInNOutDialog::playAllStarAnimation() {
    for (int star = 1; star <= STARS; ++star) {
        const auto ring = getLightGroup(fmt::format("star_{}", star));
        ring->allLightsOff();
        ring->quickFlashLights(THREE_STAR_FLASHES,
                               star == STARS ? method(this, &NewLevelInNOutDialog::playStarMarquee) : Completion<>());
    }
}

void NewLevelInNOutDialog::playStarMarquee() {
    for (int star = 1; star <= STARS && !isClosing(); ++star) {
        const auto marquee = getLightGroup(fmt::format("star_woo_hoo_{}", star));
        marquee->sequenceSpeed = MARQUEE_STEP_SECONDS;
        marquee->startBulbAnimations();
    }
}

// Sends a second image on the way, so the stamped star stays in the dialog.
void NewLevelInNOutDialog::flyStarToStrip(int star) {
    const auto top = GameRoot::GameStage->getLayerTop();
    const auto strip = TitleScreen::getNotificationStrip();
    const auto image = addStarImage(star);
    // Must be worked out before the image moves to the top layer, because its position still
    // counts in the dialog's coordinates.
    const Point start = top->globalToLocal(localToGlobal(image->position()));
    const Point end = top->globalToLocal(strip->getStarsIconPos()) - Point{10, 15};
    top->addChild(image)->setPosition(start);

    SoundEffects::play(SoundEffects::starKey(star));
    GenericEaser::ease(image, 0.1)->addProp("alpha", 0, 1);
    // Relative to the star's own size: an image at scale 0.8 arrives at 0.32.
    const double endScale = image->scaleX() * STAR_ARRIVAL_SCALE;
    GenericEaser::scaleTo(image, endScale, endScale, STAR_FLIGHT_SECONDS, GenericEaser::LINEAR);
    GenericEaser::rotateTo(image, -15, STAR_FLIGHT_SECONDS, GenericEaser::LINEAR);
    // The control point lies 100 to the right of the target at y -60, which bends the path over
    // the top. The landing callback captures the image and not the dialog, so the star is counted
    // without using any dialog state.
    make<BezierTranslate>(image, start, Point{end.x + 100, -60}, end, std::nullopt, STAR_FLIGHT_SECONDS,
                          GenericEaser::LINEAR, closure([image] { landOnStrip(image); }));
    showNewLabel(star);

    // Entry star - 1 holds the tokens for that star. With two entries, star 3 stops here and
    // throws no coins.
    const std::vector<int>& granted = EndGameManager::tokensGrantedArray();
    if (star > std::ssize(granted))
        return;
    // One StarCoins serves all the stars of this result, so that coins from different stars are
    // collected together and share one completion.
    if (!coins)
        coins = make<StarCoins>(method(this, &NewLevelInNOutDialog::onCoinsLanded));
    coins->scatter(star, granted[star - 1], start);
}

void NewLevelInNOutDialog::showNewLabel(int star) {
    const std::string slot = fmt::format("inst_newText_{}", star);
    const Rectangle area = getElementBounds(slot);
    const auto emitter = addChild(make<QuelEmitter>(Particles::NewStarConfig));
    emitter->setPosition(area.center().x, area.y);
    emitter->setScale(1.5);
    emitter->start();
    _emitters.push_back(emitter);

    const auto label = addText(slot, L("NEW_STR"));
    // The offset is half the slot's size, so the label grows from its middle while it scales up
    // from 0.
    label->setOffset(area.width / 2, area.height / 2);
    label->setPosition(area.center());
    label->setScale(0);
    GenericEaser::scaleTo(label, 1, 1, 0.3, GenericEaser::LINEAR);
}

} // namespace game_lib
