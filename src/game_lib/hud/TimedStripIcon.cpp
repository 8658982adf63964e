/*
 * Adds a countdown to a footer icon, and for perks a burning fuse. hideComponents() takes the
 * parts out of the clip and generateComponents() adds live children for them. startTimer() then
 * has update() ask timeSource each second, until no time is left and it stops the timer and calls
 * onExpired.
 */
#include "game_lib/hud/TimedStripIcon.h"

#include "game_lib/assets/Textures.h"
#include "game_lib/locale/L.h"
#include "quelmar/QuelMovie.h"
#include "quelmar/QuelTextRendered.h"
#include "quelmar/QuelUtils.h"
#include "runtime/display/Clip.h"
#include "runtime/text/TextField.h"
#include "zqf/TimeMan.h"
#include "zqf/Util.h"

namespace game_lib {

namespace {

constexpr int RAYS_FRAME = 8;

} // namespace

TimedStripIcon::TimedStripIcon(std::string frame, Callback<> onTap)
    : InstancedStripIcon(std::move(frame), std::move(onTap)) {
    jigglesWhenNagging = false;
}

void TimedStripIcon::hideComponents(Clip& clip) {
    InstancedStripIcon::hideComponents(clip);
    for (const char* part : {"inst_timerEvent", "inst_anim", "inst_emitter_bounds"})
        takeOut(clip, part);
}

void TimedStripIcon::generateComponents(Clip& clip) {
    InstancedStripIcon::generateComponents(clip);
    if (auto* art = clip.find<Clip>("inst_anim")) {
        art->gotoAndStop(RAYS_FRAME);
        // Child 0 is drawn first, which keeps the rays behind the rest of the icon.
        addChildAt(addPartImage(clip, "inst_anim"), 0)->setAdditive();
    }
    if (auto* field = clip.find<TextField>("inst_timerEvent"))
        countdown = addChild(QuelTextRendered::fromTextField(field));
}

void TimedStripIcon::startTimer() {
    if (!timeSource)
        return;
    // Shown at once, as the first repeat comes a second later.
    setTimeLeft(timeSource());
    TimeMan::callAfter(method(this, &TimedStripIcon::update), 1, TimeMan::FOREVER);
}

void TimedStripIcon::stopTimer() {
    TimeMan::cancelCall(method(this, &TimedStripIcon::update));
}

void TimedStripIcon::update() {
    if (const int seconds = timeSource(); seconds > 0)
        return setTimeLeft(seconds);
    // Stopped first, so that a timer which onExpired starts again is not cancelled here. The call
    // is virtual, so a perk's fuse goes out too.
    stopTimer();
    onExpired();
}

void TimedStripIcon::setTimeLeft(int seconds) {
    if (countdown)
        countdown->setText(localisedTime ? Util::getLocalizedTimeRemainingString(seconds)
                                         : Util::formatTimeRemaining(seconds, L("DAYS")));
}

void TimedPerkStripIcon::hideComponents(Clip& clip) {
    TimedStripIcon::hideComponents(clip);
    takeOut(clip, "inst_spark");
}

void TimedPerkStripIcon::generateComponents(Clip& clip) {
    TimedStripIcon::generateComponents(clip);
    // Only remembered for its place; startTimer() copies its transform to the fuse.
    sparkSlot = clip.member("inst_spark");
}

// Most players never have a perk, so the fuse's frames are drawn only when it is lit.
void TimedPerkStripIcon::startTimer() {
    TimedStripIcon::startTimer();
    // A second start while the fuse burns must not add another.
    if (fuse || !sparkSlot)
        return;
    fuse = addChild(make<QuelMovie>(Textures::FuseLit.get()));
    fuse->interactive = false;
    QuelUtils::copyTransformsFromDisplayObject(sparkSlot, fuse, true, false);
}

void TimedPerkStripIcon::stopTimer() {
    TimedStripIcon::stopTimer();
    // Clearing `fuse` lets the next startTimer() light a new one.
    removeChild(std::exchange(fuse, nullptr));
}

} // namespace game_lib
