/*
 * Drives TimeMan frame by frame on a frozen clock and checks which callbacks ran and in what
 * order. Closures from note() append one letter to a shared string, so a result like rrrg gives
 * order and count at once. Within a frame the real-time listeners and calls come before those of
 * game time. Real time follows the clock, while game time moves one fixed step per frame and
 * stands still during a pause. The tween tests run GenericEaser on the same frames and read the
 * sprite's properties in between.
 */
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/host/Clock.h"
#include "zqf/TimeMan.h"
#include "zqf/console/Console.h"
#include "zqf/easing/GenericEaser.h"

#include <gmock/gmock.h>

namespace {

using namespace zqf;
using testing::ElementsAre;
using testing::StartsWith;

// Passed as the last argument, it picks the real-time side of TimeMan; calls without it go to game
// time.
constexpr bool REAL = true;

// The bare clock, with steps of game time that add up exactly.
class FrameClock : public testing::Test {
protected:
    // A power of two, so multiples such as 3 * STEP carry no rounding error and a call due after
    // three steps falls exactly on the third frame.
    static constexpr double STEP = 1.0 / 64;

    // The clock is frozen at 0 before TimeMan starts, and TimeMan gets 64 frames a second to match
    // STEP.
    FrameClock() {
        Clock::freeze(0);
        setTraceSink([](std::string_view) {});
        Console::Observer = closure([this](LogLevel, const std::string& line) { logged.push_back(line); });
        TimeMan::init(1 / STEP);
    }

    // The milliseconds move real time only; game time goes on by one STEP, 15.625 ms, whatever is
    // passed. Collecting after each frame frees objects that nobody holds, which the tests with
    // Weak references rely on.
    void frames(int count, double milliseconds = 16) {
        while (count-- > 0) {
            Clock::advance(milliseconds);
            TimeMan::frameUpdate();
            Object::collect();
        }
    }

    // A test that later moves or cancels a call keeps the returned closure, since the call is
    // found by it.
    auto note(char mark) {
        return closure([this, mark] { calls += mark; });
    }

    std::string calls;
    std::vector<std::string> logged;
};

TEST_F(FrameClock, CallsRunByDueTimeThenInOrderAndReplaceTheirOwnPendingCall) {
    const auto moved = note('m');
    const auto refused = note('x');
    TimeMan::callAfter(moved, STEP);
    TimeMan::callAfter(refused, STEP);
    TimeMan::callAfter(note('b'), 2 * STEP);
    TimeMan::callAfter(note('c'), 2 * STEP);
    TimeMan::callAfter(note('a'), STEP);
    // Scheduling a pending closure again replaces its first time, so m runs once, at step 3. A
    // negative delay drops the pending call and schedules nothing, and cancelling on the real-time
    // side leaves the game-time call alone.
    TimeMan::callAfter(moved, 3 * STEP);
    TimeMan::callAfter(refused, -1);
    TimeMan::cancelCall(moved, REAL);

    frames(2);
    EXPECT_EQ(calls, "abc");
    EXPECT_TRUE(TimeMan::callIsScheduled(moved));
    frames(5);
    EXPECT_EQ(calls, "abcm");
    EXPECT_FALSE(TimeMan::callIsScheduled(moved));
}

TEST_F(FrameClock, AfterAStallRealTimeCatchesUpAndGameTimeDoesNot) {
    TimeMan::callAfter(note('r'), 0.2, TimeMan::FOREVER, REAL);
    TimeMan::callAfter(note('g'), STEP, 3);
    // In 650 ms the 0.2 s call falls due at 200, 400 and 600 ms and runs three times in one frame,
    // while game time moves a single step. Five frames of 20 ms then reach 750 ms, and only the
    // last 60 ms pass 800.
    frames(1, 650);
    EXPECT_EQ(calls, "rrrg");
    frames(5, 20);
    EXPECT_EQ(calls, "rrrggg");
    frames(1, 60);
    EXPECT_EQ(calls, "rrrgggr");
}

TEST_F(FrameClock, PauseStopsOnlyGameTime) {
    TimeMan::frameListen(note('g'));
    TimeMan::frameListen(note('r'), REAL);
    TimeMan::pause();
    TimeMan::callAfter(note('t'), 0);
    TimeMan::callAfterNextFrame(note('q'));
    const auto resume = note('u');
    TimeMan::callOnResume(resume);
    TimeMan::callOnResume(resume);
    frames(3);
    // The game listener and even the call with delay 0 wait during the pause, but the next-frame
    // call goes through in the second frame.
    EXPECT_EQ(std::exchange(calls, ""), "rrqr");

    TimeMan::unpause();
    frames(2);
    // Registered twice, the resume call still runs once, and in the first frame after unpause(),
    // behind the listeners and the overdue call.
    EXPECT_EQ(calls, "rgturg");
}

TEST_F(FrameClock, AQueuedCallThatQueuesAnotherWaitsTwoFrames) {
    TimeMan::frameListen(note('.'));
    TimeMan::callAfterNextFrame(closure([this] {
        calls += 'a';
        TimeMan::callAfterNextFrame(note('b'));
    }));
    frames(5);
    // a is queued before frame 1 and runs in frame 2, after the listener. b is queued during frame
    // 2, skips frame 3 and runs in frame 4.
    EXPECT_EQ(calls, "..a..b.");
}

TEST_F(FrameClock, ListenersMayChangeTheSetDuringAPass) {
    const auto removed = note('x');
    const auto added = note('a');
    TimeMan::frameListen(closure([=] {
        // The removed listener was still to come in this pass and must not run; the added one
        // starts with the next pass. It is added again every time, yet two frames give just aa, so
        // a repeated registration has no effect.
        TimeMan::stopFrameListen(removed);
        TimeMan::frameListen(added);
    }));
    TimeMan::frameListen(removed);
    frames(1);
    EXPECT_EQ(calls, "");
    frames(2);
    EXPECT_EQ(calls, "aa");
}

TEST_F(FrameClock, WhateverFailsIsLoggedOnceAndDropped) {
    const auto fail = [] { throw std::runtime_error("broken"); };
    TimeMan::onCaughtError = note('!');
    TimeMan::frameListen(fail);
    TimeMan::frameListen(note('.'));
    TimeMan::callAfter(fail, STEP, TimeMan::FOREVER);
    TimeMan::callAfterNextFrame(fail);
    frames(4);
    // The one mark from onCaughtError belongs to the failing frame listener; the other two
    // failures are only logged. Even the endless call does not fail a second time in four frames.
    EXPECT_EQ(calls, "!....");
    EXPECT_THAT(logged,
                ElementsAre("Error in frame listener:\nCaused by: broken", StartsWith("Exception in callback: \n"),
                            StartsWith("Error in next frame callback:\n")));
}

TEST_F(FrameClock, ClearingFromInsideARepeatingCallEndsItAndSparesRealListeners) {
    TimeMan::frameListen(note('r'), REAL);
    TimeMan::frameListen(note('g'));
    TimeMan::addEventListener(UpdateEvent::UPDATE, note('e'));
    // A call made from a CLEAR listener survives the clearing that triggered it, so c still runs
    // in the second frame.
    TimeMan::addEventListener(TimeMan::CLEAR, closure([this] { TimeMan::callAfter(note('c'), STEP); }));
    const auto endLevel = closure([this] {
        calls += '!';
        TimeMan::clearAllCalls();
        // False spares the real-time listeners: r goes on while g and the UPDATE listener fall
        // silent. The endless call that runs this code ends as well, so its mark appears once.
        TimeMan::clearAllListeners(false);
    });
    TimeMan::callAfter(endLevel, STEP, TimeMan::FOREVER);
    frames(3);
    EXPECT_EQ(calls, "reg!rcr");
}

TEST_F(FrameClock, AnEndlessCallWithoutDelayRunsOnceAFrame) {
    // Without a delay the next run is due at once, so it has to wait for the next frame or the
    // pass would never end.
    TimeMan::callAfter(note('a'), 0, TimeMan::FOREVER);
    frames(3);
    EXPECT_EQ(calls, "aaa");
}

TEST_F(FrameClock, KeepsATargetAliveExactlyWhileItIsRegistered) {
    // Nothing holds these sprites yet, but they last until the next collect, and by then the
    // registrations keep them.
    const Weak<Sprite> called = make<Sprite>();
    const Weak<Sprite> listening = make<Sprite>();
    TimeMan::callAfter(method(called, &Sprite::removeChildren), 2 * STEP);
    TimeMan::frameListen(method(listening, &Sprite::removeChildren));
    frames(1);
    EXPECT_TRUE(called && listening);
    // A newly made method() with the same target and function matches the registered one. In the
    // next frame the scheduled call runs and lets go of the other sprite.
    TimeMan::stopFrameListen(method(listening, &Sprite::removeChildren));
    frames(1);
    EXPECT_FALSE(called || listening);
}

class Tween : public FrameClock {
protected:
    Tween() { stage->addChild(sprite); }

    Ref<Stage> stage = make<Stage>(1024, 768);
    Ref<Sprite> sprite = make<Sprite>();
};

TEST(EasingCurves, PresetsPassThroughTheirKnownPoints) {
    const std::pair<Easing, std::array<double, 3>> cases[] = {
        {GenericEaser::LINEAR, {0.25, 0.5, 0.75}},
        {GenericEaser::ACCELDEACCEL, {0.125, 0.5, 0.875}},
        {GenericEaser::ACCEL, {0.083333, 0.333333, 0.666667}},
        {GenericEaser::DEACCEL, {0.333333, 0.666667, 0.916667}},
        {GenericEaser::POWERINOUT, {0.125, 0.5, 0.875}},
        {GenericEaser::POWERIN, {0.0625, 0.25, 0.5625}},
        {GenericEaser::POWEROUT, {0.4375, 0.75, 0.9375}},
        {GenericEaser::SINE, {0.146447, 0.5, 0.853553}},
        {GenericEaser::BACK, {0.81741, 1.087697, 1.064137}},
        {GenericEaser::BACKIN, {-0.064137, -0.087698, 0.18259}},
        {GenericEaser::BOUNCE, {0.472656, 0.765625, 0.972656}},
        {GenericEaser::ELASTIC, {0.911612, 1.015625, 1.005524}},
        {GenericEaser::WAVE, {0.707107, 1, 0.707107}},
        {GenericEaser::CUBEWAVE, {0.049068, 0.382683, 0.970031}},
        {Power(1, 3), {0.015625, 0.125, 0.421875}},
    };
    // The table gives the values at 0.25, 0.5 and 0.75 with rounded decimals, hence the wider
    // tolerance. Curves may leave the range 0 to 1: BACK overshoots to 1.087697 and BACKIN dips
    // below 0. Power(1, 3) is the plain cube, so 0.25 gives 0.015625.
    for (const auto& [curve, quarters] : cases) {
        EXPECT_NEAR(curve.ease(0), 0, 1e-9);
        for (int index = 0; index < 3; ++index)
            EXPECT_NEAR(curve.ease((index + 1) / 4.0), quarters[index], 1e-5);
    }
}

TEST_F(Tween, EndsExactlyAndEndsAgainWhenStopped) {
    // The last argument takes the sprite off its parent when the tween ends.
    const auto tween = GenericEaser::translateTo(sprite, 100, 40, 4 * STEP, nullptr, note('d'), true);
    frames(1);
    EXPECT_EQ(sprite->x(), 25);
    frames(3);
    EXPECT_EQ(sprite->y(), 40);
    EXPECT_FALSE(sprite->parent());

    // Resuming a finished tween does not repeat the done call, but stop() sets the end value again
    // and calls it a second time.
    tween->resume();
    frames(2);
    EXPECT_EQ(calls, "d");
    sprite->setX(0);
    tween->stop();
    EXPECT_EQ(sprite->x(), 100);
    EXPECT_EQ(calls, "dd");
}

TEST_F(Tween, RepeatsResetsReversesAndTurnsTheShortWay) {
    const auto tween = GenericEaser::ease(sprite, 2.5 * STEP)->addProp("x", 0, 10);
    // Three frames of a 2.5-step tween are 1.2 rounds, so x stands at 0.2 of 10 in the second
    // round.
    tween->Repeat = tween->Reset = true;
    frames(3);
    EXPECT_DOUBLE_EQ(sprite->x(), 2);
    tween->reverse();
    frames(1);
    EXPECT_DOUBLE_EQ(sprite->x(), 6);
    tween->stop();
    EXPECT_EQ(sprite->x(), 10);

    // From 170 to -170 the short way is 20 degrees across 180, and a quarter of it leads to 175.
    GenericEaser::ease(sprite, 4 * STEP)->addRotation(170, -170);
    frames(1);
    EXPECT_DOUBLE_EQ(sprite->rotation(), 175);
}

TEST_F(Tween, FreezesWithThePauseUnlessItIsOnTheRealPass) {
    GenericEaser::ease(sprite, 4 * STEP)->addProp("x", 0, 8);
    // On the real pass the tween still moves one STEP per frame, not the clock's 16 ms: two of
    // four steps give exactly 4.
    GenericEaser::ease(sprite, 4 * STEP)->addProp("y", 0, 8)->setTimemanRealtime(true);
    TimeMan::pause();
    frames(2);
    EXPECT_EQ(sprite->x(), 0);
    EXPECT_EQ(sprite->y(), 4);
}

TEST_F(Tween, PopAndWigglePassThroughTheirSteps) {
    GenericEaser::scaleBounce(sprite, 1.1, 8 * STEP, note('p'));
    GenericEaser::wiggle(sprite, 12, 8 * STEP, note('w'));
    // Each row is the state after another quarter of the 8 steps. The swing halves and changes
    // sides, 12, -6, 3, before both motions come to rest, and no done call may come before the
    // last quarter.
    for (const auto& [scale, rotation] : {std::pair{1.1, 12}, {1.025, -6}, {1.05, 3}, {1, 0}}) {
        EXPECT_EQ(calls, "");
        frames(2);
        EXPECT_DOUBLE_EQ(sprite->scaleX(), scale);
        EXPECT_DOUBLE_EQ(sprite->scaleY(), scale);
        EXPECT_DOUBLE_EQ(sprite->rotation(), rotation);
    }
    frames(4);
    EXPECT_EQ(calls, "pw");
}

TEST_F(Tween, AClosedScreenStillGetsItsDoneCallAndIsThenFreed) {
    const Weak<Sprite> screen = sprite;
    // With a length of 10 s, only leaving the stage can end this within five frames. The done call
    // is bound to the sprite and must let go of it afterwards.
    GenericEaser::scaleBounce(sprite, 1.1, 10, closure(sprite, [this] { calls += 'd'; }));
    frames(1);
    std::exchange(sprite, nullptr)->removeFromParent();
    frames(4);
    EXPECT_EQ(calls, "d");
    EXPECT_FALSE(screen);
}

TEST_F(Tween, OneThatTheClockDroppedDoesNotKeepItsHolderAlive) {
    struct Holder : Sprite {
        // The holder owns the tween, whose target and done call lead back to the holder. Once the
        // clock has dropped the tween, this circle alone must not keep the holder alive.
        Ref<GenericEaser> tween = GenericEaser::fadeIn(this, 10, 1, method(this, &Holder::removeChildren));
    };
    const Weak<Holder> holder = make<Holder>();
    TimeMan::clearAllListeners();
    frames(1);
    EXPECT_FALSE(holder);
}

TEST_F(Tween, RefusesAMissingTargetOrProperty) {
    EXPECT_THROW(GenericEaser::translateTo(nullptr, 0, 0, 1), Error);
    EXPECT_THROW(GenericEaser::ease(sprite, 1)->addProp("glow", 0, 1), Error);
}

} // namespace
