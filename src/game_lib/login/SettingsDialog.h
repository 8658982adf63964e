// The player's settings.
#pragma once

#include "game_lib/Prelude.h"
#include "game_lib/ui/new_dialogs/NewDialogBase.h"

namespace game_lib {

class SettingsDialog : public NewDialogBase {
public:
    SettingsDialog() : NewDialogBase(NewDialogStyle::Popup_1) {} // PENDING
    static Ref<SettingsDialog> instance() { return nullptr; }    // PENDING
};

} // namespace game_lib
