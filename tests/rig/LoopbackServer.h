// A game server on 127.0.0.1 that speaks the real framing and answers from a test's script.
#pragma once

#include "vux/Message.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>

namespace rig {

struct ServerRequest {
    std::string contentType;
    std::string messageType;
    runtime::Bytes body;

    uint32_t sessionId = 0;
    uint32_t sessionKey = 0;
    uint32_t messageNumber = 0;
    runtime::Ref<msg::Message> message;
};

struct ServerResponse {
    struct Push {
        int32_t notificationId;
        runtime::Ref<msg::Message> message;
    };
    enum class Delivery { Whole, CutHalfWay, Never };

    // Without a reply the block has type id 0.
    static ServerResponse with(runtime::Ref<msg::Message> reply, const std::vector<Push>& pushes = {});
    static ServerResponse error(int32_t code, const std::string& text = "");
    static ServerResponse signedIn(int32_t sessionId, int32_t sessionKey);
    static ServerResponse raw(runtime::Bytes body);
    static ServerResponse cutHalfWay();
    static ServerResponse silence();

    runtime::Bytes body;
    int status = 200;
    Delivery delivery = Delivery::Whole;
};

// The sockets have threads of their own, but scripts run only inside poll(), on the test's thread.
class LoopbackServer {
public:
    LoopbackServer();
    ~LoopbackServer();

    std::string url() const;

    // Answers one request of this kind. Such answers are used in the order given, and before a standing one.
    template <class Request>
    void once(ServerResponse response) {
        singleAnswers[&Request::KIND].push_back(std::move(response));
    }

    // Answers every request of this kind. A kind without any answer gets a response that holds no message.
    template <class Request>
    void always(std::function<ServerResponse(Request&)> answer) {
        standingAnswers[&Request::KIND] = [answer = std::move(answer)](msg::Message& each) {
            return answer(static_cast<Request&>(each));
        };
    }

    // Answers the requests that have arrived. Call it in the loop that waits for them.
    void poll();

    const std::vector<ServerRequest>& requests() const { return received; }

    template <class Request>
    std::vector<runtime::Ref<Request>> messages() const {
        std::vector<runtime::Ref<Request>> found;
        for (const ServerRequest& request : received) {
            if (auto message = request.message.as<Request>())
                found.push_back(message);
        }
        return found;
    }

private:
    class Listener;

    ServerResponse answer(msg::Message& request);

    std::map<const msg::MessageKind*, std::deque<ServerResponse>> singleAnswers;
    std::map<const msg::MessageKind*, std::function<ServerResponse(msg::Message&)>> standingAnswers;
    std::vector<ServerRequest> received;
    std::unique_ptr<Listener> listener;
};

} // namespace rig
