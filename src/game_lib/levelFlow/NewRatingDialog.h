// Asks the player to rate the game.
#pragma once

#include "game_lib/Prelude.h"
#include "game_lib/ui/new_dialogs/NewDialogBase.h"

namespace game_lib {

class NewRatingDialog : public NewDialogBase {
public:
    NewRatingDialog() : NewDialogBase(NewDialogStyle::Popup_1) {} // PENDING
};

} // namespace game_lib
