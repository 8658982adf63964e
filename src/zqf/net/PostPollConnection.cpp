/*
 * Carries a session's messages as HTTP posts, one at a time. CurrentRequest marks the link as
 * busy; further requests wait in PendingRequests until the current one is answered, fails or times
 * out. A response is decoded into a reply and any pushed messages, and the pushes are handled
 * ahead of the reply. A request refused for an invalid session is parked in awaitingSession while
 * the session signs in again, then sent anew. Whoever clears CurrentRequest must call
 * sendPendingRequest afterwards, or the queue stands still.
 */
#include "zqf/net/PostPollConnection.h"

#include "runtime/core/Timer.h"
#include "runtime/net/UrlLoader.h"
#include "vux/ReplyKinds.h"
#include "vux/Schema.h"
#include "vux/messages/Session.h"
#include "zqf/ClientVersion.h"
#include "zqf/TimeMan.h"
#include "zqf/console/Console.h"
#include "zqf/net/ServerConnection.h"

#include <cstdio>
#include <fmt/format.h>

namespace zqf {
namespace {

constexpr int SIGN_IN_VERSION = 1;
// Counts the first send too: the counter goes from 3 to 2 and from 2 to 1 with a resend each time,
// and the third refusal brings it to 0 and gives up.
constexpr int SENDS_PER_REQUEST = 3;
constexpr int FIRST_SERVER_FAULT_STATUS = 500;
constexpr double SIMULATED_ERROR_SECONDS = 0.2;
constexpr const char* TIMEOUT_TEXT = "Timeout waiting for server response";

// The server expects these two words around the client's version.
constexpr std::int32_t WORD_BEFORE_VERSION = -2;
constexpr std::int32_t WORD_AFTER_VERSION = 2;
// In place of a block's 16-bit length: a 32-bit one follows.
constexpr int LONG_BLOCK = 0xFFFF;
// Serves both as the type id of an empty block and as the session's answer for a kind it has no id
// for.
constexpr int NO_MESSAGE = 0;

// A version without numbers, such as "dev", counts as the newest.
std::array<int, 3> versionTriple() {
    std::array<int, 3> parts{127, 127, 127};
    // Parts that cannot be read keep their 127, the largest signed byte: "1.2" gives 1, 2, 127.
    std::sscanf(CLIENT_VERSION, "%d.%d.%d", &parts[0], &parts[1], &parts[2]);
    return parts;
}

bool isGiven(const ServerConnection::Credential& credential) {
    return credential && !credential->empty();
}

// The first set of credentials present decides the method. The last branch is also the fallback
// when none is given.
Ref<msg::SignIn> signInRequest(const ServerConnection& session) {
    using Method = msg::SignIn::SignInMethod;
    auto request = make<msg::SignIn>();
    request->setVersion(SIGN_IN_VERSION);
    // Only the first method below can turn this on.
    request->setGuest(false);
    if (isGiven(session.RaveID)) {
        request->setMethod(Method::RAVE);
        request->setFbuid(session.RaveID);
        request->setAuthKey(session.RaveAuth);
        request->setEmail(session.RaveEmail);
        request->setGuest(session.Guest);
        request->setCreateGuestAccount(session.CreateGuestAccount);
        if (isGiven(session.OldRaveID))
            request->setOldRaveId(session.OldRaveID);
    } else if (isGiven(session.ZQIDEmail)) {
        request->setMethod(Method::ZQID);
        request->setFbuid(session.ZQIDUser);
        request->setAuthKey(session.ZQIDAuth);
        request->setEmail(session.ZQIDEmail);
    } else {
        request->setMethod(Method::FACEBOOK);
        request->setFbuid(session.FBUID);
        request->setAuthKey(session.AuthKey);
        request->setAuthTime(session.AuthTime);
        request->setAccessToken(session.AccessToken);
    }
    return request;
}

std::string textForm(const msg::Message* message) {
    return message ? message->toString() : "null";
}

// An absent reply passes, and so does a request kind with no listed reply kind. Kinds are compared
// by address. The throw reaches the continuation as a MESSAGE_HANDLING_ERROR through
// handlePostComplete.
void requireExpectedKind(const msg::Message& request, const msg::Message* reply) {
    const msg::MessageKind* expected = msg::replyKindOf(request.kind());
    if (reply && expected && &reply->kind() != expected)
        throw Error(fmt::format("Expected {} but received {}", expected->name, reply->kind().name));
}

} // namespace

// Until it is answered, a request keeps its transport and its session alive, even after the game has replaced them.
struct PostPollConnection::RequestInfo : Object {
    RequestInfo(PostPollConnection* transport, MessageRef request, ReplyContinuation continuation)
        : ParentConnection(transport), session(transport->Parent), Request(std::move(request)),
          continuation(std::move(continuation)) {}

    Ref<PostPollConnection> ParentConnection;
    // The transport's own link to the session is weak, so this reference is what holds the
    // session.
    Ref<ServerConnection> session;
    MessageRef Request;
    ReplyContinuation continuation;
    int RetriesLeft = SENDS_PER_REQUEST;
    // Replaced at each send, so a resent request does not hear events of its earlier post.
    Ref<UrlLoader> Loader;
};

// One decoded block with the handler the session lists for its type. Both are empty when the block
// holds no message.
struct PostPollConnection::Block {
    MessageRef message;
    PushHandler handler;
};

PostPollConnection::PostPollConnection(ServerConnection* parent, std::string url)
    : AbstractConnection(parent), URL(std::move(url)),
      ResponseTimer(make<Timer>(ResponseTimeout, 1, method(this, &PostPollConnection::onTimeoutError))) {}

void PostPollConnection::connect() {
    sendMessage(signInRequest(*Parent), method(Parent, &ServerConnection::onSignIn));
}

void PostPollConnection::sendMessage(const MessageRef& message, ReplyContinuation continuation) {
    sendRequestInfo(make<RequestInfo>(this, message, std::move(continuation)));
}

// The queue goes on. But the session has dropped the sign-in that some requests wait for, so those must end here.
void PostPollConnection::cleanup() {
    // The list is emptied before anyone is told, so a sign-in that still completes later finds
    // nothing to resend.
    for (const auto& [record, error] : std::exchange(awaitingSession, {}))
        failSoon(record, error);
}

// Not sent while another request is in flight, since that one already reaches the server.
void PostPollConnection::sendKeepalive(ReplyContinuation continuation) {
    if (!CurrentRequest)
        sendMessage(make<msg::Keepalive>(), std::move(continuation));
}

// Encoding waits until the link is free, because the frame contains the session id and key. A
// queued or resent request thus goes out with the session of that moment, not the one it was made
// under.
void PostPollConnection::sendRequestInfo(const Ref<RequestInfo>& record) {
    if (CurrentRequest)
        PendingRequests.push_back(record);
    else if (auto body = encodeMessage(*record->Request))
        post(record, std::move(*body));
    else
        failSoon(record, ErrorEvent(ErrorEvent::IO_ERROR, "The request could not be encoded"));
}

void PostPollConnection::sendPendingRequest() {
    // A loop, because a request that cannot be encoded leaves the link free and the next one must
    // then be tried.
    while (!CurrentRequest && !PendingRequests.empty()) {
        const Ref<RequestInfo> next = PendingRequests.front();
        // Taken off before sending, so a request that throws is not tried again forever.
        PendingRequests.pop_front();
        try {
            sendRequestInfo(next);
        } catch (const std::exception& error) {
            Console::error("Exception sending pending request: ", error);
        }
    }
}

std::optional<Bytes> PostPollConnection::encodeMessage(const msg::Message& message) {
    // The number goes up even when encoding then fails, so the numbers sent may have gaps.
    ++MessageNumber;
    const int typeId = Parent->typeIdOf(message.kind());
    if (typeId == NO_MESSAGE) {
        Console::error(fmt::format("Unknown message: {}", message.kind().qualifiedName));
        return std::nullopt;
    }
    ByteArray frame;
    // The order and widths are fixed by the protocol. The fields up to the type id take
    // 4+4+4+3+4+4+4+2 = 29 bytes, and the message body follows.
    frame.writeUnsignedInt(Parent->getSessionID());
    frame.writeUnsignedInt(Parent->getSessionKey());
    frame.writeInt(WORD_BEFORE_VERSION);
    for (const int part : versionTriple())
        frame.writeByte(part);
    frame.writeInt(WORD_AFTER_VERSION);
    frame.writeInt(CLIENT_BUILD);
    frame.writeUnsignedInt(MessageNumber);
    frame.writeShort(typeId);
    try {
        frame.writeBytes(message.encode());
    } catch (const std::exception& error) {
        Console::error("Error encoding message: ", error);
        return std::nullopt;
    }
    return std::move(frame.bytes);
}

void PostPollConnection::post(const Ref<RequestInfo>& record, Bytes body) {
    // Set before loading starts, as the event handlers find their request through it.
    CurrentRequest = record;
    const auto loader = record->Loader = make<UrlLoader>();
    loader->addEventListener(UrlLoader::HTTP_STATUS, method(this, &PostPollConnection::onStatus));
    loader->addEventListener(Event::COMPLETE, method(this, &PostPollConnection::onPostComplete));
    loader->addEventListener(ErrorEvent::IO_ERROR, method(this, &PostPollConnection::onIOError));
    loader->addEventListener(ErrorEvent::SECURITY_ERROR, method(this, &PostPollConnection::onSecurityError));
    // Each send gets the full waiting time. One timer is enough because only one request is in
    // flight.
    ResponseTimer->reset();
    ResponseTimer->start();
    // A post that fails before any status arrives then reports 0, not the status of an earlier
    // one.
    ResponseCode = 0;

    if (Parent->SimulateNoNet) {
        trace("Sending simulated net error");
        // The event goes through the real loader's listeners, so a simulated failure takes the
        // same path as a true one. The delay keeps the answer out of the caller's own call.
        const auto report = [loader] {
            loader->dispatchEvent(ErrorEvent(ErrorEvent::IO_ERROR, "Simulated net error"));
        };
        TimeMan::callAfter(closure(report), SIMULATED_ERROR_SECONDS, 1, true);
        return;
    }
    loader->load({.url = URL,
                  .method = "POST",
                  .body = std::move(body),
                  .contentType = "application/octet-stream",
                  .headers = {{"messageType", std::string(record->Request->kind().qualifiedName)}}});
}

void PostPollConnection::onStatus() {
    ResponseCode = CurrentRequest->Loader->status();
}

void PostPollConnection::onPostComplete() {
    // A reference of its own, because handlePostComplete clears CurrentRequest while the record is
    // still needed.
    const Ref<RequestInfo> record = CurrentRequest;
    if (!record) {
        Console::error("Got reply we weren't expecting");
        return;
    }
    // Stops the timer before any handler runs, so slow handling cannot count as a timeout.
    clearListeners();
    handlePostComplete(record, ByteArray(std::move(record->Loader->data)));
}

void PostPollConnection::onIOError(const ErrorEvent& event) {
    Console::warning("Post error: " + event.toString());
    failCurrentRequest(event);
}

void PostPollConnection::onSecurityError(const ErrorEvent& event) {
    Console::error("Security error: " + event.toString());
    failCurrentRequest(event);
}

void PostPollConnection::onTimeoutError() {
    Console::error(TIMEOUT_TEXT);
    CurrentRequest->Loader->close();
    // Reported as an I/O error, so callers handle a silent server like a lost connection.
    failCurrentRequest(ErrorEvent(ErrorEvent::IO_ERROR, TIMEOUT_TEXT));
}

// Needs CurrentRequest, so it must run before that is cleared.
void PostPollConnection::clearListeners() {
    CurrentRequest->Loader->removeAllEventListeners();
    ResponseTimer->stop();
}

void PostPollConnection::failCurrentRequest(const ErrorEvent& error) {
    clearListeners();
    // The link still counts as busy here, so a message sent from the error handler joins the queue
    // behind those already waiting.
    fail(*CurrentRequest, error);
    CurrentRequest = nullptr;
    sendPendingRequest();
}

void PostPollConnection::fail(RequestInfo& record, const ErrorEvent& error) {
    // An exception from the handler stops here; otherwise failCurrentRequest would never free the
    // link.
    try {
        record.continuation.finish(&error, nullptr, record.Request, ResponseCode);
    } catch (const std::exception& thrown) {
        Console::error("Exception in error handler: ", thrown);
    }
}

// Callers count on never being answered from inside their own call.
void PostPollConnection::failSoon(const Ref<RequestInfo>& record, const ErrorEvent& error) {
    // The closure holds its own copy of the error, since the caller's may be gone when the timer
    // fires.
    Timer::once(0, closure(this, [this, record, error] { fail(*record, error); }));
}

void PostPollConnection::handlePostComplete(const Ref<RequestInfo>& record, ByteArray data) {
    // The fault is only reported; the body is still read, as it may hold a regular reply.
    if (ResponseCode >= FIRST_SERVER_FAULT_STATUS)
        guarded([&] { onServerFault(record->Request->kind().qualifiedName); });
    // The link is freed and the next request sent before this response is read, so nothing that
    // goes wrong in reading can block the queue.
    CurrentRequest = nullptr;
    sendPendingRequest();
    try {
        readResponse(record, data);
    } catch (const std::exception& error) {
        Console::error("Exception in post complete: ", error);
        const auto* coded = dynamic_cast<const Error*>(&error);
        // Bad data or a reply of the wrong kind ends here. Exceptions from push and reply handlers
        // are caught where those are called, so a continuation that threw is not answered a second
        // time.
        fail(*record, ErrorEvent(NetError::MESSAGE_HANDLING_ERROR, error.what(), coded ? coded->id() : 0));
    }
}

void PostPollConnection::readResponse(const Ref<RequestInfo>& record, ByteArray& data) {
    data.readInt(); // With one request in flight, the message number says nothing new.
    // The reply stands ahead of the pushes in the data, so it must be decoded first even though it
    // is delivered last.
    const Block reply = decodeMessage(data);
    if (const auto refusal = reply.message.as<msg::ErrorReply>()) {
        handleErrorReply(record, *refusal);
        return;
    }
    const int pushCount = data.readShort();
    if (!record->continuation && !reply.handler)
        return;
    for (int index = 0; index < pushCount; ++index)
        deliverPush(data);
    // Checked after the pushes, so a reply of the wrong kind does not cost them.
    if (record->continuation)
        requireExpectedKind(*record->Request, reply.message);
    deliverReply(*record, reply);
}

PostPollConnection::Block PostPollConnection::decodeMessage(ByteArray& data) const {
    // Lengths up to 65534 fit in these two bytes; 65535 announces the longer form.
    std::int32_t length = data.readUnsignedShort();
    if (length == LONG_BLOCK)
        length = data.readInt();
    // The sign is tested before the cast, which would turn -1 into a huge size.
    if (length < 0 || static_cast<size_t>(length) > data.bytesAvailable())
        throw Error(fmt::format("Invalid block length: {}", length));
    // Cutting the block out keeps its decoder from running into the next one, and leaves `data` at
    // the following block whatever the decoder reads.
    ByteArray block(data.readBytes(static_cast<size_t>(length)));
    const int typeId = block.readUnsignedShort();
    if (typeId == NO_MESSAGE)
        return {};
    const MessageDecodeEntry* entry = Parent->entryOf(typeId);
    if (!entry)
        throw Error(fmt::format("Unknown message type: {}", typeId));
    const MessageRef message = entry->MessageClass->create();
    // Decoding begins after the type id, which has already been read.
    message->decode(ByteView(block.bytes).subspan(block.position));
    return {message, entry->MessageHandler};
}

void PostPollConnection::deliverPush(ByteArray& data) {
    const std::int32_t notificationId = data.readInt();
    const Block pushed = decodeMessage(data);
    // A throw here abandons the remaining pushes and the reply. A missing handler is only logged,
    // because the block has been consumed and the next can still be read.
    if (!pushed.message)
        throw Error("A pushed block holds no message");
    if (!pushed.handler) {
        Console::error("Message from server with no handler!");
        return;
    }
    // One failing handler does not keep the later pushes or the reply from being delivered.
    try {
        pushed.handler(nullptr, pushed.message, notificationId, ResponseCode);
    } catch (const std::exception& error) {
        Console::error("Exception in notify handler for message " + textForm(pushed.message) + ": ", error);
    }
}

void PostPollConnection::deliverReply(RequestInfo& record, const Block& reply) {
    try {
        // The request's own continuation goes first; the handler listed for the type is used only
        // without one. readResponse has made sure that one of them exists.
        if (record.continuation)
            record.continuation.finish(nullptr, reply.message, record.Request, ResponseCode);
        else
            reply.handler(nullptr, reply.message, record.Request, ResponseCode);
    } catch (const std::exception& error) {
        Console::error("Exception in message handler for message " + textForm(reply.message) + ": ", error);
    }
}

void PostPollConnection::handleErrorReply(const Ref<RequestInfo>& record, const msg::ErrorReply& reply) {
    const ErrorEvent error(NetError::SERVER_ERROR, reply.message(), reply.errorCode());
    // A sign-in that asked for another sign-in would start a chain without end.
    if (reply.errorCode() != msg::ErrorReply::ErrorCode::INVALID_SESSION || record->Request.as<msg::SignIn>()) {
        fail(*record, error);
    } else if (--record->RetriesLeft <= 0) {
        Console::info("Invalid Session, no more retries, giving up");
        fail(*record, error);
    } else {
        Console::info("Invalid Session, calling reconnect");
        // The refusal is kept along with the request, to be reported if the new sign-in fails.
        awaitingSession.emplace_back(record, error);
        // Only the first parked request asks for a sign-in. The next in the queue may already be
        // on its way with the old session; if it is refused too, it just joins the list.
        if (awaitingSession.size() == 1)
            Parent->reconnect(method(this, &PostPollConnection::onReconnected));
    }
}

void PostPollConnection::onReconnected(const ErrorEvent*, const Ref<msg::SignInReply>& reply) {
    Console::info("onReconnected " + textForm(reply));
    // Emptied first, so a request refused again later starts a fresh sign-in.
    for (const auto& waiting : std::exchange(awaitingSession, {})) {
        const Ref<RequestInfo> record = waiting.first;
        // The outcome is judged by the reply alone: a missing or unsuccessful one fails each
        // request with its own earlier refusal. Otherwise each is encoded again after the delay,
        // now with the new session.
        if (reply && reply->success())
            Timer::once(ResendDelay, closure(this, [this, record] { sendRequestInfo(record); }));
        else
            fail(*record, waiting.second);
    }
}

} // namespace zqf
