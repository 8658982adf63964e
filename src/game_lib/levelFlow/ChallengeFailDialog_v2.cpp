/*
 * Shows the failure dialog with its own message and tip, and tracks the latest one made, so that
 * static calls can query or close it without a reference.
 */
#include "game_lib/levelFlow/ChallengeFailDialog_v2.h"

#include "game_lib/locale/L.h"

namespace game_lib {

ChallengeFailDialog_v2::ChallengeFailDialog_v2(Completion<> onClose, const std::optional<std::string>& message)
    : LevelFailUpsell_v2(NO_ITEM, std::move(onClose)), _message(message ? *message : L("MISSION_NOT_ENOUGH_MOVES")) {
    Dialog = this;
}

Ref<ChallengeFailDialog_v2> ChallengeFailDialog_v2::showCurrent(Completion<> onShown, Completion<> onClose,
                                                                const std::optional<std::string>& message) {
    const auto dialog = make<ChallengeFailDialog_v2>(std::move(onClose), message);
    dialog->show(std::move(onShown));
    return dialog;
}

// With no current dialog nothing happens, and onClosed is not called.
void ChallengeFailDialog_v2::closeCurrent(Completion<> onClosed) {
    if (Dialog)
        Dialog->close(std::move(onClosed));
}

std::optional<std::string> ChallengeFailDialog_v2::getTip() const {
    return L("CLEAR_ALL_CARDS_TIP");
}

void ChallengeFailDialog_v2::close(Completion<> onClosed) {
    // A newer dialog may have taken the place, and closing an older one must not clear it.
    if (Dialog == this)
        Dialog = nullptr;
    LevelFailUpsell_v2::close(std::move(onClosed));
}

} // namespace game_lib
