// Repeats an action while the pointer is held on a widget, and waits while it is off it.
#pragma once

#include "runtime/core/Timer.h"
#include "zqf/Prelude.h"

namespace zqf {

class AutoRepeat : public Object {
public:
    // Milliseconds before the first repeat, and between the later ones.
    static inline int RepeatDelay = 500;
    static inline int RepeatRate = 100;

    AutoRepeat(EventDispatcher& widget, Callback<> action);

    void start();
    void stop();
    bool repeating() const { return repeating_; }

private:
    void onTimer();
    void onMouseOver(Event& event);

    Callback<> action;
    Ref<Timer> timer;
    bool repeating_ = false;
};

} // namespace zqf
