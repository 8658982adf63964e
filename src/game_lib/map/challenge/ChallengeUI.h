// Shows a level's objective and its progress.
#pragma once

#include "game_lib/Prelude.h"
#include "quelmar/QuelElementContainer.h"

namespace game_lib {

class ChallengeUI : public QuelElementContainer {
public:
    void showShade() {} // PENDING
    void hideShade() {} // PENDING
};

} // namespace game_lib
