// The transport that posts one framed message at a time over HTTP, and delivers each reply and what was pushed with it.
//
// A request is a header of 29 bytes and the message. A response is a message number, the reply's block, a count of
// pushed messages and a notification id and a block for each. A block is a length, a type id and a message.
#pragma once

#include "zqf/net/AbstractConnection.h"

#include <deque>

namespace runtime {
class Timer;
}

namespace zqf {

class PostPollConnection : public AbstractConnection {
public:
    // In milliseconds of real time.
    static constexpr double ResponseTimeout = 30000;
    static constexpr double ResendDelay = 3000;

    PostPollConnection(ServerConnection* parent, std::string url);

    void connect() override;
    void sendMessage(const MessageRef& message, ReplyContinuation continuation = {}) override;
    void cleanup() override;
    // Does nothing while a request is in flight. No idle timer calls it: an expired session is renewed when met.
    void sendKeepalive(ReplyContinuation continuation = {});

    // Gets the request's qualified name when a response has a status of 500 or more. The game reports it to analytics.
    static inline Callback<std::string_view> onServerFault;

private:
    struct RequestInfo;
    struct Block;

    void sendRequestInfo(const Ref<RequestInfo>& record);
    void sendPendingRequest();
    std::optional<Bytes> encodeMessage(const msg::Message& message);
    void post(const Ref<RequestInfo>& record, Bytes body);

    void onStatus();
    void onPostComplete();
    void onIOError(const ErrorEvent& event);
    void onSecurityError(const ErrorEvent& event);
    void onTimeoutError();
    void clearListeners();
    void failCurrentRequest(const ErrorEvent& error);
    void fail(RequestInfo& record, const ErrorEvent& error);
    void failSoon(const Ref<RequestInfo>& record, const ErrorEvent& error);

    void handlePostComplete(const Ref<RequestInfo>& record, ByteArray data);
    void readResponse(const Ref<RequestInfo>& record, ByteArray& data);
    Block decodeMessage(ByteArray& data) const;
    void deliverPush(ByteArray& data);
    void deliverReply(RequestInfo& record, const Block& reply);
    void handleErrorReply(const Ref<RequestInfo>& record, const msg::ErrorReply& reply);
    void onReconnected(const ErrorEvent* error, const Ref<msg::SignInReply>& reply);

    std::string URL;
    std::deque<Ref<RequestInfo>> PendingRequests;
    Ref<RequestInfo> CurrentRequest;
    // The requests that met an expired session, each with the error to end in. They share one sign-in.
    std::vector<std::pair<Ref<RequestInfo>, ErrorEvent>> awaitingSession;
    Ref<Timer> ResponseTimer;
    int ResponseCode = -1;
};

} // namespace zqf
