// The door to the social sign-in service.
#pragma once

#include "game_lib/Prelude.h"

namespace game_lib {

class RaveInterface {
public:
    using OnValue = Completion<const Value&>;

    static std::optional<std::string> getRaveID() { return std::nullopt; }        // PENDING
    static bool isFacebookConnected() { return false; }                           // PENDING
    static void getGameFriends(OnValue onComplete) { onComplete(Value::list()); } // PENDING
    static void processIncomingFacebookRequest(const std::string&, OnValue onComplete) {
        onComplete(nullptr);
    } // PENDING
};

} // namespace game_lib
