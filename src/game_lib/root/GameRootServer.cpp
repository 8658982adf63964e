// The way out for every request, the state of the network, and signing in.
#include "game_lib/root/GameRoot.h"

#include "com/zerovararivov/VUXLibInterface.h"
#include "game_lib/analytics/EventUtils.h"
#include "game_lib/assets/GameAssets.h"
#include "game_lib/friends/FriendsList.h"
#include "game_lib/locale/L.h"
#include "game_lib/login/LoginHelper.h"
#include "game_lib/net/PuzzleServerConnection.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/settings/GameSettings.h"
#include "game_lib/settings/LocalStorage.h"
#include "game_lib/storefront/InAppPurchase.h"
#include "game_lib/ui/new_dialogs/SimpleTextDialogBase.h"
#include "runtime/core/Timer.h"
#include "runtime/text/TextField.h"
#include "vux/messages/Diagnostics.h"
#include "vux/messages/GameData.h"
#include "vux/messages/PerkRequests.h"
#include "vux/messages/Session.h"
#include "vux/messages/Tournaments.h"
#include "zqf/console/Console.h"

#include <fmt/format.h>

namespace game_lib {

namespace {

constexpr double LOCAL_FAILURE_DELAY_MS = 10;
constexpr std::uint32_t OFFLINE_COLOR = 0xFF0000;
constexpr std::uint32_t SESSION_COLOR = 0x00FF00;
constexpr std::uint32_t NO_SESSION_COLOR = 0x0033FF;

bool needsSession(const MessageRef& message) {
    return !(message.as<msg::GetGameSettings>() || message.as<msg::ErrorReport>() ||
             message.as<msg::GetTournamentScores>() || message.as<msg::GetTournamentData>() ||
             message.as<msg::GetBuffData>() || message.as<msg::GetNetCheck>());
}

void failLocally(const MessageRef& message, const RequestContinuation& continuation) {
    const ErrorEvent error(ErrorEvent::ERROR);
    continuation(&error, nullptr, message);
}

void showConnectionError(const std::string& text) {
    SimpleTextDialogBase::showBasic(L("CONNECTION_DISRUPTED_TITLE"), text);
}

} // namespace

void GameRoot::sendMessage(const MessageRef& message, RequestContinuation replyContinuation, bool showError,
                           bool retry) {
    if (Singleton && Singleton->Server && (hasServerSession() || !needsSession(message)))
        NetMessageManager::instance.sendMessage(message, std::move(replyContinuation), showError, retry);
    else if (replyContinuation)
        Timer::once(LOCAL_FAILURE_DELAY_MS, closure([=] { failLocally(message, replyContinuation); }));
}

void GameRoot::ensureSignedInAndSendMessage(const MessageRef& message, RequestContinuation replyContinuation) {
    CreateGuestAccount = true;
    Singleton->ensureSignedIn(closure([=](bool signedIn) {
        CreateGuestAccount = false;
        if (signedIn)
            sendMessage(message, replyContinuation);
        else
            failLocally(message, replyContinuation);
    }));
}

void GameRoot::clearNotification(int notificationId) {
    if (Singleton->Server)
        Singleton->Server->clearNotification(notificationId);
}

bool GameRoot::hasServerConnection() {
    return NetAvailable && Singleton && Singleton->Server && Singleton->Server->Connected;
}

bool GameRoot::hasServerSession() {
    return hasServerConnection() && Singleton->Server->getSessionID() != 0;
}

void GameRoot::setNetAvailable(bool available) {
    NetAvailable = available;
    if (Singleton && Singleton->FPS)
        Singleton->FPS->setTextColor(!available           ? OFFLINE_COLOR
                                     : hasServerSession() ? SESSION_COLOR
                                                          : NO_SESSION_COLOR);
}

void GameRoot::initServerObject() {
    if (Server)
        Server->disconnect();
    Server = make<PuzzleServerConnection>();
    NetMessageManager::instance.initialize(Server);
}

void GameRoot::serverSignIn(Completion<bool> callback, bool showErrorIfUnableToConnect) {
    if (!callback)
        callback = method(this, &GameRoot::onConnected);
    AttemptedInitialServerSignIn = true;

    const bool social = LoginHelper::isLoggedInWithRave() || LoginHelper::isRaveGuest();
    SigningIn = Server && (social || LoginHelper::isLoggedInWithZQID());
    if (!SigningIn) {
        Console::info("no auth method for sign in");
        if (showErrorIfUnableToConnect)
            showConnectionError(L("YOUR_NOT_LOGGED_IN"));
        callback(false);
        return;
    }

    const auto onReply = closure(this, [=, this](const ErrorEvent* error, const Ref<msg::SignInReply>& reply) {
        onSignInReply(error, reply, showErrorIfUnableToConnect);
        callback(reply && reply->success());
    });
    if (social) {
        CreateGuestAccount |=
            std::cmp_greater_equal(PlayerItems::getCurrentLevelID(), GameSettings::GuestLoginLevelThreshold);
        Server->CreateGuestAccount = CreateGuestAccount;
        Server->connectWithRave(onReply);
    } else {
        Server->connectWithZQID(onReply);
    }
}

void GameRoot::onSignInReply(const ErrorEvent* error, const Ref<msg::SignInReply>& reply, bool showError) {
    SigningIn = false;
    const bool success = reply && reply->success();
    Console::info(fmt::format("onConnectServer: {} {}", error ? error->toString() : "null", success));
    if (success) {
        LocalStorage::Data.set("accountID", std::to_string(Server->getSessionID()));
        InAppPurchase::clearUnverifiedPurchases();
        loadGameSettings([] { reloadTournamentData(); });
    } else if (showError && (CreateGuestAccount || !LoginHelper::isRaveGuest())) {
        showConnectionError(L("SERVER_SIGNIN_FAIL") + (reply && reply->hasReason() ? "\n" + reply->reason() : ""));
    }
}

void GameRoot::onConnected(bool success) {
    Console::info(fmt::format("onConnected {}", success));
    if (success) {
        zerovararivov::VUXLibInterface::registerPushToken();
        if (FriendsList::isInitted())
            getGameDataFromServer();
    } else if (WaitingForGameData) {
        finishWaitingForGameData();
        EventUtils::sendSessionStartEvent();
    }
}

void GameRoot::finishWaitingForGameData() {
    if (std::exchange(WaitingForGameData, false))
        GameAssets::callAfterDownloadComplete(method(this, &GameRoot::goTitleScreen));
}

void GameRoot::ensureSignedIn(Completion<bool> callback, bool showError, bool createGuest) {
    if (hasServerSession()) {
        callback(true);
        return;
    }
    CreateGuestAccount |= createGuest;
    serverSignIn(std::move(callback), showError);
}

void GameRoot::ensureNetAvailable(Completion<bool> callback, bool showErrorIfUnableToConnect, bool forceCheck) {
    if (NetAvailable && !forceCheck) {
        callback(true);
        return;
    }
    const auto onChecked = [callback](bool available) {
        setNetAvailable(available);
        callback(available);
    };
    PuzzleServerConnection::checkNetAvailable(closure(onChecked), showErrorIfUnableToConnect);
}

} // namespace game_lib
