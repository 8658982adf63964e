// The lessons of the first levels, and of each level that introduces something.
#pragma once

#include "game_lib/Prelude.h"
#include "zqf/TimeMan.h"

namespace game_lib {

class GameBoard;

class Tutorial {
public:
    static void setupTutorial(GameBoard*) {}                          // PENDING
    static void startIntro(GameBoard*, Completion<> next) { next(); } // PENDING
    static bool startTutorial(GameBoard*, Completion<> next) {
        return TimeMan::callAfterNextFrame(next), false;
    } // PENDING
};

} // namespace game_lib
