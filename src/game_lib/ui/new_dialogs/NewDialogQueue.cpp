/*
 * Keeps dialogs in order of arrival and shows one at a time. A dialog leaves the waiting list as
 * it becomes current, and its close clears current and brings up the next. The state is static, so
 * all callers share one queue.
 */
#include "game_lib/ui/new_dialogs/NewDialogQueue.h"

#include "game_lib/ui/new_dialogs/NewDialogBase.h"

namespace game_lib {

void NewDialogQueue::queueDialog(const Ref<DialogBase>& dialog, Completion<> onShow) {
    dialog->isQueued = true;
    waiting.push_back({dialog, std::move(onShow)});
    advance();
}

void NewDialogQueue::onDialogClosed(const DialogBase* dialog) {
    std::erase_if(waiting, [dialog](const Entry& entry) { return entry.dialog == dialog; });
    if (current != dialog)
        return;
    current = nullptr;
    advance();
}

void NewDialogQueue::unsuspendQueue() {
    suspended = false;
    advance();
}

void NewDialogQueue::clearAllQueuedDialogs() {
    current = nullptr;
    // The list is emptied before the closes, so an onDialogClosed call that they cause can't
    // change the entries being walked.
    for (const Entry& entry : std::exchange(waiting, {})) {
        if (const auto templated = entry.dialog.as<NewDialogBase>())
            templated->noClosingAnimation = true;
        entry.dialog->visible = false;
        entry.dialog->close();
    }
}

bool NewDialogQueue::isEmpty() {
    return waiting.empty();
}

void NewDialogQueue::advance() {
    if (suspended || current || waiting.empty())
        return;
    // Copied and taken off the list before show, which may itself queue or close dialogs.
    const Entry next = waiting.front();
    waiting.erase(waiting.begin());
    current = next.dialog;
    next.dialog->show(next.onShow);
}

} // namespace game_lib
