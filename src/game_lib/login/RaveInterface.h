// The door to the social sign-in service.
#pragma once

#include "game_lib/Prelude.h"

namespace game_lib {

class RaveInterface {
public:
    static std::optional<std::string> getZQID() { return std::nullopt; } // PENDING
    using OnValue = Completion<const Value&>;

    static bool isSupported() { return false; }                                          // PENDING
    static bool isLoggedIn() { return false; }                                           // PENDING
    static bool isGuest() { return false; }                                              // PENDING
    static bool isGplusConnected() { return false; }                                     // PENDING
    static void getUser(const std::string&, OnValue onComplete) { onComplete(nullptr); } // PENDING
    static void getFacebookFriends(OnValue done) { done(Value::list()); }                // PENDING
    static void getFacebookInvitableFriends(OnValue done) { done(Value::list()); }       // PENDING
    static std::optional<std::string> getProfilePicURL() { return std::nullopt; }        // PENDING
    static std::optional<std::string> getDisplayName() { return std::nullopt; }          // PENDING
    static std::optional<std::string> getFBUID() { return std::nullopt; }                // PENDING
    static std::optional<std::string> getRaveID() { return std::nullopt; }               // PENDING
    static bool isFacebookConnected() { return false; }                                  // PENDING
    static void getGameFriends(OnValue onComplete) { onComplete(Value::list()); }        // PENDING
    static void processIncomingFacebookRequest(const std::string&, OnValue onComplete) {
        onComplete(nullptr);
    } // PENDING
};

} // namespace game_lib
