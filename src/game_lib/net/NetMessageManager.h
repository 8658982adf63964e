// Hands the game's requests to the server connection.
#pragma once

#include "game_lib/Prelude.h"
#include "zqf/net/Continuations.h"

namespace zqf {
class ServerConnection;
}

namespace game_lib {

// Called once with the error or null, the reply or none, and the request.
using RequestContinuation = Completion<const ErrorEvent*, const MessageRef&, const MessageRef&>;

class NetMessageManager {
public:
    static NetMessageManager instance;

    void initialize(Ref<ServerConnection> connection);
    // Sends the request once and shows nothing, whatever the two flags say: a failure is for the continuation to
    // handle.
    void sendMessage(const MessageRef& message, RequestContinuation continuation, bool showError, bool retry);

private:
    Ref<ServerConnection> server;
};

} // namespace game_lib
