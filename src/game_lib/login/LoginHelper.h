// Whether and how the player is signed in.
#pragma once

#include "game_lib/Prelude.h"

namespace game_lib {

class LoginHelper {
public:
    static bool isLoggedIn() { return false; }         // PENDING
    static bool isLoggedInWithRave() { return false; } // PENDING
    static bool isLoggedInWithZQID() { return false; } // PENDING
    static bool isRaveGuest() { return false; }        // PENDING
    static void showAccountSettings() {}               // PENDING
    static void startGenericLogin() {}                 // PENDING
};

} // namespace game_lib
