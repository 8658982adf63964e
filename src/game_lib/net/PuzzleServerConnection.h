// The game's connection to its server.
#pragma once

#include "game_lib/Prelude.h"
#include "game_lib/settings/GameSettings.h"
#include "vux/messages/Forward.h"
#include "vux/messages/Protocol.h"
#include "zqf/net/ServerConnection.h"

namespace game_lib {

class PuzzleServerConnection : public ServerConnection {
public:
    PuzzleServerConnection() : ServerConnection(GameSettings::ServerURL) {
        addProtocol(msg::Protocol::KIND);
    } // PENDING

    static void checkNetAvailable(Completion<bool> callback, bool /*showError*/ = true) { callback(true); } // PENDING

    void connectWithRave(SignInContinuation callback) { callback(nullptr, nullptr); } // PENDING
    void connectWithZQID(SignInContinuation callback) { callback(nullptr, nullptr); } // PENDING
};

} // namespace game_lib
