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

    static void showAccountSettings(Completion<> onDone = {}) { onDone(); } // PENDING
    static void startGenericLogin(Completion<> onDone = {}) { onDone(); }   // PENDING
    static void startFacebookLogin(Completion<> onDone = {}) { onDone(); }  // PENDING
    static void startGoogleLogin(Completion<> onDone = {}) { onDone(); }    // PENDING
    static bool logout() { return false; }                                  // PENDING
};

} // namespace game_lib
