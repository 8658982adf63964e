// The script of the lessons: which one shows at which level and tableau. A lesson never holds up the board; its
// darkening keeps the player's taps from everything but what it lifts.
#pragma once

#include "game_lib/Prelude.h"

namespace quelmar {
class QuelElementContainer;
}

namespace game_lib {

class GameBoard;

class Tutorial {
public:
    // Once a level, before the first deal, which `next` makes.
    static void startIntro(GameBoard* board, Completion<> next);
    // For each tableau, once its cards are laid out and before they are dealt.
    static void setupTutorial(GameBoard* board);
    // For each tableau, once it is dealt. Answers whether a lesson shows; `next` runs either way.
    static bool startTutorial(GameBoard* board, Completion<> next);

    static void showStoreTutorial();
    // Without a target these two point at the store's free slot.
    static void showFreePowerupTutorial(QuelElementContainer* target = nullptr);
    static void showFreePowerupOverflowTutorial(QuelElementContainer* target = nullptr);
};

} // namespace game_lib
