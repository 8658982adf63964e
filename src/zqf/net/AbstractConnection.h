// The base of the transports that carry a session's messages.
#pragma once

#include "zqf/net/Continuations.h"

namespace zqf {

class ServerConnection;

class AbstractConnection : public Object {
public:
    // Sends the sign-in made from the session's credentials.
    virtual void connect() {}
    virtual void sendMessage(const MessageRef& /*message*/, ReplyContinuation /*continuation*/ = {}) {}
    // The session has disconnected, or has taken another transport.
    virtual void cleanup() {}

protected:
    explicit AbstractConnection(Weak<ServerConnection> parent) : Parent(std::move(parent)) {}

    Weak<ServerConnection> Parent;
    std::uint32_t MessageNumber = 0;
};

} // namespace zqf
