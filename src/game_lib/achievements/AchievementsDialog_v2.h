// The list of achievements.
#pragma once

#include "game_lib/Prelude.h"
#include "game_lib/ui/new_dialogs/NewDialogBase.h"

namespace game_lib {

class AchievementsDialog_v2 : public NewDialogBase {
public:
    static void showCurrent() {} // PENDING
};

} // namespace game_lib
