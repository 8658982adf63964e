// The game's connection to its server: the two ways to sign in, and what becomes of the messages that the server
// pushes.
#pragma once

#include "game_lib/Prelude.h"
#include "zqf/net/ServerConnection.h"

namespace game_lib {

class PuzzleServerConnection : public ServerConnection {
public:
    // On the game clock, which stands still in a pause.
    static constexpr int SignInTimeoutSeconds = 20;

    PuzzleServerConnection();

    // The network is taken for granted: a request that fails says so itself.
    static void checkNetAvailable(const Completion<bool>& callback, bool /*showError*/ = true) { callback(true); }
    // Asks the address and, failing that, the game server.
    static void checkOnline(const std::string& address, Completion<bool> onNetAvailable,
                            bool showErrorIfUnableToConnect = true);

    // The callback runs at most once. A newer sign-in takes the place of one that is still pending.
    void connectWithRave(SignInContinuation callback);
    void connectWithZQID(SignInContinuation callback);
    // Renews a missing or old social token first.
    void reconnect(SignInContinuation continuation) override;

private:
    void beginSignIn(SignInContinuation callback);
    void restartSignInTimeout();
    void onRaveToken(const Credential& token);
    void onRenewedRaveToken(const Credential& token);
    void onSignInReply(const ErrorEvent* error, const Ref<msg::SignInReply>& reply);
    void onSignInTimeout();
    void failSignIn(std::string_view errorType);

    SignInContinuation _signInReplyContinuation;
    Date _timeLastSignIn;
};

} // namespace game_lib
