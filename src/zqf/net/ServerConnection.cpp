/*
 * Holds the credentials and the session of the game server, and passes the traffic to a transport.
 * A sign-in queues its continuation, zeroes the session and starts the transport; onSignIn takes
 * the outcome, stores the new session and answers all who wait. Beside this stands the message
 * table, which is read both ways: from a kind's qualified name to its type id, and from a type id
 * to the kind and its push handler.
 */
#include "zqf/net/ServerConnection.h"

#include "runtime/net/UrlLoader.h"
#include "vux/Schema.h"
#include "vux/messages/Session.h"
#include "zqf/console/Console.h"
#include "zqf/net/PostPollConnection.h"

#include <algorithm>
#include <fmt/format.h>

namespace zqf {
namespace {

// These take the type ids 1 to 5 in each connection, so an envelope whose nested field has one of
// these numbers collides with them in addToMessageList.
constexpr std::pair<const msg::MessageKind*, int> SESSION_MESSAGES[] = {
    {&msg::SignIn::KIND, 1},    {&msg::SignInReply::KIND, 2},       {&msg::ErrorReply::KIND, 3},
    {&msg::Keepalive::KIND, 4}, {&msg::ClearNotification::KIND, 5},
};

void logSignInFailure(const std::string& reason) {
    Console::error("Couldn't sign in because: " + reason);
}

} // namespace

ServerConnection::ServerConnection(std::string url) : PostURL(std::move(url)) {
    Console::info("create ServerConnection " + withoutQuery(PostURL));
    for (const auto& [kind, typeId] : SESSION_MESSAGES)
        addManualMessage(*kind, kind->qualifiedName, typeId);
    ConnectionImp = makePostPollConnection();
}

void ServerConnection::connect(Credential fbuid, int authTime, Credential authKey, Credential accessToken,
                               SignInContinuation continuation) {
    Console::info("connect: " + fbuid.value_or("null"));
    // Clears the other identities, so that they don't stay beside the Facebook credentials set
    // below.
    ZQIDUser = ZQIDEmail = ZQIDAuth = std::nullopt;
    RaveID = RaveAuth = RaveEmail = OldRaveID = std::nullopt;
    FBUID = std::move(fbuid);
    AuthTime = authTime;
    AuthKey = std::move(authKey);
    AccessToken = std::move(accessToken);
    // The qualified name bypasses an override of reconnect in a derived class, which would
    // otherwise run here.
    ServerConnection::reconnect(std::move(continuation));
}

// awaitSignIn comes first because it also lifts signInAbandoned, without which onSignIn would
// ignore the outcome. The session is zeroed before the transport starts, so the getters give 0
// until a reply sets a new one.
void ServerConnection::reconnect(SignInContinuation continuation) {
    awaitSignIn(std::move(continuation));
    resetSession();
    ConnectionImp->connect();
}

// Continuations that still wait are dropped without a call. The transport object is kept, so a
// later reconnect can start it again.
void ServerConnection::disconnect() {
    Connected = false;
    ZQIDUser = ZQIDEmail = ZQIDAuth = std::nullopt;
    RaveID = RaveAuth = OldRaveID = std::nullopt;
    FBUID = AuthKey = std::nullopt;
    CreateGuestAccount = false;
    AuthTime = 0;
    SignInReplyContinuations.clear();
    signInAbandoned = true;
    resetSession();
    ConnectionImp->cleanup();
}

// Leaves the session and the waiting continuations as they are, so those who wait get the outcome
// of the new transport's sign-in.
void ServerConnection::switchToPostPoll() {
    ConnectionImp->cleanup();
    ConnectionImp = makePostPollConnection();
    signInAbandoned = false;
    ConnectionImp->connect();
}

void ServerConnection::sendMessage(const MessageRef& message, ReplyContinuation continuation) {
    Console::info(fmt::format("sendMessage {}", message->kind().name));
    ConnectionImp->sendMessage(message, std::move(continuation));
}

void ServerConnection::clearNotification(int id) {
    const auto request = make<msg::ClearNotification>();
    request->setNotificationId(id);
    sendMessage(request);
}

void ServerConnection::awaitSignIn(SignInContinuation continuation) {
    signInAbandoned = false;
    auto& waiting = SignInReplyContinuations;
    // A continuation that already waits is not queued again, so it is called once per outcome
    // however often it was passed.
    if (std::find(waiting.begin(), waiting.end(), continuation) == waiting.end())
        waiting.push_back(std::move(continuation));
}

void ServerConnection::resetSession() {
    SessionID = SessionKey = 0;
}

void ServerConnection::onSignIn(const ErrorEvent* error, const MessageRef& message) {
    const auto reply = message.as<msg::SignInReply>();
    Console::info(
        fmt::format("onSignIn {} {}", error ? error->toString() : "null", reply ? reply->toString() : "null"));
    // Leaves before Connected or the session changes, and nobody is called.
    if (signInAbandoned)
        return;
    // With neither an error nor a SignInReply, Connected stays false and the continuations get
    // null for both.
    Connected = false;
    if (error)
        logSignInFailure(error->toString());
    else if (reply)
        acceptSignIn(*reply);
    // The exchange empties the queue before the first call. A continuation that signs in again
    // thus queues for the next outcome and does not change the list being walked.
    for (const SignInContinuation& continuation : std::exchange(SignInReplyContinuations, {}))
        guarded([&] { continuation(error, reply); });
}

void ServerConnection::acceptSignIn(const msg::SignInReply& reply) {
    Console::info(fmt::format("onSignIn reply.success {}", reply.success()));
    if (reply.hasReason())
        logSignInFailure(reply.reason());
    Connected = reply.success();
    setSession(static_cast<std::uint32_t>(reply.sessionId()), static_cast<std::uint32_t>(reply.sessionKey()));
}

void ServerConnection::setSession(std::uint32_t id, std::uint32_t key) {
    SessionID = id;
    SessionKey = key;
    // The key and its time are spent once a reply has set the session. A later reconnect goes
    // without them unless they are set anew.
    AuthKey = std::nullopt;
    AuthTime = 0;
}

Ref<AbstractConnection> ServerConnection::makePostPollConnection() {
    return make<PostPollConnection>(this, PostURL);
}

void ServerConnection::addManualMessage(const msg::MessageKind& kind, std::string_view qualifiedName, int typeId,
                                        const PushHandlers& handlers) {
    MessageNameMap[std::string(qualifiedName)] = typeId;
    // Handlers are looked up by the address of the kind, so they must be keyed by the very object
    // that is registered. A kind without one gets an empty handler.
    const auto handler = handlers.find(&kind);
    addToMessageList(typeId, {&kind, handler != handlers.end() ? handler->second : PushHandler()});
}

void ServerConnection::addProtocol(const msg::MessageKind& envelope, const PushHandlers& handlers) {
    try {
        // Only nested messages count: such a field with number 12 registers its kind under type id
        // 12, and other fields are skipped. An exception ends the loop, but what was registered
        // before it stays.
        for (const msg::Field& field : envelope.fields) {
            if (const auto* nested = std::get_if<msg::Nested>(&field.storage))
                addManualMessage(*nested->kind, nested->kind->qualifiedName, static_cast<int>(field.number), handlers);
        }
    } catch (const std::exception& error) {
        Console::error("Exception adding protocol: ", error);
    }
}

void ServerConnection::addToMessageList(int typeId, MessageDecodeEntry entry) {
    // A taken id only causes a warning; the new entry then replaces the old one.
    if (entryOf(typeId))
        Console::warning(fmt::format("Message handler ID conflic at {}", typeId));
    const auto slot = static_cast<size_t>(typeId);
    // The list grows but never shrinks. After the ids 1 to 5 it has 6 slots; id 12 makes it 13,
    // and the slots between stay empty, which entryOf reports as null.
    MessageIDList.resize(std::max(MessageIDList.size(), slot + 1));
    MessageIDList.at(slot) = std::move(entry);
}

int ServerConnection::typeIdOf(const msg::MessageKind& kind) const {
    const auto found = MessageNameMap.find(std::string(kind.qualifiedName));
    return found != MessageNameMap.end() ? found->second : 0;
}

// A negative id turns into a huge slot and fails the bounds test, so it gives null too. The
// pointer leads into the list, so don't keep it across a registration, which may move the entries.
const MessageDecodeEntry* ServerConnection::entryOf(int typeId) const {
    const auto slot = static_cast<size_t>(typeId);
    return slot < MessageIDList.size() && MessageIDList[slot].MessageClass ? &MessageIDList[slot] : nullptr;
}

} // namespace zqf
