/*
 * Steps the static message queue by hand, frame by frame, and compares the order in which its
 * shows and hides fire. Each callback appends "+name" or "-name" to one string, which after()
 * hands over and empties, so an expectation covers just what happened since the one before it.
 */
#include "game_lib/root/TopBarMessageQueue.h"
#include "zqf/TimeMan.h"

#include <gtest/gtest.h>

namespace game_lib {
namespace {

using Queue = TopBarMessageQueue;

class TopMessages : public testing::Test {
protected:
    TopMessages() {
        TimeMan::init(60);
        TimeMan::pause();
        Queue::init();
    }

    int add(const std::string& name, int priority = Queue::LOW_PRIORITY) {
        return Queue::addToQueue(closure([this, name] { calls += "+" + name; }),
                                 closure([this, name] { calls += "-" + name; }), priority);
    }

    // The shows and hides up to so many frames from now.
    std::string after(int frames) {
        // With zero frames this loop is skipped, so after(0) reads only what the adds themselves
        // set off.
        for (int frame = 0; frame < frames; ++frame)
            TimeMan::frameUpdate();
        return std::exchange(calls, {});
    }

    std::string calls;
};

TEST_F(TopMessages, TakeTurnsWithAGapAfterARemoval) {
    EXPECT_EQ(add("A"), 0);
    const int second = add("B");
    add("C");
    EXPECT_EQ(after(88), "+A");
    // Four frames bracket the hand-over: A leaves somewhere in frames 89 to 92, without the test
    // pinning which one.
    EXPECT_EQ(after(4), "-A+B");
    EXPECT_EQ(after(600), "") << "the gap of the hand-over holds off the next one";
    Queue::removeFromQueue(second);
    EXPECT_EQ(after(28), "");
    EXPECT_EQ(after(4), "+C");
}

TEST_F(TopMessages, AHintCutsInPastThoseThatWait) {
    add("A");
    add("B");
    add("C", Queue::HIGH_PRIORITY);
    // B passes through at once and lasts one frame, so that C need not wait out both turns.
    EXPECT_EQ(after(0), "+A-A+B");
    EXPECT_EQ(after(1), "-B+C");
}

TEST_F(TopMessages, ABannerRefusesPlacardsAndStaysLonger) {
    add("A", Queue::MED_HIGH_PRIORITY);
    EXPECT_EQ(add("B"), Queue::REFUSED);
    add("C", Queue::MED_HIGH_PRIORITY);
    EXPECT_EQ(after(448), "+A");
    EXPECT_EQ(after(4), "-A+C");
}

TEST_F(TopMessages, CallbacksMayRemoveTheirOwnMessage) {
    // The show runs inside addToQueue(), before the caller learns the index, so the callback names
    // itself by the literal 0. A then gets 0 again.
    Queue::addToQueue([] { Queue::removeFromQueue(0); });
    EXPECT_EQ(add("A"), 0);
    add("B");
    EXPECT_EQ(after(28), "");
    EXPECT_EQ(after(4), "+A");
    Queue::clearQueue();
    EXPECT_EQ(after(600), "-A");
}

TEST_F(TopMessages, OneWithoutAShowIsCurrentButNotShowing) {
    const int silent = Queue::addToQueue({}, closure([this] { calls += "-S"; }), Queue::MED_HIGH_PRIORITY);
    EXPECT_TRUE(Queue::isQueueObjectShowing(silent)) << "it is the current one";
    EXPECT_NE(add("A"), Queue::REFUSED) << "nothing shows that could refuse it";
    Queue::clearQueue();
    EXPECT_EQ(after(1), "") << "what never showed is not hidden";
}

} // namespace
} // namespace game_lib
