/*
 * Shows a title, a text and up to two buttons, and keeps at most one such dialog registered as
 * open. The constructor closes the registered dialog and takes its place, so building one for the
 * queue already does that. The prepare step reads positions from two templates and the create step
 * builds on them. A button press or a caller then ends in close, which leaves the callbacks to run
 * when the base class has finished closing.
 */
#include "game_lib/ui/new_dialogs/SimpleTextDialogBase.h"

#include "game_lib/locale/L.h"

namespace game_lib {

namespace {

using Handle = SimpleTextDialogBase::Handle;

constexpr int TWO_BUTTON_FRAME = 1;
constexpr int ONE_BUTTON_FRAME = 2;

} // namespace

SimpleTextDialogBase::SimpleTextDialogBase(const NewDialogStyle& style, TextDialogContent content)
    : NewDialogBase(style), content(std::move(content)) {
    // This has to come before OpenDialog is set, or the new dialog would close itself.
    closeOpenDialog();
    // The parameter of the same name has been moved from, so the title is read from the member.
    setDialogTitle(this->content.title);
    OpenDialog = this;
}

Handle SimpleTextDialogBase::show(const NewDialogStyle& style, TextDialogContent content, Completion<> onShow) {
    const Handle dialog = make<SimpleTextDialogBase>(style, std::move(content));
    dialog->show(std::move(onShow));
    return dialog;
}

Handle SimpleTextDialogBase::queue(const NewDialogStyle& style, TextDialogContent content, Completion<> onShow) {
    const Handle dialog = make<SimpleTextDialogBase>(style, std::move(content));
    dialog->queue(std::move(onShow));
    return dialog;
}

TextDialogContent SimpleTextDialogBase::basicContent(std::string title, std::string body, Completion<> onClose) {
    return {.title = std::move(title), .body = std::move(body), .button1 = {L("OKAY")}, .onClose = std::move(onClose)};
}

Handle SimpleTextDialogBase::showBasic(std::string title, std::string body, Completion<> onShow, Completion<> onClose) {
    return show(NewDialogStyle::Popup_1, basicContent(std::move(title), std::move(body), onClose), onShow);
}

Handle SimpleTextDialogBase::queueBasic(std::string title, std::string body, Completion<> onShow,
                                        Completion<> onClose) {
    return queue(NewDialogStyle::Popup_1, basicContent(std::move(title), std::move(body), onClose), onShow);
}

void SimpleTextDialogBase::closeOpenDialog() {
    if (OpenDialog)
        OpenDialog->close();
}

void SimpleTextDialogBase::prepareDialogElements() {
    NewDialogBase::prepareDialogElements();
    const bool both = !content.button1.label.empty() && !content.button2.label.empty();
    readComponentPositionsFromClip("link_dialog_generic_btnArray", {"inst_button1", "inst_button2"},
                                   both ? TWO_BUTTON_FRAME : ONE_BUTTON_FRAME);
    readComponentPositionsFromClip("dialog_generic_small", {"inst_buttonArray", "inst_textBounds"});
}

void SimpleTextDialogBase::createDialogElements() {
    NewDialogBase::createDialogElements();
    prepareAndInstallTextBox("inst_textBounds", "link_dialog_generic_small_textBox2", {content.body});
    const auto row = addChild(make<QuelElementContainer>());
    row->setPosition(getElementPosition("inst_buttonArray"));
    addButton(*row, "inst_button1", content.button1);
    addButton(*row, "inst_button2", content.button2);
}

void SimpleTextDialogBase::addButton(QuelElementContainer& row, std::string_view tag, const TextDialogButton& button) {
    if (button.label.empty())
        return;
    // The closure keeps a reference, so the button must be a member of content and not a
    // temporary.
    const auto press = closure(this, [this, &button] {
        // A press that was under way when the other button closed the dialog counts for nothing.
        if (isClosing())
            return;
        // A copy, since the press may close the dialog and take its buttons with it.
        const auto pressed = TextDialogButton(button);
        pressed.onPress();
        if (pressed.closesDialog)
            close();
    });
    row.addChild(prepareStretchableButton(tag, press, button.label));
}

void SimpleTextDialogBase::close(Completion<> onClose) {
    // Cleared before the check below, so isOpen turns false at the first call, while the dialog
    // has still to fly out. A dialog that has already been replaced leaves its successor
    // registered.
    if (OpenDialog == this)
        OpenDialog = nullptr;
    // A second call during the closing answers its own caller at once and starts no second
    // fly-out.
    if (isClosing())
        return onClose.finish();
    NewDialogBase::close(closure(this, [this, onClose] {
        onClose();
        content.onClose.finish();
    }));
}

void SimpleTextDialogBase::cleanup() {
    // Emptying the content lets go of the callbacks and whatever they captured.
    content = {};
    NewDialogBase::cleanup();
}

} // namespace game_lib
