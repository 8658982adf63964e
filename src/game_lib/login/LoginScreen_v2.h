// The welcome dialog with its PLAY button. At start-up the game goes on when it closes.
#pragma once

#include "game_lib/Prelude.h"
#include "game_lib/ui/new_dialogs/NewDialogBase.h"

namespace game_lib {

class LoginScreen_v2 : public NewDialogBase {
public:
    explicit LoginScreen_v2(Completion<> onClose = {});

    // While a prompt exists, these call back at once and give none.
    static Ref<LoginScreen_v2> showCurrent(Completion<> onClose = {});
    static Ref<LoginScreen_v2> showMailUpsell(Completion<> onClose = {}) { return showCurrent(std::move(onClose)); }
    static Ref<LoginScreen_v2> dialog() { return current; }

    void cleanup() override;

private:
    void createDialogElements() override;
    void onPlayPress();

    static inline Weak<LoginScreen_v2> current;
};

} // namespace game_lib
