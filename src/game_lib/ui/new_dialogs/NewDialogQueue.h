// Shows dialogs one after another. Dialogs that are shown directly neither wait for it nor hold it back.
#pragma once

#include "game_lib/Prelude.h"

namespace game_lib {

class DialogBase;

class NewDialogQueue {
public:
    NewDialogQueue() = delete;

    static void queueDialog(const Ref<DialogBase>& dialog, Completion<> onShow = {});
    // Only the close of the dialog that the queue showed last advances it.
    static void onDialogClosed(const DialogBase* dialog);
    // Nothing is shown before this has been called.
    static void unsuspendQueue();
    // Closes the waiting dialogs unseen. The one that is open stays so.
    static void clearAllQueuedDialogs();
    static bool isEmpty();

private:
    struct Entry {
        Ref<DialogBase> dialog;
        Completion<> onShow;
    };

    static void advance();

    static inline std::vector<Entry> waiting;
    static inline Weak<DialogBase> current;
    static inline bool suspended = true;
};

} // namespace game_lib
