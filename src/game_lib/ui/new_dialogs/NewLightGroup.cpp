/*
 * Drives a list of bulb movies through delayed calls: a style sets them off, and the sequence, the
 * marquee, the sparks and the steady flashing each go on by scheduling their own next step. Steady
 * flashing is scheduled without the real-time flag, so its calls are also cancelled without it.
 * The movie definition is shared by all groups and its users are counted, so each group needs its
 * cleanup() for the textures to be freed.
 */
#include "game_lib/ui/new_dialogs/NewLightGroup.h"

#include "game_lib/assets/Particles.h"
#include "game_lib/ui/new_dialogs/ClipTools.h"
#include "quelmar/QuelElementContainer.h"
#include "quelmar/QuelEmitter.h"
#include "quelmar/QuelMovie.h"
#include "quelmar/QuelUtils.h"
#include "zqf/TimeMan.h"
#include "zqf/Util.h"

#include <algorithm>

namespace game_lib {

namespace {

constexpr int FIRST_CLIP_FRAME = 2;
constexpr int LAST_CLIP_FRAME = 80;
constexpr double BULB_FRAME_RATE = 30;
constexpr double BLINK_STEP = 0.15;
constexpr double SPARK_CHANCE_PER_BULB = 0.01;
constexpr double MIN_SPARK_CHANCE = 0.02;
constexpr double MAX_SPARK_CHANCE = 0.95;

} // namespace

// The first call builds the shared definition and measures the middle of the art. Each call counts
// one more movie, and cleanup() counts off those of its group.
Ref<QuelMovie> NewLightGroup::createBulbMovie() {
    if (!bulbMovie) {
        const Ref<Clip> art = clips::createStopped("link_bulbGlow");
        bulbOffset = {art->width() / 2, art->height() / 2};
        bulbMovie =
            QuelUtils::movieClipToQuelMovieDef(art, FIRST_CLIP_FRAME, LAST_CLIP_FRAME, BULB_FRAME_RATE, 1, 1, true);
    }
    ++bulbsInUse;
    return make<QuelMovie>(bulbMovie, true, true);
}

// The movie has to be the container's first child, as moviesOfSet() looks for it there; sparks are
// added after it.
NewLightGroup::Bulb NewLightGroup::addBulbMovie() {
    const auto container = make<QuelElementContainer>();
    bulbs.push_back(container->addChild(createBulbMovie()));
    bulbs.back()->gotoAndStop(BULB_OFF);
    return container;
}

void NewLightGroup::addMarqueeSet(std::vector<Bulb> set) {
    marqueeSets.push_back(std::move(set));
}

void NewLightGroup::startBulbAnimations() {
    if (!cleanedUp)
        TimeMan::callAfter(method(this, &NewLightGroup::startStyle), animationDelay, 1, true);
}

void NewLightGroup::startStyle() {
    switch (animationStyle) {
    case BULB_ANIMATION_ALTERNATE: alternateLights(); break;
    case BULB_ANIMATION_SYNC: syncLights(); break;
    case BULB_ANIMATION_SEQUENCE: startLightSequence(); break;
    case BULB_ANIMATION_OFF: allLightsOff(); break;
    case BULB_ANIMATION_ON: allLightsOn(); break;
    case BULB_ANIMATION_FLASH_THEN_ALTERNATE: quickFlashLights(3, method(this, &NewLightGroup::alternateLights)); break;
    case BULB_ANIMATION_FLASH_THEN_ON: quickFlashLights(3, method(this, &NewLightGroup::allLightsOn)); break;
    case BULB_ANIMATION_FLASH_THEN_OFF: quickFlashLights(3, method(this, &NewLightGroup::allLightsOff)); break;
    case BULB_ANIMATION_MARQUEE: startMarqueeSequence(); break;
    }
    spark();
}

// Rolls for a spark, then calls itself again in 1 to 4 seconds until the group has no bulbs. The
// chance is 0.01 a bulb, within limits: 1 bulb gives 0.02, 50 give 0.5 and 200 give 0.95.
void NewLightGroup::spark() {
    if (bulbs.empty())
        return;
    const double count = static_cast<double>(bulbs.size());
    const double chance = std::clamp(count * SPARK_CHANCE_PER_BULB, MIN_SPARK_CHANCE, MAX_SPARK_CHANCE);
    if (Util::randNumber(1) < chance && Particles::BulbSparksConfig) {
        if (!emitter)
            emitter = make<QuelEmitter>(Particles::BulbSparksConfig);
        // With 4 bulbs the draw goes up to 3.5, which keeps the index below 4. The one emitter
        // moves to the chosen bulb.
        bulbs[toInt(Util::randNumber(count - 0.5))]->parent()->addChild(emitter)->setPosition(bulbOffset);
        emitter->start(Util::randRange(0.5, 1.5));
    }
    TimeMan::callAfter(method(this, &NewLightGroup::spark), Util::randRange(1, 4), 1, true);
}

// Every second bulb starts 40 frames further on, which is 1.33 seconds at 30 frames a second, so
// neighbours are out of step.
void NewLightGroup::alternateLights() {
    for (size_t i = 0; i < bulbs.size(); ++i)
        bulbs[i]->gotoAndPlay(i % 2 == 0 ? BULB_START : BULB_OFF);
}

void NewLightGroup::syncLights() {
    for (const Ref<QuelMovie>& bulb : bulbs)
        bulb->gotoAndPlay(BULB_START);
}

void NewLightGroup::setLightsToFrame(int frame) {
    for (const Ref<QuelMovie>& bulb : bulbs)
        bulb->gotoAndStop(frame);
}

// The index starts at -1, when there is nothing to put out; with 3 bulbs it then goes 0, 1, 2, 0.
// The marquee shares it, so an old index is wrapped before use.
void NewLightGroup::advanceSequence() {
    if (bulbs.empty())
        return;
    if (sequenceIndex >= 0)
        bulbs[sequenceIndex % bulbs.size()]->gotoAndStop(BULB_OFF);
    sequenceIndex = (sequenceIndex + 1) % static_cast<int>(bulbs.size());
    bulbs[sequenceIndex]->gotoAndPlay(BULB_START);
    TimeMan::callAfter(method(this, &NewLightGroup::advanceSequence), sequenceSpeed, 1, true);
}

void NewLightGroup::stopLightSequence() {
    TimeMan::cancelCall(method(this, &NewLightGroup::advanceSequence), true);
}

// There must be at least one set, since the index is wrapped by their number. A container that has
// lost its movie, as after the cleanup() of its own group, is passed over.
std::vector<Ref<QuelMovie>> NewLightGroup::moviesOfSet(int index) const {
    std::vector<Ref<QuelMovie>> movies;
    for (const Bulb& bulb : marqueeSets[index % marqueeSets.size()])
        if (bulb && bulb->numChildren() > 0)
            if (const auto movie = bulb->getChildAt(0).as<QuelMovie>())
                movies.push_back(movie);
    return movies;
}

void NewLightGroup::advanceMarquee() {
    if (marqueeSets.empty())
        return;
    // The old set is put out before the new one is lit, so a bulb that is in both ends up lit.
    if (sequenceIndex >= 0)
        for (const Ref<QuelMovie>& bulb : moviesOfSet(sequenceIndex))
            bulb->gotoAndStop(BULB_OFF);
    sequenceIndex = (sequenceIndex + 1) % static_cast<int>(marqueeSets.size());
    for (const Ref<QuelMovie>& bulb : moviesOfSet(sequenceIndex))
        bulb->gotoAndPlay(BULB_ON);
    TimeMan::callAfter(method(this, &NewLightGroup::advanceMarquee), sequenceSpeed, 1, true);
}

void NewLightGroup::stopMarqueeSequence() {
    TimeMan::cancelCall(method(this, &NewLightGroup::advanceMarquee), true);
}

// Each call makes a new closure, which cleanup() has no handle to cancel, so the flag is checked
// when the time comes.
void NewLightGroup::afterRealTime(double seconds, Completion<> step) {
    const auto unlessCleanedUp = closure(this, [this, step] {
        if (!cleanedUp)
            step();
    });
    TimeMan::callAfter(unlessCleanedUp, seconds, 1, true);
}

void NewLightGroup::quickFlashLights(int repeats, Completion<> onComplete) {
    allLightsOn();
    for (int blink = 1; blink <= repeats; ++blink) {
        afterRealTime((2 * blink + 1) * BLINK_STEP, method(this, &NewLightGroup::allLightsOff));
        if (blink < repeats)
            afterRealTime((2 * blink + 2) * BLINK_STEP, method(this, &NewLightGroup::allLightsOn));
    }
    afterRealTime(2 * (repeats + 2) * BLINK_STEP, std::move(onComplete));
}

// During flashing another call changes nothing, not even the intervals.
void NewLightGroup::startFlashingLights(double onSeconds, double offSeconds) {
    if (std::exchange(flashing_, true))
        return;
    onInterval = onSeconds;
    offInterval = offSeconds;
    flashOn();
}

void NewLightGroup::flashOn() {
    allLightsOn();
    TimeMan::callAfter(method(this, &NewLightGroup::flashOff), onInterval);
}

void NewLightGroup::flashOff() {
    allLightsOff();
    TimeMan::callAfter(method(this, &NewLightGroup::flashOn), offInterval);
}

void NewLightGroup::stopFlashingLights() {
    allLightsOff();
    TimeMan::cancelCall(method(this, &NewLightGroup::flashOn));
    TimeMan::cancelCall(method(this, &NewLightGroup::flashOff));
    flashing_ = false;
}

void NewLightGroup::cleanup() {
    cleanedUp = true;
    TimeMan::cancelCall(method(this, &NewLightGroup::startStyle), true);
    TimeMan::cancelCall(method(this, &NewLightGroup::spark), true);
    stopLightSequence();
    stopMarqueeSequence();
    stopFlashingLights();
    marqueeSets.clear();
    for (const Ref<QuelMovie>& bulb : std::exchange(bulbs, {})) {
        bulb->removeFromParent();
        --bulbsInUse;
    }
    if (emitter)
        std::exchange(emitter, nullptr)->stop();
    // Other groups may still show the shared movie, so its textures go only when no counted bulb
    // is left. A later createBulbMovie() builds it anew.
    if (bulbsInUse <= 0 && bulbMovie)
        std::exchange(bulbMovie, nullptr)->disposeTextures();
}

} // namespace game_lib
