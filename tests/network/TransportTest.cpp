/*
 * Runs a ServerConnection against a local HTTP server and checks how requests are framed,
 * answered, timed out, and sent again after a session expires. The fixture turns continuations,
 * pushes and sign-ins into short texts in one list, so most tests compare that list with the
 * expected order. Network traffic moves only inside runUntil and settle, while timers follow a
 * frozen clock that pass advances. A test therefore sends, settles, and passes time where a delay
 * is due. Observers that are static are taken off again, since they refer to the fixture.
 */
#include "game_lib/net/NetMessageManager.h"
#include "rig/LoopbackServer.h"
#include "runtime/core/Timer.h"
#include "runtime/host/Clock.h"
#include "runtime/net/UrlLoader.h"
#include "vux/Schema.h"
#include "vux/messages/Protocol.h"
#include "vux/messages/Session.h"
#include "zqf/TimeMan.h"
#include "zqf/console/Console.h"
#include "zqf/net/PostPollConnection.h"
#include "zqf/net/ServerConnection.h"

#include <chrono>
#include <fmt/format.h>
#include <gmock/gmock.h>

namespace zqf {
namespace {

using rig::ServerResponse;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;
using ErrorCode = msg::ErrorReply::ErrorCode;

// Chosen to be easy to find: it shows as 0B AD CA FE in a framed request, and one test looks for
// its decimal form in the log.
constexpr int32_t SESSION_KEY = 0x0BADCAFE;

// A negative id makes the fixture's handler throw.
Ref<msg::Notification> notification(int id, std::string data = "{}") {
    auto message = make<msg::Notification>();
    message->setId(id);
    message->setMessageData(std::move(data));
    return message;
}

ServerResponse netCheckReply(const std::vector<ServerResponse::Push>& pushes = {}) {
    return ServerResponse::with(make<msg::GetNetCheckReply>(), pushes);
}

// The error code arrives as 1, so a request that ends with this answer is noted as "ServerError 1
// expired".
ServerResponse expired() {
    return ServerResponse::error(ErrorCode::INVALID_SESSION, "expired");
}

// A session over real HTTP, with a clock that moves only when the test moves it.
class Transport : public testing::Test {
protected:
    // The clock is frozen before the connection is made, so no timer of the connection starts from
    // real time.
    void SetUp() override {
        Clock::freeze(0);
        setTraceSink([](std::string_view) {});
        Console::Observer = closure([this](LogLevel, const std::string& line) { log += line + '\n'; });
        session = make<ServerConnection>(server.url());
        const auto onNotification = [this](const ErrorEvent*, const MessageRef& message, const MessageOrigin& origin,
                                           int) {
            // The origin holds a number only for a push. Otherwise the message was the reply to a
            // request that nobody waits for.
            const auto* notificationId = std::get_if<int32_t>(&origin);
            const int id = message.as<msg::Notification>()->id();
            if (id < 0)
                throw Error("broken handler");
            events.push_back(notificationId ? fmt::format("push {} as {}", id, *notificationId) : "unawaited reply");
        };
        session->addProtocol(msg::Protocol::KIND, {{&msg::Notification::KIND, closure(onNotification)}});
        // The standing answer, used whenever no answer given with once is left. Tests queue their
        // special answers with once and get this one for the following request.
        server.always<msg::GetNetCheck>([](auto&) { return netCheckReply(); });
    }

    // The observer refers to this fixture and would outlive it.
    void TearDown() override { Console::Observer = nullptr; }

    void send(const MessageRef& request = make<msg::GetNetCheck>()) {
        // The request is captured by value, so the continuation can check that it gets back the
        // very message it was sent with.
        const auto note = [this, request](const ErrorEvent* error, const MessageRef& reply, const MessageRef& sent,
                                          int status) {
            EXPECT_EQ(sent, request);
            lastStatus = status;
            events.push_back(error ? fmt::format("{} {} {}", error->type, error->errorID, error->text)
                                   : std::string(reply ? reply->kind().name : "no reply"));
        };
        session->sendMessage(request, closure(note));
    }

    SignInContinuation noteSignIn() {
        return closure([this](const ErrorEvent* error) { events.push_back(error ? error->type : "signed in"); });
    }

    // Signs in and waits until it is done. The answer is a standing one that counts up, so the
    // first session is 1 and a later sign-in by the connection itself gets 2.
    void signIn() {
        session->RaveID = "player";
        session->RaveAuth = "secret-token";
        server.always<msg::SignIn>([this](auto&) { return ServerResponse::signedIn(++sessionId, SESSION_KEY); });
        session->reconnect({});
        settle();
    }

    void runUntil(const std::function<bool()>& done) {
        // A real clock guards against a hang, because the test's own clock stands still. On a
        // timeout the assertion leaves only this function, and the test goes on with its checks.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        do {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline);
            // One round carries data both ways: the server reads and answers, the loaders take the
            // answers in, and then due timers fire. The condition is checked after the round, so a
            // request just sent gets at least one.
            UrlLoader::waitForActivity(1);
            server.poll();
            UrlLoader::poll();
            Timer::fireDue();
            Object::collect();
        } while (!done());
    }

    // Waits for the network alone. A request waiting for its resend timer is not loading, so time
    // has to be passed before settling again.
    void settle() {
        runUntil([] { return !UrlLoader::anyLoading(); });
    }

    // Moves the clock and fires what is due but carries no data; a request that a timer starts
    // needs a settle afterwards.
    void pass(double milliseconds) {
        Clock::advance(milliseconds);
        Timer::fireDue();
    }

    // Empties the list as it returns it, so each round of a loop sees its own events only.
    std::vector<std::string> takeEvents() { return std::exchange(events, {}); }

    // Declared before the session, so it is destroyed after the fixture lets go of the session.
    rig::LoopbackServer server;
    Ref<ServerConnection> session;
    std::vector<std::string> events;
    std::string log;
    int lastStatus = -1;
    // The last session id handed out. A test can set it to choose the next one.
    int32_t sessionId = 0;
};

TEST_F(Transport, FramesARequestWithTheSessionOfTheMomentItLeaves) {
    // The sign-in counts this up to -2, which leads the frame as FF FF FF FE, followed by the
    // session key.
    sessionId = -3;
    signIn();
    session->clearNotification(7);
    send();
    // The check is still waiting behind the other request, so it leaves after this call and
    // carries session 0. The request already on its way keeps the session it was framed with.
    session->disconnect();
    settle();

    const auto& requests = server.requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(fmt::format("{:02X}", fmt::join(requests[1].body, " ")),
              "FF FF FF FE 0B AD CA FE FF FF FF FE 01 01 05 00 00 00 02 00 01 18 0D 00 00 00 02 00 05 08 07");
    EXPECT_EQ(requests[1].contentType, "application/octet-stream");
    EXPECT_EQ(requests[1].messageType, "vux.pembas.pembaserv.messages::ClearNotification");
    EXPECT_EQ(requests[2].messageType, "vux.pembas.puzzlegame.messages::GetNetCheck");
    EXPECT_EQ(requests[2].sessionId, 0u);
    EXPECT_THAT(events, ElementsAre("GetNetCheckReply"));
}

TEST_F(Transport, SignsInAsTheIdentityThatTheCredentialsName) {
    // Credentials are added step by step and earlier ones stay set, so the three sign-ins also
    // show the precedence: RAVE before ZQID before Facebook.
    session->connect("fb", 9, "key", "access", {});
    session->ZQIDUser = "name";
    session->ZQIDEmail = "mail";
    session->ZQIDAuth = "auth";
    session->reconnect({});
    session->RaveID = "social";
    session->RaveAuth = "token";
    session->OldRaveID = "";
    session->Guest = true;
    session->reconnect({});
    settle();

    std::vector<std::string> sent;
    // The key and the token are written separately because the message's own text leaves them out.
    for (const auto& request : server.messages<msg::SignIn>())
        sent.push_back(fmt::format("{}/{} {}", request->authKey(), request->accessToken(), request->toString()));
    EXPECT_THAT(sent,
                ElementsAre(R"(key/access fbuid:"fb" auth_time:9 method:FACEBOOK version:1 guest:false)",
                            R"(auth/ fbuid:"name" email:"mail" method:ZQID version:1 guest:false)",
                            R"(token/ fbuid:"social" method:RAVE version:1 guest:true create_guest_account:false)"));
}

// The session of every reply is kept, even of a refusal; a failure or an empty reply keeps the one of the sign-in:
// none.
TEST_F(Transport, TakesTheSessionOfEverySignInReply) {
    struct Outcome {
        ServerResponse response;
        bool connected;
        uint32_t sessionId;
        std::string passedOn;
    };
    const auto refusal = make<msg::SignInReply>();
    refusal->setSessionId(12);
    refusal->setReason("banned");
    // Session ids are read without a sign, so -2 becomes 2^32 - 2 = 4294967294. The refusal shows
    // that an id can be kept without being connected, and the failure after session 5 that an old
    // id does not survive a new sign-in.
    const Outcome outcomes[] = {
        {ServerResponse::signedIn(-2, SESSION_KEY), true, 4294967294u, "SignInReply"},
        {ServerResponse::with(refusal), false, 12, "SignInReply"},
        {ServerResponse::signedIn(5, SESSION_KEY), true, 5, "SignInReply"},
        {ServerResponse::cutHalfWay(), false, 0, "ioError"},
        {ServerResponse::with(nullptr), false, 0, "no reply"},
    };
    session->RaveID = "player";
    // Inside the loop sessionId is the expected value of the case and hides the fixture's counter.
    for (const auto& [response, connected, sessionId, passedOn] : outcomes) {
        server.once<msg::SignIn>(response);
        session->reconnect(closure([this](const ErrorEvent* error, const Ref<msg::SignInReply>& reply) {
            events.push_back(error ? error->type : reply ? "SignInReply" : "no reply");
        }));
        settle();
        EXPECT_THAT(takeEvents(), ElementsAre(passedOn)) << sessionId;
        EXPECT_EQ(session->Connected, connected) << sessionId;
        EXPECT_EQ(session->getSessionID(), sessionId);
    }
    EXPECT_THAT(log, HasSubstr("Couldn't sign in because: banned"));
}

TEST_F(Transport, DeliversPushesInOrderBeforeTheReply) {
    // 70000 characters make a block longer than 65535 bytes, whose length does not fit in 16 bits.
    const auto longBlock = notification(3, std::string(70000, 'x'));
    // Push 12 has no handler and the handler of push 13 throws. Both are only logged, and the push
    // after them and the reply still arrive.
    server.once<msg::GetNetCheck>(
        netCheckReply({{11, notification(1)}, {12, make<msg::Segment>()}, {13, notification(-1)}, {14, longBlock}}));
    server.once<msg::GetNetCheck>(ServerResponse::with(nullptr, {{15, notification(4)}}));
    // An error reply with nothing set has code 0 and an empty text, hence the trailing blank in
    // "ServerError 0 ".
    server.once<msg::GetNetCheck>(ServerResponse::with(make<msg::ErrorReply>(), {{16, notification(5)}}));
    for (int count = 0; count < 3; ++count)
        send();
    settle();

    EXPECT_THAT(events, ElementsAre("push 1 as 11", "push 3 as 14", "GetNetCheckReply", "push 4 as 15", "no reply",
                                    "ServerError 0 "));
    EXPECT_THAT(log, HasSubstr("Message from server with no handler!"));
    EXPECT_THAT(log, HasSubstr("Exception in notify handler for message id:-1"));
}

TEST_F(Transport, EndsEachBadResponseInOneErrorAndGoesOn) {
    // In the raw answers a two-byte length and a two-byte type id follow the first four bytes: 0,
    // 2, 0x08, 0x32 is length 2 and id 0x0832 = 2098, which no kind has. In 0x4B the low three
    // bits give the wire type, 3.
    const std::pair<ServerResponse, std::string> cases[] = {
        {ServerResponse::error(ErrorCode::NO_LIVES, "none left"), "ServerError 5 none left"},
        {ServerResponse::cutHalfWay(), "ioError"},
        {ServerResponse::raw({}), "MessageHandlingError"},
        {ServerResponse::raw({0, 0, 0, 0, 0, 2, 0x0B, 0xB8}), "MessageHandlingError"}, // no push count
        {ServerResponse::raw({0, 0, 0, 0, 0, 1, 0x0B, 0, 0}), "MessageHandlingError"}, // half a type id
        {ServerResponse::raw({0, 0, 0, 0, 255, 255, 255, 255, 255, 255}),
         "MessageHandlingError 0 Invalid block length"},
        {ServerResponse::raw({0, 0, 0, 0, 255, 255, 127, 255, 255, 255}),
         "MessageHandlingError 0 Invalid block length"},
        {ServerResponse::raw({0, 0, 0, 0, 0, 2, 0x08, 0x32, 0, 0}),
         "MessageHandlingError 0 Unknown message type: 2098"},
        {ServerResponse::raw({0, 0, 0, 0, 0, 2, 255, 255, 0, 0}), "MessageHandlingError 0 Unknown message type"},
        {ServerResponse::raw({0, 0, 0, 0, 0, 3, 0x0B, 0xB8, 0x4B, 0, 0}),
         "MessageHandlingError 0 Invalid wire type: 3"},
        {netCheckReply({{1, nullptr}}), "MessageHandlingError"},
        {ServerResponse::with(make<msg::GameStartReply>()), "MessageHandlingError 0 Expected GetNetCheckReply"},
    };
    // Two requests are sent before anything is answered. The first meets the bad response and must
    // end in exactly one error; the second must still get a normal reply over the same connection.
    for (const auto& [response, outcome] : cases) {
        server.once<msg::GetNetCheck>(response);
        send();
        send();
        settle();
        EXPECT_THAT(takeEvents(), ElementsAre(StartsWith(outcome), "GetNetCheckReply"));
    }
}

TEST_F(Transport, CallsAContinuationThatThrowsOnlyOnce) {
    server.once<msg::GetNetCheck>(ServerResponse::error(ErrorCode::CHEAT));
    int calls = 0;
    // One request ends in an error and the other in a reply, and both continuations throw. Two
    // calls in all show that the exception does not lead to a second call with an error.
    for (int count = 0; count < 2; ++count)
        session->sendMessage(make<msg::GetNetCheck>(), closure([&] { throw Error(std::to_string(++calls)); }));
    settle();
    EXPECT_EQ(calls, 2);
}

TEST_F(Transport, GivesUpOnSilenceAfterThirtySeconds) {
    server.once<msg::GetNetCheck>(ServerResponse::silence());
    send();
    send();
    // The first request has to reach the server before time is passed; the second waits behind it.
    runUntil([&] { return !server.requests().empty(); });
    // One millisecond short of the limit nothing may have ended; the next one completes 30000.
    pass(29999);
    EXPECT_THAT(events, IsEmpty());
    pass(1);
    settle();
    // The second request was answered although it was sent at time 0, so waiting in line does not
    // use up its thirty seconds. This further minute shows that no timeout is left over for
    // either.
    pass(60000);
    EXPECT_THAT(events, ElementsAre("ioError 0 Timeout waiting for server response", "GetNetCheckReply"));
}

TEST_F(Transport, AnswersARequestThatCannotBeEncoded) {
    send(make<msg::PlayerInfo>());
    // The failure is told later, not from within the send, so a caller is never called back before
    // its call returns.
    EXPECT_THAT(events, IsEmpty());
    send();
    send(make<msg::SetPrefs>());
    send();
    settle();

    // Errors keep their place among the replies, in the order of sending.
    EXPECT_THAT(events,
                ElementsAre(StartsWith("ioError"), "GetNetCheckReply", StartsWith("ioError"), "GetNetCheckReply"));
    // The fourth request carries number 4, so the two that could not be encoded have used up
    // numbers too.
    EXPECT_EQ(server.requests().back().messageNumber, 4u);
    EXPECT_THAT(log, HasSubstr("Unknown message: vux.pembas.puzzlegame.messages::PlayerInfo"));
}

TEST_F(Transport, ReportsAServerFaultAndStillDeliversItsReply) {
    PostPollConnection::onServerFault = closure([this](std::string_view name) { events.emplace_back(name); });
    ServerResponse response = netCheckReply();
    // The body is a proper reply and only the status tells of the fault, so both the fault and the
    // reply must be noted, in this order.
    response.status = 503;
    server.once<msg::GetNetCheck>(response);
    send();
    settle();
    EXPECT_THAT(events, ElementsAre("vux.pembas.puzzlegame.messages::GetNetCheck", "GetNetCheckReply"));
    EXPECT_EQ(lastStatus, 503);
    PostPollConnection::onServerFault = nullptr;
}

TEST_F(Transport, SimulatesHavingNoNetwork) {
    TimeMan::init(60);
    session->SimulateNoNet = true;
    send();
    send();
    // Thirty frames of 20 ms make 600 ms, within which both requests must have failed without
    // starting a load.
    for (int frame = 0; frame < 30; ++frame) {
        pass(20);
        TimeMan::frameUpdate();
    }
    EXPECT_THAT(events, ElementsAre("ioError 0 Simulated net error", "ioError 0 Simulated net error"));
    EXPECT_FALSE(UrlLoader::anyLoading());
}

TEST_F(Transport, ResendsEveryRequestThatMetAnExpiredSession) {
    signIn();
    for (int count = 0; count < 2; ++count) {
        server.once<msg::GetNetCheck>(expired());
        send();
    }
    // Nothing but the requests holds the session now.
    const Weak<ServerConnection> replaced = std::exchange(session, nullptr);
    // Both requests meet the expired session and the connection signs in again, but nothing is
    // resent yet.
    settle();
    // The resend waits 3000 ms: at 2999 nothing may be loading, and one more millisecond sends
    // both.
    pass(2999);
    EXPECT_FALSE(UrlLoader::anyLoading());
    pass(1);
    settle();

    EXPECT_THAT(events, ElementsAre("GetNetCheckReply", "GetNetCheckReply"));
    std::vector<uint32_t> sessions;
    for (const auto& request : server.requests())
        sessions.push_back(request.sessionId);
    // In order: the first sign-in without a session, two checks in session 1, one new sign-in that
    // serves both, and the two resent checks in session 2.
    EXPECT_THAT(sessions, ElementsAre(0, 1, 1, 0, 2, 2));
    // Once the last request has ended nothing holds the connection, so the weak reference is
    // empty.
    EXPECT_FALSE(replaced);
    EXPECT_THAT(log, HasSubstr("onReconnected success:true"));
    EXPECT_THAT(log, Not(HasSubstr(std::to_string(SESSION_KEY))));
    EXPECT_THAT(log, Not(HasSubstr("secret-token")));
}

TEST_F(Transport, SignsInAgainAtMostTwiceForARequest) {
    signIn();
    server.always<msg::GetNetCheck>([](auto&) { return expired(); });
    send();
    // Five rounds are more than the three sends expected, so a fourth would be seen.
    for (int round = 0; round < 5; ++round) {
        settle();
        pass(PostPollConnection::ResendDelay);
    }
    EXPECT_THAT(events, ElementsAre("ServerError 1 expired"));
    // The first send and two resends make 3; the third expiry is passed on to the caller.
    EXPECT_EQ(server.messages<msg::GetNetCheck>().size(), 3u);
}

TEST_F(Transport, EndsTheRequestWhenSigningInAgainFails) {
    signIn();
    // A reply with nothing set does not sign the player in.
    const auto refused = ServerResponse::with(make<msg::SignInReply>());
    for (const auto& answer : {refused, expired(), ServerResponse::cutHalfWay()}) {
        server.once<msg::GetNetCheck>(expired());
        server.once<msg::SignIn>(answer);
        send();
        settle();
        // The caller gets the error its own request met, whichever way the new sign-in failed.
        EXPECT_THAT(takeEvents(), ElementsAre("ServerError 1 expired"));
        EXPECT_FALSE(session->Connected);
    }
}

TEST_F(Transport, DisconnectingDropsTheSignInButEndsItsRequests) {
    signIn();
    server.once<msg::GetNetCheck>(expired());
    send();
    // The session id drops to 0 when the connection starts to sign in again, so the disconnect
    // below falls in the middle of that.
    runUntil([&] { return session->getSessionID() == 0; });
    session->reconnect(noteSignIn());
    session->disconnect();
    settle();
    // The request ends with its own error, while the continuation of the dropped sign-in is not
    // called at all.
    EXPECT_THAT(takeEvents(), ElementsAre("ServerError 1 expired"));
    EXPECT_FALSE(session->Connected);
    EXPECT_EQ(session->getSessionID(), 0u);

    // After the disconnect each further sign-in still gets an answer, an error of its own.
    session->reconnect(noteSignIn());
    session->reconnect(noteSignIn());
    settle();
    EXPECT_THAT(events, ElementsAre("ioError", "ioError"));
}

TEST_F(Transport, CarriesTheGamesRequests) {
    auto& manager = game_lib::NetMessageManager::instance;
    manager.initialize(session);
    // The reply is a notification and its request has no continuation, so it goes to the
    // protocol's handler and is noted as unawaited.
    server.once<msg::GetNetCheck>(ServerResponse::with(notification(1)));
    server.once<msg::GetNetCheck>(ServerResponse::cutHalfWay());
    // Reads the error without a check for null, so it fits only a request that is bound to fail,
    // as the one cut off half way.
    const auto note = [this](const ErrorEvent* error, const MessageRef&, const MessageRef& request) {
        events.push_back(fmt::format("{} for {}", error->type, request->kind().name));
    };
    manager.sendMessage(make<msg::GetNetCheck>(), {}, false, true);
    manager.sendMessage(make<msg::GetNetCheck>(), closure(note), false, true);
    settle();
    EXPECT_THAT(events, ElementsAre("unawaited reply", "ioError for GetNetCheck"));
}

TEST_F(Transport, KnowsEachKindByItsTypeId) {
    int registered = 0;
    // Goes through every value that a two-byte type id can have, so a kind registered at an
    // unexpected id is found as well.
    for (int id = 0; id <= 0xFFFF; ++id) {
        const bool assigned =
            (id >= 1 && id <= 5) || (id >= 2000 && id <= 2099 && id != 2098) || (id >= 3000 && id <= 3002);
        const MessageDecodeEntry* entry = session->entryOf(id);
        ASSERT_EQ(entry != nullptr, assigned) << id;
        // Counts an id only if its kind leads back to the same id.
        registered += entry && session->typeIdOf(*entry->MessageClass) == id;
    }
    // 5 ids from 1 to 5, 99 from 2000 to 2099 without 2098, and 3 from 3000 to 3002.
    EXPECT_EQ(registered, 107);
    EXPECT_THAT(log, Not(HasSubstr("conflic")));

    // The id is already taken, so registering it by hand must be logged as a conflict, in the
    // log's own spelling, and the entry must name Gift afterwards.
    session->addManualMessage(msg::Gift::KIND, msg::Gift::KIND.qualifiedName, 2058);
    EXPECT_THAT(log, HasSubstr("Message handler ID conflic at 2058"));
    EXPECT_EQ(session->entryOf(2058)->MessageClass, &msg::Gift::KIND);
}

} // namespace
} // namespace zqf
