/*
 * Serves HTTP on a loopback port and answers game messages from a script. Socket threads only copy
 * a request into an Exchange, queue it and sleep. When the test calls poll(), its thread takes the
 * queue, decodes each message, chooses an answer and wakes the waiting socket thread to send it.
 * One mutex and one condition variable guard all that the two sides share, so a request stays
 * unanswered for as long as nobody polls.
 */
#include "rig/LoopbackServer.h"

#include "vux/Schema.h"
#include "vux/messages/Protocol.h"
#include "vux/messages/Session.h"

#include <condition_variable>
#include <fmt/core.h>
#include <httplib.h>
#include <mutex>
#include <thread>

namespace rig {
namespace {

constexpr const char* HOST = "127.0.0.1";
constexpr const char* BINARY = "application/octet-stream";
// The session id is at 0, the session key at 4, the message number at 23 and the type id at 27,
// each big-endian. The id takes two bytes, so the message itself starts at 29.
constexpr size_t HEADER_SIZE = 29;
// In the two-byte length field this value means that the real length follows in four bytes.
constexpr uint32_t LONG_BLOCK = 0xFFFF;

const std::map<uint32_t, const msg::MessageKind*>& kindsByTypeId() {
    static const auto KINDS = [] {
        std::map<uint32_t, const msg::MessageKind*> kinds{{1, &msg::SignIn::KIND},
                                                          {2, &msg::SignInReply::KIND},
                                                          {3, &msg::ErrorReply::KIND},
                                                          {4, &msg::Keepalive::KIND},
                                                          {5, &msg::ClearNotification::KIND}};
        for (const msg::Field& field : msg::Protocol::KIND.fields) {
            if (const auto* nested = std::get_if<msg::Nested>(&field.storage))
                kinds[field.number] = nested->kind;
        }
        return kinds;
    }();
    return KINDS;
}

uint32_t typeIdOf(const msg::Message& message) {
    for (const auto& [typeId, kind] : kindsByTypeId()) {
        if (kind == &message.kind())
            return typeId;
    }
    throw std::invalid_argument(fmt::format("{} has no type id: put it inside a reply", message.kind().name));
}

void appendBigEndian(runtime::Bytes& bytes, size_t value, int size) {
    // Writes the highest byte first and drops what does not fit: 0x1234 in two bytes becomes 0x12,
    // 0x34.
    while (size-- > 0)
        bytes.push_back(static_cast<uint8_t>(value >> 8 * size));
}

uint32_t readBigEndian(const runtime::Bytes& bytes, size_t offset, size_t size) {
    uint32_t value = 0;
    // A body too short for the field makes at() throw instead of yielding a wrong number.
    for (size_t index = offset; index < offset + size; ++index)
        value = value << 8 | bytes.at(index);
    return value;
}

void appendBlock(runtime::Bytes& bytes, const msg::Message* message) {
    const auto encoded = message ? message->encode() : runtime::Bytes();
    // The length includes the two bytes of the type id. A message of 10 bytes is announced as 12,
    // one of 65532 as 65534, and from 65533 on the long form is used.
    const size_t length = encoded.size() + 2;
    appendBigEndian(bytes, std::min<size_t>(length, LONG_BLOCK), 2);
    if (length >= LONG_BLOCK)
        appendBigEndian(bytes, length, 4);
    appendBigEndian(bytes, message ? typeIdOf(*message) : 0, 2);
    bytes.insert(bytes.end(), encoded.begin(), encoded.end());
}

// What crosses between the threads holds no record, since records belong to the test's thread.
struct Exchange {
    std::string contentType;
    std::string messageType;
    std::string body;
    // Empty until the test's thread has answered, which is what the socket thread waits for.
    std::optional<ServerResponse> response;
};

ServerRequest parse(const Exchange& exchange) {
    ServerRequest request;
    request.contentType = exchange.contentType;
    request.messageType = exchange.messageType;
    request.body.assign(exchange.body.begin(), exchange.body.end());
    request.sessionId = readBigEndian(request.body, 0, 4);
    request.sessionKey = readBigEndian(request.body, 4, 4);
    request.messageNumber = readBigEndian(request.body, 23, 4);
    // An unknown type id makes at() throw, so only kinds in the table can be received.
    request.message = kindsByTypeId().at(readBigEndian(request.body, 27, 2))->create();
    request.message->decode(std::span(request.body).subspan(HEADER_SIZE));
    return request;
}

} // namespace

ServerResponse ServerResponse::with(runtime::Ref<msg::Message> reply, const std::vector<Push>& pushes) {
    ServerResponse response;
    // A body is four zero bytes, the reply's block, a two-byte count of pushes, and then an id and
    // a block for each push. Without reply or pushes that is 4 + 4 + 2 = 10 bytes.
    appendBigEndian(response.body, 0, 4);
    appendBlock(response.body, reply.get());
    appendBigEndian(response.body, pushes.size(), 2);
    for (const Push& push : pushes) {
        appendBigEndian(response.body, static_cast<uint32_t>(push.notificationId), 4);
        appendBlock(response.body, push.message.get());
    }
    return response;
}

ServerResponse ServerResponse::error(int32_t code, const std::string& text) {
    const auto reply = runtime::make<msg::ErrorReply>();
    reply->setErrorCode(code);
    reply->setMessage(text);
    // The error travels as an ordinary message, so the HTTP status stays 200.
    return with(reply);
}

ServerResponse ServerResponse::signedIn(int32_t sessionId, int32_t sessionKey) {
    const auto reply = runtime::make<msg::SignInReply>();
    reply->setSuccess(true);
    reply->setSessionId(sessionId);
    reply->setSessionKey(sessionKey);
    return with(reply);
}

// Sends the bytes as they are, without any framing, for bodies that with() would not produce.
ServerResponse ServerResponse::raw(runtime::Bytes body) {
    ServerResponse response;
    response.body = std::move(body);
    return response;
}

ServerResponse ServerResponse::cutHalfWay() {
    ServerResponse response = with(nullptr);
    response.delivery = Delivery::CutHalfWay;
    return response;
}

ServerResponse ServerResponse::silence() {
    ServerResponse response;
    response.delivery = Delivery::Never;
    return response;
}

class LoopbackServer::Listener {
public:
    Listener() {
        // Each connection carries one request and is then closed.
        server.set_keep_alive_max_count(1);
        server.Post("/", [this](const httplib::Request& request, httplib::Response& out) { serve(request, out); });
        // Binding comes before the thread starts, so the port is known, or the failure thrown,
        // while there is no thread to join yet.
        port = server.bind_to_any_port(HOST);
        if (port < 0)
            throw std::runtime_error("the loopback server found no free port");
        thread = std::thread([this] { server.listen_after_bind(); });
        // A stop before this point would be lost.
        while (!server.is_running())
            std::this_thread::yield();
    }

    ~Listener() {
        // Handlers still waiting, such as those answered with silence, must be woken first. The
        // listening thread ends only after its handlers have returned, so the join would otherwise
        // hang.
        change([this] { closing = true; });
        server.stop();
        thread.join();
    }

    std::vector<std::shared_ptr<Exchange>> takeArrivals() {
        const std::lock_guard lock(mutex);
        // The whole queue is swapped out under the lock, so decoding and scripts run without
        // holding up new arrivals.
        return std::exchange(arrivals, {});
    }

    void respond(Exchange& exchange, ServerResponse response) {
        if (response.delivery != ServerResponse::Delivery::Never)
            change([&] { exchange.response = std::move(response); });
    }

    int port = 0;

private:
    void change(const std::function<void()>& edit) {
        // Editing under the mutex keeps a handler from missing the change between its check and
        // its sleep. All handlers share one condition, so all are woken and each checks its own
        // exchange.
        const std::lock_guard lock(mutex);
        edit();
        changed.notify_all();
    }

    void serve(const httplib::Request& request, httplib::Response& out) {
        // Shared ownership keeps the exchange alive for whichever thread lets go of it last.
        const auto exchange = std::make_shared<Exchange>(Exchange{
            request.get_header_value("Content-Type"), request.get_header_value("messageType"), request.body, {}});
        std::unique_lock lock(mutex);
        arrivals.push_back(exchange);
        changed.wait(lock, [&] { return closing || exchange->response; });
        if (!exchange->response)
            return;

        out.status = exchange->response->status;
        const std::string body(exchange->response->body.begin(), exchange->response->body.end());
        if (exchange->response->delivery == ServerResponse::Delivery::Whole) {
            out.set_content(body, BINARY);
            return;
        }
        // The full size is announced but only half is written, 5 bytes of 10 for an empty reply,
        // and returning false breaks off the transfer. The provider runs after this method has
        // returned, so it needs its own copy of the body.
        out.set_content_provider(body.size(), BINARY, [body](size_t, size_t, httplib::DataSink& sink) {
            sink.write(body.data(), body.size() / 2);
            return false;
        });
    }

    httplib::Server server;
    std::thread thread;
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::shared_ptr<Exchange>> arrivals;
    bool closing = false;
};

LoopbackServer::LoopbackServer() : listener(std::make_unique<Listener>()) {}

// Defined here because destroying the unique_ptr needs the complete Listener.
LoopbackServer::~LoopbackServer() = default;

std::string LoopbackServer::url() const {
    return fmt::format("http://{}:{}/", HOST, listener->port);
}

void LoopbackServer::poll() {
    for (const auto& exchange : listener->takeArrivals()) {
        // The request is recorded before it is answered, so a script already finds it in
        // requests().
        received.push_back(parse(*exchange));
        listener->respond(*exchange, answer(*received.back().message));
    }
}

ServerResponse LoopbackServer::answer(msg::Message& request) {
    // Queued answers are used up first. After two calls of once() and one of always(), the third
    // request is the first to reach the standing answer.
    if (auto& queued = singleAnswers[&request.kind()]; !queued.empty()) {
        ServerResponse response = std::move(queued.front());
        queued.pop_front();
        return response;
    }
    const auto standing = standingAnswers.find(&request.kind());
    return standing != standingAnswers.end() ? standing->second(request) : ServerResponse::with(nullptr);
}

} // namespace rig
