// Turns the leftover draw cards into points.
#pragma once

#include "game_lib/Prelude.h"
#include "quelmar/QuelElementContainer.h"

namespace game_lib {

class EndGameScoreRollup : public QuelElementContainer {
public:
    EndGameScoreRollup(bool, bool) {}                         // PENDING
    void start(Completion<> onDone, Callback<>) { onDone(); } // PENDING
};

} // namespace game_lib
