/*
 * Counts down in ticks and then moves the map to the next world. startTimer() waits briefly before
 * the overlay appears; showCountdown() then starts the repeating tick. stopTimer() can end it at
 * either stage.
 */
#include "game_lib/map/ChangeWorldTimer.h"

#include "game_lib/map/NewMapManager.h"
#include "zqf/TimeMan.h"

namespace game_lib {

namespace {

constexpr double START_DELAY = 0.33;
constexpr double TICK_INTERVAL = 0.125;
constexpr int TICKS_PER_SECOND_OF_DELAY = 6;

} // namespace

void ChangeWorldTimer::startTimer() {
    if (isRunning() || !enabled)
        return;
    // A delay of 2 gives 13. The first tick comes with the overlay and leaves 12, and 12 more at
    // 0.125 take 1.5 seconds. The extra 1 keeps the count above zero, so isRunning() holds from
    // here on.
    _counter = toInt(_delayTimeSec * TICKS_PER_SECOND_OF_DELAY + 1);
    TimeMan::callAfter(method(this, &ChangeWorldTimer::showCountdown), START_DELAY);
}

void ChangeWorldTimer::showCountdown() {
    const auto screen = NewMapManager::instance();
    if (!screen->currentMap())
        return;
    overlayUp = true;
    screen->createBlurOverlay(_worldDelta);
    screen->showWorldTransitionSign();
    tick();
    // One repeating call keeps its beat; a call scheduled anew from each tick would be late by part of a frame
    // every time.
    if (_counter > 0)
        TimeMan::callAfter(method(this, &ChangeWorldTimer::tick), TICK_INTERVAL, TimeMan::FOREVER);
}

void ChangeWorldTimer::tick() {
    if (--_counter <= 0) {
        // Ends the repeating call before the world changes, and leaves the overlay up.
        cleanup();
        NewMapManager::instance()->goToNextWorld(_worldDelta);
        return;
    }
    // Every second tick, so four times a second.
    if (_counter % 2 == 1)
        NewMapManager::instance()->updateWorldTransitionText();
}

void ChangeWorldTimer::stopTimer() {
    if (overlayUp)
        NewMapManager::instance()->destroyBlurOverlay();
    cleanup();
}

void ChangeWorldTimer::cleanup() {
    TimeMan::cancelCall(method(this, &ChangeWorldTimer::showCountdown));
    TimeMan::cancelCall(method(this, &ChangeWorldTimer::tick));
    _counter = 0;
    overlayUp = false;
}

} // namespace game_lib
