// The banner that announces a round, or the end of the level.
#pragma once

#include "game_lib/Prelude.h"
#include "quelmar/QuelElementContainer.h"
#include "zqf/TimeMan.h"

namespace game_lib {

class LevelProgress_v2 : public QuelElementContainer {
public:
    static void showCurrent(Completion<> onComplete) { TimeMan::callAfter(onComplete, 2.6); } // PENDING
    static void hideCurrent(bool) {}                                                          // PENDING
};

} // namespace game_lib
