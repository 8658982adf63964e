/*
 * Posts through RestHelper to an HTTP server that runs on its own thread in the same process, and
 * checks what reaches the callback. Each test sends two requests, waits until two outcomes are
 * recorded, then waits a little longer so that a surplus callback would change the count. Outcomes
 * are told apart by the context given with each request, so their order does not matter.
 */
#include "rig/Device.h"
#include "zqf/net/RestHelper.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <thread>

namespace zqf {
namespace {

struct Outcome {
    Value data;
    Value context;
    std::string failure;
};

class Rest : public testing::Test {
protected:
    Rest() {
        server.Post("/echo", [](const httplib::Request& request, httplib::Response& out) {
            out.set_content(request.body, "application/octet-stream");
        });
        server.Post("/late", [this](const httplib::Request&, httplib::Response& out) {
            std::unique_lock lock(mutex);
            // The predicate is tested before sleeping, so a request that arrives after the release
            // is answered at once.
            released.wait_for(lock, std::chrono::seconds(5), [this] { return release; });
            out.set_content("late", "text/plain");
        });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
    }

    ~Rest() override {
        {
            // Handlers must be let go before the join below, or teardown could stall for up to
            // five seconds behind a held one.
            const std::lock_guard lock(mutex);
            release = true;
        }
        released.notify_all();
        server.stop();
        thread.join();
    }

    std::string url(const std::string& path) const { return fmt::format("http://127.0.0.1:{}{}", port, path); }

    RestCallback note() {
        return closure([this](const Value& data, const Value& context, const Event* failure) {
            // An empty failure string stands for success.
            outcomes.push_back({data, context, failure ? failure->type : ""});
        });
    }

    rig::Device device;
    httplib::Server server;
    int port = 0;
    std::thread thread;
    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
    std::vector<Outcome> outcomes;
};

TEST_F(Rest, PostsTheWholeBodyAndAnswersOnceWithTheCallersContext) {
    // The zero byte, 0xFF and the line ending would expose truncation or text conversion on the
    // way.
    const Bytes body{'a', 0, 'b', 0xFF, '\r', '\n'};
    RestHelper::post(url("/echo"), body, note(), "binary", RestHelper::DEFAULT_TIMEOUT_MS, RestFormat::Binary);
    RestHelper::post(url("/echo"), {'o', 'k'}, note(), "text");
    ASSERT_TRUE(device.waitUntil([&] { return outcomes.size() == 2; }, 10));
    device.wait(1);
    ASSERT_EQ(outcomes.size(), 2u);
    for (const Outcome& outcome : outcomes) {
        EXPECT_EQ(outcome.failure, "");
        if (outcome.context == Value("binary"))
            EXPECT_EQ(outcome.data.bytes(), body);
        else
            EXPECT_EQ(outcome.data, Value("ok"));
    }
}

TEST_F(Rest, EndsOnceAtTheTimeOutOrOnAFailureAndLogsNoQuery) {
    // The 500 ms limit runs out long before the handler's five-second hold, so context 1 must see
    // the timeout.
    RestHelper::post(url("/late?key=s3cret"), {'x'}, note(), 1, 500);
    // No handler is registered for this path, so the server answers 404, expected here as
    // IO_ERROR.
    RestHelper::post(url("/missing?key=s3cret"), {'x'}, note(), 2);
    ASSERT_TRUE(device.waitUntil([&] { return outcomes.size() == 2; }, 10));
    {
        // Freed only after both outcomes are in, so the late reply gets its chance to trigger a
        // second callback for the timed-out request.
        const std::lock_guard lock(mutex);
        release = true;
    }
    released.notify_all();
    device.wait(2);
    ASSERT_EQ(outcomes.size(), 2u);
    for (const Outcome& outcome : outcomes) {
        EXPECT_TRUE(outcome.data.isNull());
        EXPECT_EQ(outcome.failure, outcome.context == Value(1) ? TimeoutLoader::TIMED_OUT : ErrorEvent::IO_ERROR);
    }
    EXPECT_TRUE(device.logged("Timeout waiting for " + url("/late")));
    EXPECT_FALSE(device.logged("s3cret"));
}

} // namespace
} // namespace zqf
