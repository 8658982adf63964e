// The dialog before a level, while it is paused, and after it.
#pragma once

#include "game_lib/Prelude.h"
#include "game_lib/ui/new_dialogs/NewDialogBase.h"

namespace game_lib {

class LevelDescriptor;

class NewLevelInNOutDialog : public NewDialogBase {
public:
    static void setFirstTimeFirstLevelFlag(bool) {} // PENDING
    static constexpr int MODE_OUT = 0;
    static constexpr int MODE_BEGIN = 1;
    static constexpr int MODE_PAUSE = 2;
    static constexpr int MODE_SUCCEED = 3;
    static constexpr int MODE_FAIL = 4;

    NewLevelInNOutDialog(int, const Ref<LevelDescriptor>&, bool = false)
        : NewDialogBase(NewDialogStyle::Popup_1) {} // PENDING

    static Ref<NewLevelInNOutDialog> instance() { return nullptr; } // PENDING
    static void startGame(const Ref<LevelDescriptor>&, bool /*interstitial*/, bool /*firstTimeFirstLevel*/) {
    } // PENDING

    void show(Completion<> onShow = {}) override { onShow(); } // PENDING
    void handleBack(bool /*abandonLevel*/) {}                  // PENDING

    Ref<LevelDescriptor> returnLevel;                     // PENDING
    Completion<> onCloseFunction;                         // PENDING
    static void startGame(const Ref<LevelDescriptor>&) {} // PENDING
};

} // namespace game_lib
