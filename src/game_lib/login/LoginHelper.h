// Whether and how the player is signed in. It keeps no state: every answer comes from the two sign-in services.
#pragma once

#include "game_lib/Prelude.h"

namespace game_lib {

class LoginHelper {
public:
    LoginHelper() = delete;

    // With a social account or the maker's account. A social guest is not signed in.
    static bool isLoggedIn() { return isLoggedInWithRave() || isLoggedInWithZQID(); }
    static bool isLoggedInWithRave();
    static bool isLoggedInWithZQID();
    static bool isRaveGuest();
    static bool isFacebookConnected();
    static bool isGplusConnected();
    static bool shouldShowLogin();
    static std::string getLoginName();
    static std::optional<std::string> getPictureURL();

    // LoginHelperFlows.cpp. Without the social service, each login is the maker's web login.
    static void showAccountSettings(Completion<> onDone = {});
    static void startGenericLogin(Completion<> onDone = {});
    static void startFacebookLogin(Completion<> onDone = {});
    static void startGoogleLogin(Completion<> onDone = {});
    // Only the social service's account screen can sign a player out.
    static bool logout() { return false; }
    // The two resets, which switch the whole game to the player who is now signed in, or to the guest.
    static void onLogin(Completion<> onUpdateComplete = {});
    static void onLogout();
};

} // namespace game_lib
