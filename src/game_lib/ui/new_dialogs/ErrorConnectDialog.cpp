/*
 * Builds a connection-error dialog and either shows it at once or puts it in the dialog queue. The
 * constructor records the newest dialog in a weak static, which isShowing reads and close clears.
 */
#include "game_lib/ui/new_dialogs/ErrorConnectDialog.h"

#include "game_lib/hud/HUDState.h"

namespace game_lib {

ErrorConnectDialog::ErrorConnectDialog(std::string title, std::string body, Completion<> onClose)
    : SimpleTextDialogBase(NewDialogStyle::Popup_1, basicContent(std::move(title), std::move(body), onClose)) {
    _hudState = HUDState::createHiddenState(this);
    _dialog = this;
}

Ref<ErrorConnectDialog> ErrorConnectDialog::show(std::string title, std::string body, Completion<> onShow,
                                                 Completion<> onClose) {
    const auto dialog = make<ErrorConnectDialog>(std::move(title), std::move(body), onClose);
    dialog->show(onShow);
    return dialog;
}

Ref<ErrorConnectDialog> ErrorConnectDialog::queue(std::string title, std::string body, Completion<> onShow,
                                                  Completion<> onClose) {
    const auto dialog = make<ErrorConnectDialog>(std::move(title), std::move(body), onClose);
    dialog->queue(onShow);
    return dialog;
}

void ErrorConnectDialog::close(Completion<> onClose) {
    SimpleTextDialogBase::close(std::move(onClose));
    // A dialog built later has already put itself in _dialog, so closing an older one must leave
    // that entry alone.
    if (_dialog == this)
        _dialog = nullptr;
}

} // namespace game_lib
