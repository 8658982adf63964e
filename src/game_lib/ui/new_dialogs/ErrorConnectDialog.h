// The notice of a connection error. It hides the top bar while it shows.
#pragma once

#include "game_lib/ui/new_dialogs/SimpleTextDialogBase.h"

namespace game_lib {

class ErrorConnectDialog : public SimpleTextDialogBase {
public:
    ErrorConnectDialog(std::string title, std::string body, Completion<> onClose = {});

    using NewDialogBase::queue;
    using NewDialogBase::show;
    static Ref<ErrorConnectDialog> show(std::string title, std::string body, Completion<> onShow = {},
                                        Completion<> onClose = {});
    static Ref<ErrorConnectDialog> queue(std::string title, std::string body, Completion<> onShow = {},
                                         Completion<> onClose = {});
    // From construction to close.
    static bool isShowing() { return bool(_dialog); }

    void close(Completion<> onClose = {}) override;

private:
    static inline Weak<ErrorConnectDialog> _dialog;
};

} // namespace game_lib
