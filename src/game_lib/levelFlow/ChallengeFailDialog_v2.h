// Says that the objective can no longer be met.
#pragma once

#include "game_lib/Prelude.h"
#include "game_lib/ui/new_dialogs/NewDialogBase.h"

namespace game_lib {

class ChallengeFailDialog_v2 : public NewDialogBase {
public:
    static void closeCurrent() {} // PENDING
};

} // namespace game_lib
