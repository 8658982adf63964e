/*
 * Puts up the welcome dialog through showCurrent, which makes no second one while the static
 * current still refers to one. The constructor sets that reference and cleanup clears it. Pressing
 * PLAY closes the dialog first and then calls into the shell.
 */
#include "game_lib/login/LoginScreen_v2.h"

#include "game_lib/locale/L.h"
#include "game_lib/locale/LocalizedStrings.h"
#include "shell/Main_Root.h"

namespace game_lib {

namespace {

constexpr const char* TEMPLATE = "link_welcome_loginPrompt";
constexpr const char* PLAY_SLOT = "inst_playButton";

} // namespace

LoginScreen_v2::LoginScreen_v2(Completion<> onClose) : NewDialogBase(TEMPLATE) {
    current = this;
    onCloseFunction = std::move(onClose);
}

Ref<LoginScreen_v2> LoginScreen_v2::showCurrent(Completion<> onClose) {
    if (current) {
        onClose.finish();
        return nullptr;
    }
    const auto prompt = make<LoginScreen_v2>(std::move(onClose));
    prompt->show();
    return prompt;
}

void LoginScreen_v2::createDialogElements() {
    NewDialogBase::createDialogElements();
    // The template's own play slot is hidden because the stretchable button is installed for the
    // same slot next.
    prepareAndInstallComponent(TEMPLATE, {}, 1,
                               NewDialogModList().setText("inst_welcome", L("WELCOME_FRIEND")).hideElement(PLAY_SLOT));
    prepareAndInstallStretchableButton(PLAY_SLOT, method(this, &LoginScreen_v2::onPlayPress),
                                       LocalizedStrings::toUpperCase(L("PLAY")))
        ->disableOnClick = true;
}

void LoginScreen_v2::onPlayPress() {
    close();
    shell::Main_Root::me->start_ads2();
}

void LoginScreen_v2::cleanup() {
    NewDialogBase::cleanup();
    // A newer dialog may have taken over current, and its reference must stay.
    if (current == this)
        current = nullptr;
}

} // namespace game_lib
