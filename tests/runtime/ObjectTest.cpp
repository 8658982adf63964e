/*
 * Covers object lifetime, callbacks, events and timers, using a small `Node` that appends to the
 * global `calls` whenever one of its methods runs. Tests compare that list with the expected order
 * and count live nodes after a forced collection. The fixture clears the list before each test and
 * afterwards requires that no node is left, so every test here also checks for leaks.
 */
#include "runtime/core/Core.h"
#include "runtime/core/Timer.h"
#include "runtime/host/Clock.h"

#include <gmock/gmock.h>

using namespace runtime;
using testing::ElementsAre;

namespace {

std::vector<std::string> calls;

class Node : public EventDispatcher {
public:
    explicit Node(std::string name = "node", Node* parent = nullptr) : name(std::move(name)), parent(parent) {}

    void note() { calls.push_back(name); }
    void noteText(const ErrorEvent& event) { calls.push_back(event.text); }
    void noteNumber(int number) { calls.push_back(std::to_string(number)); }

    std::string name;
    // Weak, so that a child does not keep its parent alive; `kept` is the owning link.
    // `eventParent` hands this one out, which makes it the path that events travel.
    Weak<Node> parent;
    Ref<Node> kept;

protected:
    EventDispatcher* eventParent() const override { return parent; }
};

void plainFunction() {}

// Collects first, because an object without holders stays alive until then and would still be
// counted.
int liveNodes() {
    Object::collect();
    return Object::liveCounts()["Node"];
}

class ObjectModel : public testing::Test {
    void SetUp() override { calls.clear(); }
    // Handles local to the test body are destroyed before this runs, so a node that remains is
    // held by something else.
    void TearDown() override { EXPECT_EQ(liveNodes(), 0); }
};

} // namespace

TEST_F(ObjectModel, UnheldObjectLivesUntilTheFrameEndsAndTakesWhatItOwns) {
    // No strong handle is left after this line, yet the node can still be used, because objects
    // are released at the collection and not at once.
    Weak<Node> weak = make<Node>();
    weak->kept = make<Node>();
    // Taking a strong handle before the collection saves the node and, through `kept`, the second
    // one.
    Ref<Node> rescued = weak;
    EXPECT_EQ(liveNodes(), 2);

    rescued = nullptr;
    EXPECT_TRUE(weak);
    EXPECT_EQ(liveNodes(), 0);
    EXPECT_FALSE(weak);
    EXPECT_THROW(weak->note(), Error);
}

TEST_F(ObjectModel, ConstructorThatThrowsAfterHandingOutThisLeavesHandlesSafe) {
    // Hands out both a strong handle and a callback to itself before throwing. Afterwards the
    // callback must do nothing, and `owner` must be able to go out of scope.
    struct Failing : Node {
        Failing(Ref<Node>& owner, Callback<>& callback) {
            owner = this;
            callback = method(this, &Node::note);
            throw Error("no such clip");
        }
    };
    Ref<Node> owner;
    Callback<> callback;
    EXPECT_THROW(make<Failing>(owner, callback), Error);
    callback();
    EXPECT_TRUE(calls.empty());
}

TEST_F(ObjectModel, CallbacksCompareByTargetAndFunction) {
    const auto a = make<Node>();
    const auto b = make<Node>();
    const auto once = closure(a, [] {});
    EXPECT_TRUE(Callback<>(method(a, &Node::note)) == Callback<>(method(a.get(), &Node::note)));
    EXPECT_FALSE(Callback<>(method(a, &Node::note)) == Callback<>(method(b, &Node::note)));
    // A method may take fewer arguments than the callback passes: `note` ignores the int.
    EXPECT_FALSE(Callback<int>(method(a, &Node::note)) == Callback<int>(method(a, &Node::noteNumber)));
    EXPECT_TRUE(Callback<>(plainFunction) == Callback<>(&plainFunction));
    EXPECT_TRUE(Callback<>(once) == Callback<>(once));
    // Closures are equal only as copies of one another; a second one with the same owner and an
    // equal body differs.
    EXPECT_FALSE(Callback<>(once) == Callback<>(closure(a, [] {})));
}

TEST_F(ObjectModel, CallbackIsSkippedOnceItsTargetIsGoneWhileACompletionPinsIt) {
    const Callback<int, bool> callback = method(make<Node>(), &Node::noteNumber);
    Completion<int, bool> completion = method(make<Node>(), &Node::noteNumber);
    // Only the completion's node survives the collection. The callback's call is then skipped, and
    // `finish` works once, so of 1, 2 and 3 only "2" is recorded.
    EXPECT_EQ(liveNodes(), 1);
    callback(1, true);
    completion.finish(2, true);
    completion.finish(3, true);
    EXPECT_THAT(calls, ElementsAre("2"));
}

TEST_F(ObjectModel, ClosureMayOverwriteItselfWhileItRuns) {
    Callback<> callback;
    // The text is read after the closure has cleared its own holder, so the capture has to stay
    // alive until the call returns. Characters 98 and 99 of the 100 give "xx".
    callback = closure([&callback, text = std::string(100, 'x')] {
        callback = nullptr;
        calls.push_back(text.substr(98));
    });
    callback();
    EXPECT_THAT(calls, ElementsAre("xx"));
}

TEST_F(ObjectModel, ListenersRunByPriorityFromACopyOfTheList) {
    const auto source = make<Node>();
    const auto low = make<Node>("low");
    const auto high = make<Node>("high");
    // Runs before the "low" listeners and removes them all, yet they still run in this dispatch.
    // The second dispatch finds none, so "again" is not recorded.
    source->addEventListener("error", closure([&] { source->removeAllEventListeners(); }));
    source->addEventListener("error", method(low, &Node::note));
    // The same method of the same node is already registered, so this adds nothing and "low"
    // appears once.
    source->addEventListener("error", method(low, &Node::note));
    source->addEventListener("error", method(low, &Node::noteText));
    source->addEventListener("error", method(high, &Node::note), false, 1);
    source->dispatchEvent(ErrorEvent("error", "text"));
    source->dispatchEvent(ErrorEvent("error", "again"));
    EXPECT_THAT(calls, ElementsAre("high", "low", "text"));
}

TEST_F(ObjectModel, EventsAreCapturedThenBubbleUntilStopped) {
    const auto root = make<Node>("root");
    const auto middle = make<Node>("middle", root);
    const auto leaf = make<Node>("leaf", middle);
    for (const auto& node : {root, middle, leaf}) {
        node->addEventListener("tap", method(node, &Node::note), true);
        node->addEventListener("tap", method(node, &Node::note));
    }
    // Stopping at "middle" keeps the event from bubbling to the root, whose only entry comes from
    // the capture pass. At the leaf, the target, only the listener without capture runs.
    middle->addEventListener("tap", [](Event& event) { event.stopPropagation(); });
    leaf->dispatchEvent(Event("tap", true));
    EXPECT_THAT(calls, ElementsAre("root", "middle", "leaf", "middle"));
}

TEST_F(ObjectModel, RunningTimerKeepsAnOwnerlessTargetAliveUntilItsLastTick) {
    Clock::freeze(0);
    make<Timer>(100, 2, method(make<Node>("twice"), &Node::note))->start();
    Timer::once(150, method(make<Node>("once"), &Node::note));
    Timer::once(50, method(make<Node>("cancelled"), &Node::note))->stop();
    // Two nodes are held by nothing but their running timers; the stopped one has let go of its
    // node.
    EXPECT_EQ(liveNodes(), 2);
    // Time runs to 400, past the last tick: "twice" is due at 100 and 200, "once" at 150.
    for (int step = 0; step < 8; ++step) {
        Clock::advance(50);
        Timer::fireDue();
    }
    EXPECT_THAT(calls, ElementsAre("twice", "once", "twice"));
}
