// States a level's objective before the deal.
#pragma once

#include "game_lib/Prelude.h"
#include "game_lib/ui/new_dialogs/NewDialogBase.h"

namespace game_lib {

class LevelDescriptor;

class NewChallengeInfoPopUp : public NewDialogBase {
public:
    NewChallengeInfoPopUp(const Ref<LevelDescriptor>&, Completion<> next)
        : NewDialogBase(NewDialogStyle::Popup_1), next(next) {} // PENDING
    void show(Completion<> = {}) override { next.finish(); }    // PENDING
    Completion<> next;                                          // PENDING
};

} // namespace game_lib
