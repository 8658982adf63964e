#include "game_lib/net/NetMessageManager.h"

#include "zqf/net/ServerConnection.h"

namespace game_lib {

NetMessageManager NetMessageManager::instance;

void NetMessageManager::initialize(Ref<ServerConnection> connection) {
    server = std::move(connection);
}

void NetMessageManager::sendMessage(const MessageRef& message, RequestContinuation continuation, bool, bool) {
    // Only a request without a continuation has its reply routed to a push handler.
    if (!continuation) {
        server->sendMessage(message);
        return;
    }
    const auto withoutStatus = [continuation = std::move(continuation)](
                                   const ErrorEvent* error, const MessageRef& reply, const MessageRef& request, int) {
        continuation(error, reply, request);
    };
    server->sendMessage(message, closure(withoutStatus));
}

} // namespace game_lib
