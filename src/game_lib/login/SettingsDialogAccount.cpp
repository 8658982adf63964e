/*
 * Runs the sign-in actions behind the settings dialog's account controls. Each action passes
 * through beginAccountOperation, which locks the panel's input and runs the action only once the
 * network is reported available. An action that starts a login leaves the panel locked;
 * onLoginComplete then checks the session, and refreshAfterLogin puts a new panel in place of the
 * locked one. The other paths unlock the panel themselves through endAccountOperation.
 */
#include "game_lib/login/SettingsDialog.h"

#include "game_lib/friends/FriendsList.h"
#include "game_lib/hud/NotificationStrip.h"
#include "game_lib/login/LoginHelper.h"
#include "game_lib/net/PuzzleServerConnection.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/ui/RefreshingData.h"
#include "zqf/TimeMan.h"
#include "zqf/console/Console.h"

namespace game_lib {

namespace {

std::uint32_t sessionId() {
    return GameRoot::Singleton->Server ? GameRoot::Singleton->Server->getSessionID() : 0;
}

} // namespace

void SettingsDialog::updateAuthPanel() {
    removeChild(authPanel);
    authPanel = addChild(make<SettingsAuthPanel>());
}

void SettingsDialog::beginAccountOperation(const Callback<>& operation) {
    if (!authPanel || !authPanel->interactive)
        return;
    // The panel's own input switch is the lock. It is set before the network check, whose answer
    // may come later, so that a second click in the meantime returns above.
    authPanel->interactive = false;
    const auto onChecked =
        closure(this, [this, operation](bool available) { available ? operation() : endAccountOperation(); });
    GameRoot::Singleton->ensureNetAvailable(onChecked, true, true);
}

void SettingsDialog::endAccountOperation() {
    if (authPanel)
        authPanel->interactive = true;
}

void SettingsDialog::onClickEmail() {
    beginAccountOperation(closure(this, [this] {
        if (!LoginHelper::isLoggedInWithRave())
            return LoginHelper::startGenericLogin(method(this, &SettingsDialog::onLoginComplete));
        LoginHelper::showAccountSettings(method(this, &SettingsDialog::onLoginComplete));
        endAccountOperation();
    }));
}

void SettingsDialog::onClickFB() {
    beginAccountOperation(closure(this, [this] {
        if (LoginHelper::isLoggedIn() && LoginHelper::isFacebookConnected())
            return endAccountOperation();
        LoginHelper::startFacebookLogin(method(this, &SettingsDialog::onLoginComplete));
    }));
}

void SettingsDialog::onClickGooglePlus() {
    beginAccountOperation(closure(this, [this] {
        if (LoginHelper::isLoggedIn() && LoginHelper::isGplusConnected())
            return endAccountOperation();
        LoginHelper::startGoogleLogin(method(this, &SettingsDialog::onLoginComplete));
    }));
}

void SettingsDialog::onClickProfile() {
    beginAccountOperation(closure(this, [this] {
        if (LoginHelper::isLoggedInWithZQID())
            LoginHelper::logout();
        endAccountOperation();
    }));
}

void SettingsDialog::onLoginComplete() {
    const auto refresh =
        closure(this, [this] { TimeMan::callAfterNextFrame(method(this, &SettingsDialog::refreshAfterLogin)); });
    // The session number is captured here, before the sign-in check starts, so a different number
    // in the answer means a new session. Notifications are then cleared and the game data is
    // fetched again before the refresh; with the same number the refresh follows directly.
    const auto onAnswer = closure(this, [refresh = Callback<>(refresh), sessionBefore = sessionId()] {
        if (sessionId() == sessionBefore)
            return refresh();
        Console::info("Session Key expired");
        NotificationStrip::clearNotifications();
        GameRoot::Singleton->getGameDataFromServer(refresh);
    });
    RefreshingData::show(true);
    GameRoot::Singleton->ensureSignedIn(onAnswer, true, LoginHelper::isRaveGuest());
}

void SettingsDialog::refreshAfterLogin() {
    FriendsList::updateSelf();
    // The dialog may be closed by now, and then gets no new panel. The refreshing display is
    // cleared either way, since onLoginComplete has shown it.
    if (!isCleanedUp())
        updateAuthPanel();
    RefreshingData::clear();
}

} // namespace game_lib
