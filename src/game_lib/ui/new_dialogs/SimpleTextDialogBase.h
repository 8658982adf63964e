// The plain dialog of a title, a text and up to two buttons. A new one closes the one before it.
//
//     SimpleTextDialogBase::showBasic(L("OOPS"), L("NO_CONNECTION"));
//     SimpleTextDialogBase::show(NewDialogStyle::Popup_1, {.title = L("QUIT"), .body = L("SURE"),
//                                                          .button1 = {L("YES"), &quit}, .button2 = {L("NO")}});
#pragma once

#include "game_lib/ui/new_dialogs/NewDialogBase.h"

namespace game_lib {

struct TextDialogButton {
    // Without one there is no button.
    std::string label{};
    Completion<> onPress{};
    bool closesDialog = true;
};

struct TextDialogContent {
    std::string title{};
    std::string body{};
    TextDialogButton button1{};
    TextDialogButton button2{};
    // Runs when the dialog has flown out, however it was closed.
    Completion<> onClose{};
};

class SimpleTextDialogBase : public NewDialogBase {
public:
    using Handle = Ref<SimpleTextDialogBase>;

    SimpleTextDialogBase(const NewDialogStyle& style, TextDialogContent content);

    using NewDialogBase::queue;
    using NewDialogBase::show;
    static Handle show(const NewDialogStyle& style, TextDialogContent content, Completion<> onShow = {});
    static Handle queue(const NewDialogStyle& style, TextDialogContent content, Completion<> onShow = {});
    // With one OKAY button.
    static Handle showBasic(std::string title, std::string body, Completion<> onShow = {}, Completion<> onClose = {});
    static Handle queueBasic(std::string title, std::string body, Completion<> onShow = {}, Completion<> onClose = {});
    // From construction to close, so also while it waits in the queue.
    static bool isOpen() { return bool(OpenDialog); }
    static void closeOpenDialog();

    const std::string& body() const { return content.body; }
    void close(Completion<> onClose = {}) override;
    void cleanup() override;

protected:
    static TextDialogContent basicContent(std::string title, std::string body, Completion<> onClose);

    void prepareDialogElements() override;
    void createDialogElements() override;

private:
    void addButton(QuelElementContainer& row, std::string_view tag, const TextDialogButton& button);

    static inline Weak<SimpleTextDialogBase> OpenDialog;

    TextDialogContent content;
};

} // namespace game_lib
