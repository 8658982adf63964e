// Explains an item.
#pragma once

#include "game_lib/Prelude.h"
#include "game_lib/ui/new_dialogs/NewDialogBase.h"

namespace game_lib {

class ItemInfoDialog : public NewDialogBase {
public:
    static void showCurrent(int /*itemId*/) {} // PENDING
    static void closeCurrent() {}              // PENDING
};

} // namespace game_lib
