/*
 * Signs the player in, renews the Rave token when it has aged, and routes messages pushed by the
 * server to their handlers. Both sign-ins set their credentials and go through beginSignIn(),
 * which stores the callback and starts the timeout; the Rave one has to wait for a token before it
 * connects. Reply, timeout and bad token all end in onSignInReply(), which stops the timer and
 * finishes the callback. TimeMan, RaveInterface and GameRoot are shared state that must be ready
 * before a sign-in begins.
 */
#include "game_lib/net/PuzzleServerConnection.h"

#include "com/zerovararivov/VUXLibInterface.h"
#include "game_lib/achievements/Achievements.h"
#include "game_lib/achievements/PlayerAchievement.h"
#include "game_lib/analytics/EventUtils.h"
#include "game_lib/collections/Collections.h"
#include "game_lib/hud/NotificationStrip.h"
#include "game_lib/locale/L.h"
#include "game_lib/login/RaveInterface.h"
#include "game_lib/login/ZQIDInterface.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/settings/GameSettings.h"
#include "game_lib/settings/LocalStorage.h"
#include "game_lib/ui/new_dialogs/SimpleTextDialogBase.h"
#include "runtime/host/Clock.h"
#include "vux/messages/Achievements.h"
#include "vux/messages/Collections.h"
#include "vux/messages/Diagnostics.h"
#include "vux/messages/Inbox.h"
#include "vux/messages/Protocol.h"
#include "vux/messages/Session.h"
#include "zqf/ClientVersion.h"
#include "zqf/TimeMan.h"
#include "zqf/TimeSync.h"
#include "zqf/console/Console.h"
#include "zqf/net/PostPollConnection.h"
#include "zqf/net/RestHelper.h"

#include <fmt/format.h>

namespace game_lib {

namespace {

// In milliseconds, like the Date times it is compared with: 1,800,000.
constexpr double RAVE_TOKEN_LIFETIME_MS = 30 * 60 * 1000;
constexpr double ONLINE_CHECK_TIMEOUT_MS = 9000;
constexpr const char* INVALID_TOKEN = "connectWithRave received invalid token from Rave";

// Runs the callback at once while the stage is active, and otherwise leaves it to TimeMan to run
// on resume.
void callInForeground(const Callback<>& callback) {
    if (GameRoot::Singleton->isStageActive())
        callback();
    else
        TimeMan::callOnResume(callback);
}

void onAchievement(const ErrorEvent*, const MessageRef& message) {
    const auto record = message.as<msg::Achievement>();
    const auto achievement = make<PlayerAchievement>(record);
    Achievements::addAchievement(achievement);
    // Read once, so that a notification held back until resume shows the same tier as the event
    // logged below.
    const int tier = achievement->getTierCompleted();
    callInForeground(closure([=] { Achievements::showAchievementNotification(achievement, tier); }));
    EventUtils::customEvent(fmt::format("achievement{}", record->id()), tier, "1", "player_status", "achievement",
                            "acquired", EventUtils::buildGamePlayRollUp(GameRoot::currentBoard()));
}

void onGiveCollectionItemReply(const ErrorEvent*, const MessageRef& message) {
    // Captures the message by value, since the call may run after this handler has returned.
    callInForeground(closure([message] { Collections::onGiveCollectionItemReply(nullptr, message, nullptr); }));
}

void onNotification(const ErrorEvent*, const MessageRef& message) {
    NotificationStrip::addNotification(message.as<msg::Notification>());
}

void reportServerFault(std::string_view requestName) {
    const auto raveId = RaveInterface::getRaveID();
    const Value data = Value::record(
        {{"text", requestName}, {"version", CLIENT_VERSION}, {"rave_id", raveId ? Value(*raveId) : Value(nullptr)}});
    zerovararivov::VUXLibInterface::logCustomEvent("ServerError", 0, "0", GameRoot::Environment, "", "", data);
}

} // namespace

PuzzleServerConnection::PuzzleServerConnection() : ServerConnection(GameSettings::ServerURL) {
    addProtocol(msg::Protocol::KIND, {{&msg::Achievement::KIND, &onAchievement},
                                      {&msg::GiveCollectionItemReply::KIND, &onGiveCollectionItemReply},
                                      {&msg::Notification::KIND, &onNotification}});
    // A static hook, so it belongs to the class PostPollConnection and not to this one connection.
    PostPollConnection::onServerFault = &reportServerFault;
}

void PuzzleServerConnection::checkOnline(const std::string& address, Completion<bool> onNetAvailable,
                                         bool showErrorIfUnableToConnect) {
    // Every outcome ends here. The caller hears the result before a dialog opens, and the dialog
    // needs a running TimeMan.
    const auto conclude = [=](bool online) {
        onNetAvailable(online);
        if (!online && showErrorIfUnableToConnect && TimeMan::isInitialized())
            SimpleTextDialogBase::showBasic(L("CONNECTION_DISRUPTED_TITLE"), L("NETCHECK_FAILED"));
    };
    const auto onServerAnswer = [=](const ErrorEvent* error, const MessageRef& reply) { conclude(reply && !error); };
    const auto onBody = [=](const Value& body) {
        // An address that answers with something true settles it. Otherwise the game server is
        // asked, provided that it exists and the settings allow it; failing that, the result is
        // offline.
        if (body.toBool())
            conclude(true);
        else if (GameRoot::Singleton && GameRoot::Singleton->Server && GameSettings::NetCheckWithServer)
            GameRoot::Singleton->Server->sendMessage(make<msg::GetNetCheck>(), closure(onServerAnswer));
        else
            conclude(false);
    };
    // The time in the query makes the address differ from call to call, which keeps a cached
    // answer from passing for a live one.
    RestHelper::get(fmt::format("{}?t={:.0f}", address, Clock::wallTime()), closure(onBody), nullptr,
                    ONLINE_CHECK_TIMEOUT_MS);
}

void PuzzleServerConnection::connectWithZQID(SignInContinuation callback) {
    // Drops what a Rave sign-in may have left, so that the two sets of credentials never mix.
    FBUID = RaveID = RaveAuth = RaveEmail = OldRaveID = std::nullopt;
    ZQIDUser = ZQIDInterface::UserName;
    ZQIDEmail = ZQIDInterface::Email;
    ZQIDAuth = ZQIDInterface::AccessToken;
    Guest = false;
    Console::info("connectWithZQID " + ZQIDEmail.value_or("null"));
    // Comes before connect(), so that the callback and the timeout are in place when the reply
    // arrives.
    beginSignIn(std::move(callback));
    ConnectionImp->connect();
}

void PuzzleServerConnection::connectWithRave(SignInContinuation callback) {
    FBUID = ZQIDUser = ZQIDEmail = ZQIDAuth = RaveAuth = RaveID = RaveEmail = std::nullopt;
    Guest = false;
    OldRaveID = LocalStorage::getOldRaveID();
    beginSignIn(std::move(callback));
    // Connecting is left to onRaveToken(), because the server needs the token.
    RaveInterface::getAuthToken(method(this, &PuzzleServerConnection::onRaveToken));
}

void PuzzleServerConnection::onRaveToken(const Credential& token) {
    // Treats a missing token and an empty one alike.
    if (token.value_or("").empty()) {
        Console::error(INVALID_TOKEN);
        failSignIn(INVALID_TOKEN);
        return;
    }
    RaveAuth = token;
    Console::info("got Rave auth token");
    // Fetching the token used up part of the time, so the server gets the full 20 seconds from
    // here.
    restartSignInTimeout();
    RaveID = RaveInterface::getRaveID();
    RaveEmail = RaveInterface::getEmail();
    Guest = RaveInterface::isGuest();
    Console::info(fmt::format("connectWithRave RaveID = {} RaveEmail = {} guest = {}", RaveID.value_or("null"),
                              RaveEmail.value_or("null"), Guest));
    ConnectionImp->connect();
}

void PuzzleServerConnection::reconnect(SignInContinuation continuation) {
    const Date now = GameRoot::ServerTime->getCurrentDate();
    // A sign-in 31 minutes ago is 1,860,000 ms old and therefore stale; one of 29 minutes is not.
    // Without a token the age does not matter.
    const bool tokenIsStale = !RaveAuth || now.time - _timeLastSignIn.time > RAVE_TOKEN_LIFETIME_MS;
    // Without a Rave ID, as after connectWithZQID(), there is no token to renew, and the base
    // class reconnects directly.
    if (RaveID.value_or("").empty() || !tokenIsStale) {
        ServerConnection::reconnect(std::move(continuation));
        return;
    }
    awaitSignIn(std::move(continuation));
    resetSession();
    Console::info("update rave auth token");
    RaveInterface::getAuthToken(method(this, &PuzzleServerConnection::onRenewedRaveToken));
    // Counts from the request and not from the token's arrival.
    _timeLastSignIn = now;
}

void PuzzleServerConnection::onRenewedRaveToken(const Credential& token) {
    // An empty answer keeps the old token, and the connection is tried either way.
    if (!token.value_or("").empty())
        RaveAuth = token;
    ConnectionImp->connect();
}

void PuzzleServerConnection::beginSignIn(SignInContinuation callback) {
    // The base class reports to onSignInReply() and not to the caller, so that the timer is
    // cancelled before the caller's callback runs.
    awaitSignIn(method(this, &PuzzleServerConnection::onSignInReply));
    _signInReplyContinuation = std::move(callback);
    _timeLastSignIn = GameRoot::ServerTime->getCurrentDate();
    resetSession();
    restartSignInTimeout();
}

void PuzzleServerConnection::restartSignInTimeout() {
    // Without the cancel, the timer from the first stage could still fire during the second.
    TimeMan::cancelCall(method(this, &PuzzleServerConnection::onSignInTimeout));
    TimeMan::callAfter(method(this, &PuzzleServerConnection::onSignInTimeout), SignInTimeoutSeconds);
}

void PuzzleServerConnection::onSignInReply(const ErrorEvent* error, const Ref<msg::SignInReply>& reply) {
    TimeMan::cancelCall(method(this, &PuzzleServerConnection::onSignInTimeout));
    _signInReplyContinuation.finish(error, reply);
}

void PuzzleServerConnection::onSignInTimeout() {
    failSignIn("Time out waiting for Server");
}

void PuzzleServerConnection::failSignIn(std::string_view errorType) {
    // Lives on the stack, so a continuation must not keep the pointer after it returns.
    const ErrorEvent error(errorType);
    onSignInReply(&error, nullptr);
}

} // namespace game_lib
