// The base of the application's root object, and the screen metrics that every layout works from.
#pragma once

#include "runtime/display/Sprite.h"
#include "zqf/Prelude.h"

namespace zqf {

class AppBase : public Sprite {
public:
    AppBase() { TheApp = this; }

    // The design screen fills the stage's height and is centred; this works out how much shows beside it.
    static void measureVisibleArea(double stageWidth, double stageHeight) {
        VisibleWidth = toInt(stageWidth * ScreenHeight / stageHeight);
        VisibleOffset = (VisibleWidth - ScreenWidth) / -2;
    }

    // All in design points. The visible area runs from VisibleOffset, which is negative on wide screens.
    static inline int VisibleOffset = 0;
    static inline int VisibleWidth = 1024;
    static inline int ScreenWidth = 1024;
    static inline int ScreenHeight = 768;
    static inline Weak<AppBase> TheApp;
};

} // namespace zqf
