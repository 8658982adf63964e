// The welcome dialog with its PLAY button.
#pragma once

#include "game_lib/Prelude.h"
#include "game_lib/ui/new_dialogs/NewDialogBase.h"

namespace game_lib {

class LoginScreen_v2 : public NewDialogBase {
public:
    static void showCurrent(Completion<> onClose) { onClose(); } // PENDING
};

} // namespace game_lib
