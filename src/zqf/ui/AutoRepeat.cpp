/*
 * Runs the action on a timer between start and stop. Leaving the widget pauses it, and coming back
 * with the button still down resumes it.
 */
#include "zqf/ui/AutoRepeat.h"

#include "runtime/display/InputEvents.h"

namespace zqf {

AutoRepeat::AutoRepeat(EventDispatcher& widget, Callback<> action)
    : action(std::move(action)), timer(make<Timer>(RepeatDelay, Timer::FOREVER, method(this, &AutoRepeat::onTimer))) {
    // Stops only the timer; repeating_ stays set, which lets onMouseOver resume.
    widget.addEventListener(MouseEvent::MOUSE_OUT, method(timer, &Timer::stop));
    widget.addEventListener(MouseEvent::MOUSE_OVER, method(this, &AutoRepeat::onMouseOver));
    widget.addEventListener(Event::REMOVED_FROM_STAGE, method(this, &AutoRepeat::stop));
}

void AutoRepeat::start() {
    timer->reset();
    timer->setDelay(RepeatDelay);
    timer->start();
    repeating_ = true;
}

void AutoRepeat::stop() {
    timer->reset();
    repeating_ = false;
}

void AutoRepeat::onTimer() {
    // The first tick shortens the delay: with 500 and 100, the action runs after 500, 600 and 700
    // ms.
    if (timer->currentCount() == 1)
        timer->setDelay(RepeatRate);
    action();
}

void AutoRepeat::onMouseOver(Event& event) {
    // The release may have come while the pointer was elsewhere.
    if (!dynamic_cast<MouseEvent&>(event).buttonDown)
        stop();
    if (repeating_)
        timer->start();
}

} // namespace zqf
