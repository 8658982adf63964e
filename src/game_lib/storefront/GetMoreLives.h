// The store for lives.
#pragma once

#include "game_lib/Prelude.h"
#include "game_lib/ui/new_dialogs/NewDialogBase.h"

namespace game_lib {

class GetMoreLives : public NewDialogBase {
public:
    GetMoreLives() : NewDialogBase(NewDialogStyle::Popup_1) {} // PENDING
};

} // namespace game_lib
