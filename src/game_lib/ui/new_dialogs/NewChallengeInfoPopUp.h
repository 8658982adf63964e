// States a level's objective before the deal.
#pragma once

#include "game_lib/ui/new_dialogs/NewDialogBase.h"

namespace game_lib {

class LevelDescriptor;

class NewChallengeInfoPopUp : public NewDialogBase {
public:
    explicit NewChallengeInfoPopUp(const Ref<LevelDescriptor>& level, Completion<> onClose = {});

protected:
    void createDialogElements() override;

private:
    Ref<LevelDescriptor> level;
};

} // namespace game_lib
