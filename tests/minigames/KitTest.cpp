/*
 * Checks small helpers against exact results: angle sectors and random picks, a clip's sequences,
 * bitmap text, debug lines, an object pool and the frame and timer dispatchers. Time passes when a
 * test steps, waits on or skips the scene, which is why frame numbers and call counts can be
 * stated exactly. The pool, the dispatchers and the debug settings are reached through static
 * members, so their state is not owned by one test.
 */
#include "minimerge/kit/BitmapText.h"
#include "minimerge/kit/ClipAnimation.h"
#include "minimerge/kit/Debug.h"
#include "minimerge/kit/FrameDispatchers.h"
#include "minimerge/kit/MathUtil.h"
#include "minimerge/kit/ObjectPool.h"
#include "rig/Scene.h"
#include "runtime/display/ClipLibrary.h"

#include <gmock/gmock.h>
#include <numbers>
#include <numeric>

using namespace minimerge;
using testing::ElementsAre;

namespace {

constexpr double PI = std::numbers::pi;

// A sector is an eighth of a turn: 0 to 3 run from 0 up to PI, 4 to 7 from -PI back up to 0. The
// edges are not alike: PI / 4 opens sector 1 and PI / 2 still belongs to it, while on the negative
// side a sector includes its lower edge. NaN and angles beyond PI either way give -1.
TEST(MergeKit, SectorsOfASwipeAngleFollowTheirBoundaries) {
    const double below = std::nextafter(PI / 4, 0.0);
    const std::pair<double, int> cases[] = {{0.0, 0},
                                            {-0.0, 0},
                                            {below, 0},
                                            {PI / 4, 1},
                                            {PI / 2, 1},
                                            {std::nextafter(PI / 2, 4.0), 2},
                                            {3 * PI / 4, 2},
                                            {PI, 3},
                                            {-1e-9, 7},
                                            {-PI / 4, 7},
                                            {-PI / 4 - 1e-9, 6},
                                            {-PI / 2, 6},
                                            {-3 * PI / 4, 5},
                                            {-PI, 4},
                                            {PI + 1e-9, -1},
                                            {-PI - 1e-9, -1},
                                            {std::nan(""), -1}};
    for (const auto& [angle, sector] : cases)
        EXPECT_EQ(MathUtil::getQuadrant(angle), sector) << angle;
    // In C++ -3 % 2 is -1, so a parity test that compares the remainder with 1 would miss negative
    // odd numbers.
    EXPECT_TRUE(MathUtil::isEven(-4));
    EXPECT_TRUE(MathUtil::isOdd(-3));
}

TEST(MergeKit, RandomPicksTakeTheirEntriesOutOfTheSource) {
    rig::Device device;
    std::vector<int> source(15);
    std::iota(source.begin(), source.end(), 1);
    const std::vector<int> picked = MathUtil::getRandomNumList(source, 3);
    ASSERT_EQ(picked.size(), 3u);
    EXPECT_EQ(source.size(), 12u);
    // The rest and the picks together must be 1 to 15 again, so no entry is picked twice or lost.
    std::vector<int> all = source;
    all.insert(all.end(), picked.begin(), picked.end());
    std::sort(all.begin(), all.end());
    for (int value = 1; value <= 15; ++value)
        EXPECT_EQ(all[size_t(value - 1)], value);
}

// The banner clip has the labels win (1), lose (5) and peace (10) over ten frames.
class Animation : public testing::Test {
protected:
    Animation() : animation(make<ClipAnimation>(ClipLibrary::create("mcGameState_6").get())) {
        animation->addEventListener(Event::COMPLETE, closure([this] { ++completions; }));
    }

    // Declared before the animation, so it is built first and destroyed last.
    rig::Scene scene;
    Ref<ClipAnimation> animation;
    int completions = 0;
};

TEST_F(Animation, EachLabelBeginsASequenceThatPlaysItsLoopsAndStopsOnItsLastFrame) {
    EXPECT_EQ(animation->currentSequence(), "all");
    EXPECT_TRUE(animation->isPlaying());
    animation->setCurrentSequence("lose");
    animation->loops = 2;
    std::vector<int> shown;
    // UPDATE has to arrive before the frame's script: this listener appends a placeholder, and the
    // script overwrites it with the frame number. Two loops over frames 5 to 9 give nine entries,
    // not ten, because setCurrentSequence has already put the clip on 5.
    animation->addEventListener(ClipAnimation::UPDATE, closure([&] { shown.push_back(-1); }));
    animation->addEachFrameScript(closure([&] { shown.back() = animation->currentFrame(); }));
    scene.wait(1);
    EXPECT_THAT(shown, ElementsAre(6, 7, 8, 9, 5, 6, 7, 8, 9));
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_EQ(animation->currentFrame(), 9);
    EXPECT_EQ(completions, 1);
    EXPECT_THROW(animation->setCurrentSequence("draw"), Error);
    EXPECT_THROW(animation->playFromFrame(std::string("draw")), Error);
}

TEST_F(Animation, PlaysBackwardAndHandsOverToTheNextSequenceAfterItsDelay) {
    animation->addSequence({"back", 2, 4, 1, PlayMode::BACKWARD, "peace", 200});
    // At 40 frames a second a frame lasts 25 ms, so going from 4 down to 2 is over well within the
    // first 0.1 s.
    animation->setFrameRate(40);
    animation->setCurrentSequence("back");
    EXPECT_EQ(animation->currentFrame(), 4);
    scene.wait(0.1);
    EXPECT_EQ(animation->currentFrame(), 2);
    EXPECT_FALSE(animation->isPlaying());
    // Now 0.25 s after the start it is still "back": the 200 ms delay runs from the end of the
    // sequence, not from its beginning.
    scene.wait(0.15);
    EXPECT_EQ(animation->currentSequence(), "back");
    scene.wait(0.1);
    EXPECT_EQ(animation->currentSequence(), "peace");
    EXPECT_EQ(animation->currentFrame(), 10);
    scene.wait(0.1);
    EXPECT_EQ(completions, 0) << "peace loops for ever";

    animation->playFromFrame(std::string("win"));
    EXPECT_EQ(animation->currentFrame(), 1) << "a label leaves the sequence";
    // The current sequence is still "peace", which has frame 10 alone, so asking for 3 ends on 10.
    animation->playFromFrame(3);
    EXPECT_EQ(animation->currentFrame(), 10) << "a number stays in it";
    animation->setCurrentSequence("all");
    animation->nextFrame();
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_EQ(animation->currentFrame(), 2);
    // From frame 2 the first call reaches 1 and the second stays there; there is no wrap to frame
    // 10.
    animation->prevFrame();
    animation->prevFrame();
    EXPECT_EQ(animation->currentFrame(), 1);
}

TEST(MergeKit, BitmapTextKeepsAWholeCellPerCharacterAndLeavesUnknownOnesEmpty) {
    rig::Scene scene;
    const auto text = make<BitmapText>("ScoreTip_bmd", 29, 22, -12, "+0123456789");
    text->setText("+7x");
    const Bitmap& drawn = *text->bitmap();
    // The bitmap can hold several pixels per design unit; its height over the cell height of 22
    // gives that factor for the widths below.
    const int density = drawn.height() / 22;
    EXPECT_EQ(drawn.width(), 3 * 29 * density);
    const Rectangle inked = drawn.inkBounds();
    // Without this, a bitmap with nothing drawn would also pass the upper bound that follows.
    EXPECT_GT(inked.width, 0);
    // The third glyph would start at two pitches of 17; with nothing drawn there the ink ends with the second.
    EXPECT_LE(inked.right(), (17 + 29) * density);
}

// Without a page around the player, the page's console is the game's own log.
TEST(MergeKit, DebugWritesToTheLogAndToThePagesConsoleUnlessStandAlone) {
    std::vector<std::string> lines;
    setTraceSink([&](std::string_view line) { lines.emplace_back(line); });
    Debug::warning({"a", "b"});
    Debug::debugToBrowser({"c", "d"});
    Debug::errorToBrowser({"e"});
    Debug::playerType = "StandAlone";
    Debug::infoToBrowser({"f"});
    // Takes away the sink, which refers to the local vector and must not be called once the test
    // has returned.
    setTraceSink({});
    EXPECT_THAT(lines, ElementsAre("[warn] a,b", "[log] c,d", "[error] e"));
}

// A type of its own gives this test a pool that no other type shares.
struct Pooled : Object {};

TEST(MergeKit, APoolHandsBackTheObjectReturnedLongestAgo) {
    const auto first = make<Pooled>();
    const auto second = make<Pooled>();
    ObjectPool<Pooled>::returnObject(first);
    ObjectPool<Pooled>::returnObject(second);
    EXPECT_EQ(ObjectPool<Pooled>::getObject(), first);
    EXPECT_EQ(ObjectPool<Pooled>::getObject(), second);
    const auto fresh = ObjectPool<Pooled>::getObject();
    EXPECT_NE(fresh, first);
    EXPECT_NE(fresh, second);
}

TEST(MergeKit, DispatchersCallOncePerRegistrationAndSkipTheOneThatMovesUp) {
    rig::Scene scene;
    std::vector<std::string> calls;
    EnterFrameManager& frames = EnterFrameManager::instance();
    const Callback<> b = closure([&] { calls.push_back("b"); });
    // Declared before it is assigned, so that the closure can refer to itself when it unregisters.
    Callback<> a;
    a = closure([&] {
        calls.push_back("a");
        frames.remove(a);
    });
    frames.add(a);
    frames.add(a);
    frames.add(b);
    // The callback removes itself while the list is being run. The next entry moves into its place
    // and is passed over in this frame, then gets its call in the following one. One removal is
    // enough although it was added twice.
    scene.step();
    EXPECT_THAT(calls, ElementsAre("a"));
    scene.step();
    EXPECT_THAT(calls, ElementsAre("a", "b"));
    frames.remove(b);
    EXPECT_FALSE(frames.isRunning());

    TimerManager& timers = TimerManager::instance();
    int ticks = 0;
    timers.add(closure([&] { ++ticks; }), 50, 3);
    // 120 ms pass in a single frame, so the calls due at 50 and 100 ms are both made in the next
    // step. The third is the last one, and the manager then stops.
    scene.skipTime(0.12);
    scene.step();
    EXPECT_EQ(ticks, 2) << "a late frame makes up the calls it missed";
    scene.wait(0.5);
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(timers.isRunning());
}

} // namespace
