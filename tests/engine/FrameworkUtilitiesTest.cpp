/*
 * Covers the framework's helpers: seeded random numbers, a clock synchronised with a server,
 * dictionaries with parents, screen measures, text, colour and filter functions, and the resource
 * loader. Plain functions are compared with fixed answers, while tests that need time, a picture
 * or files go through rig::Device. In the loader tests store() writes a file and fetch() asks the
 * loader for it by name and waits for the answer. The order of those calls matters, because the
 * loader's cache carries over from one fetch to the next until it is cleared.
 */
#include "rig/Device.h"
#include "runtime/core/Json.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/storage/Files.h"
#include "zqf/AppBase.h"
#include "zqf/Dict.h"
#include "zqf/SeededRand.h"
#include "zqf/TimeSync.h"
#include "zqf/Util.h"
#include "zqf/res/ResLoader.h"

#include <gmock/gmock.h>
#include <numeric>

namespace {

using namespace zqf;
using testing::ElementsAre;

TEST(SeededRandom, FollowsThePublishedSequenceAndShufflesInOneCycle) {
    const auto generator = make<SeededRand>(5489);
    EXPECT_EQ(generator->rand(), 3499211612u);
    // Returns 0 but still uses up the second output of this MT19937 sequence, so the next call
    // gets the third, 3890346734, and returns 734.
    EXPECT_EQ(generator->randUint(0), 0u);
    EXPECT_EQ(generator->randUint(1000), 3890346734u % 1000);

    std::vector<int> deck(52);
    std::iota(deck.begin(), deck.end(), 0);
    generator->arrayShuffle(deck);
    // Following the places from 0 must visit 52 of them before coming back, which also means that
    // no element stays where it was.
    int cycleLength = 1;
    for (int place = deck[0]; place != 0; place = deck[place])
        ++cycleLength;
    EXPECT_EQ(cycleLength, 52);

    // Three outputs and the 52 of the shuffle are gone. Drawing on to 9999 makes the next output
    // the 10000th, a known check value for this seed, which a shuffle using one more or one less
    // would miss.
    for (int drawn = 3 + 52; drawn < 9999; ++drawn)
        generator->rand();
    EXPECT_EQ(generator->rand(), 4123659995u) << "a shuffle takes one output for each element";
}

TEST(ServerClock, RunsOnWhileStaleAndAsksForOneRenewal) {
    rig::Device device;
    const auto clock = make<TimeSync>(1'000'000);
    int asked = 0;
    // Turns down the first request and accepts the second. A refused request is made again later;
    // after an accepted one no more go out, although the time is still stale.
    clock->ResyncTimeFunction = [&](TimeSync&) { return ++asked == 2; };
    device.skipTime(2.5);
    // A value that is not a number leaves the time running, at 1,000,000 ms plus 2.5 s, but marks
    // it as stale.
    clock->syncTime(NOT_A_NUMBER);
    EXPECT_EQ(clock->currentTime(), 1'002'500);
    // A moment in the past gives 0 unless the second argument allows negative results: 997,500 -
    // 1,002,500 is -5000.
    EXPECT_EQ(clock->getTimeUntil(997'500), 0);
    EXPECT_EQ(clock->getTimeUntil(997'500, true), -5000);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(clock->timeState(), TimeSync::TIME_RESYNCING);

    // Sets the time before it returns true, and that answer must not turn the fresh state back
    // into TIME_RESYNCING.
    clock->ResyncTimeFunction = [](TimeSync& stale) { return stale.syncTimeWithSeconds(7), true; };
    clock->invalidateTime();
    EXPECT_EQ(clock->currentTime(), 7000);
    EXPECT_EQ(clock->timeState(), TimeSync::TIME_OK);
}

TEST(ServerClock, TriggersFireOnceUnlessRemoved) {
    rig::Device device;
    const auto clock = make<TimeSync>(0);
    // The clock already stands at 0, so a timer for 0 is refused and its callback never runs.
    EXPECT_FALSE(clock->addSyncTimer(0, [] { FAIL(); }));
    clock->Test();
    EXPECT_EQ(clock->runningTimerCount(), 2);
    device.wait(2.5);
    EXPECT_EQ(clock->runningTimerCount(), 1);
    // Clears the one timer still running after 2.5 s. The further 5 s give it time to show up in
    // the log if it fired all the same.
    EXPECT_EQ(clock->clearTimerCallbacks(), 1);
    device.wait(5);
    EXPECT_TRUE(device.logged("Timer went off at 20"));
    EXPECT_FALSE(device.logged("Timer went off at 30"));
    EXPECT_FALSE(device.logged("A removed timer"));
}

TEST(ParentDictionary, LooksUpThroughItsChain) {
    const auto sheet =
        Dict::fromObject(parseJson(R"({"size":1,"text":{"size":12,"color":7,"title":{"size":20,"color":null}}})"));
    const auto title = Dict::from(sheet->getProp("text.title"));
    // A stored null counts as found, so neither the default 5 nor the parent's 7 comes back. font
    // is nowhere in the chain and gives the default.
    EXPECT_TRUE(title->get("color", 5).isNull());
    EXPECT_EQ(title->get("font", "Arial"), "Arial");
    // The outermost value comes first.
    EXPECT_THAT(title->getAncestors("size"), ElementsAre(1, 12, 20));
    // absent does not exist, so the walk stops at text and size is looked up from there: 12, not
    // the 20 of title.
    EXPECT_EQ(sheet->getProp("text.absent.title.size"), 12);

    // Creates x on the way, with sheet behind it in the chain, which is why x.size finds 1.
    sheet->setProp("x.y", 3);
    EXPECT_EQ(sheet->getProp("x.y"), 3);
    EXPECT_EQ(sheet->getProp("x.size"), 1);
}

TEST(ParentDictionary, GathersValuesInListsAndDropsDeadWeakKeys) {
    const auto dict = make<Dict>(nullptr, true);
    dict->add("b", 1);
    dict->add("b", 3);
    // A list is added item by item, so b holds 1,3,4,5 and, after the removal, 1,4,5. c disappears
    // together with its last value.
    dict->add("b", Value::list({4, 5}));
    dict->removeOne("b", 3);
    dict->add("a", Value::list({9}));
    dict->add("c", 2);
    dict->removeOne("c", 2);
    // Nothing else holds this sprite, so its key is among the three only until the collect. The
    // text below comes sorted by key, although b was added first.
    dict->set(Value::object(make<Sprite>()), 1);
    EXPECT_EQ(dict->keys().size(), 3u);
    Object::collect();
    EXPECT_EQ(dict->toString(), "Dict(a:9, b:1,4,5)");
    EXPECT_EQ(dict->getOne("a"), 9);
}

TEST(ScreenMetrics, CentreTheDesignScreen) {
    // The height always stands for 768 units: 1920 * 768 / 1080 is 1365.33, cut to 1365. The
    // offset is half the difference from 1024, here -170.5 cut to -170, and it is positive on
    // narrower screens, such as 32 for a width of 960.
    for (const auto [width, height, visible, offset] :
         {std::array{1024, 768, 1024, 0}, {1920, 1080, 1365, -170}, {1280, 1024, 960, 32}, {2340, 1080, 1664, -320}}) {
        AppBase::measureVisibleArea(width, height);
        EXPECT_EQ(AppBase::VisibleWidth, visible);
        EXPECT_EQ(AppBase::VisibleOffset, offset);
    }
}

TEST(Utilities, DisplayCachingHoldsOnePictureAtTheScreensResolution) {
    rig::Device device({.width = 2048, .height = 1536});
    const auto holder = make<Sprite>();
    const auto squares = make<Shape>();
    squares->graphics.beginFill(0xFF0000);
    squares->graphics.drawRect(10, 10, 50, 50);
    squares->graphics.drawRect(70, 10, 50, 50);
    holder->addChild(squares);
    holder->setScale(4);
    device.stage().addChild(holder);
    // Shown at four pixels to the unit, a picture held at two has soft edges beside the gap between the squares.
    const auto softPixels = [&] {
        const Ref<Bitmap> picture = device.picture();
        int soft = 0;
        // Row 100 runs through both squares, which at scale 4 cover the pixels from 40 to 240 and
        // from 280 to 480. Red values close to either end of the range count as hard.
        for (int x = 0; x < 600; ++x) {
            const uint32_t red = picture->getPixel32(x, 100) >> 16 & 0xFF;
            soft += red > 10 && red < 245;
        }
        return soft;
    };
    EXPECT_EQ(softPixels(), 0);

    Util::setDisplayCaching(holder);
    EXPECT_TRUE(holder->cacheAsBitmap);
    // 2 is the screen's 1536 pixels over 768 units; the holder's own scale of 4 plays no part.
    EXPECT_EQ(holder->cacheAsBitmapMatrix, (Matrix{.a = 2, .d = 2}));
    EXPECT_GT(softPixels(), 0);

    Util::setDisplayCaching(holder, false);
    EXPECT_FALSE(holder->cacheAsBitmap);
    EXPECT_FALSE(holder->cacheAsBitmapMatrix);
    EXPECT_EQ(softPixels(), 0);
}

TEST(Utilities, ClockTexts) {
    // 25 hours are still written as hours, while 48 become days, with a space at the end and no
    // hours behind them.
    const std::pair<int, const char*> cases[] = {{-1, "0"},         {0, "00:00"},         {299, "04:59"},
                                                 {3600, "1:00:00"}, {90'000, "25:00:00"}, {172'800, "2 Days "}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(Util::formatTimeRemaining(seconds), text);
    // 273,906 s are 3 days and 14,706 s, which is 4:05:06. False as the last argument adds that
    // rest. 3 days take the first word, 5 take the second.
    EXPECT_EQ(Util::formatTimeRemaining(273'906, "d", "many", false), "3 d 4:05:06");
    EXPECT_EQ(Util::formatTimeRemaining(432'000, "d", "many"), "5 many ");
}

TEST(Utilities, TextsListsAndAngles) {
    // The limit of 3 counts the empty piece, which is dropped only afterwards, so c is cut off.
    // SplitParameters instead leaves the rest whole in its last piece.
    EXPECT_THAT(Util::split("a,,b,c", ",", 3), ElementsAre("a", "b"));
    EXPECT_THAT(Util::SplitParameters("a:b:c:d", 2), ElementsAre("a", "b:c:d"));
    EXPECT_THAT(Util::SplitParameters("a:b:", 2), ElementsAre("a", "b"));
    // Replaced text is read again: the code 005C yields a backslash, which with the u0041 behind
    // it forms a new code and becomes A. The code 3042 stays as written, and one cut short gives
    // character 0.
    EXPECT_EQ(Util::unescapeMessageString(R"(caf\u00e9 \u005Cu0041 \u3042)"), R"(café A \u3042)");
    EXPECT_EQ(Util::unescapeMessageString(R"(a\u00)"), std::string("a\0", 2));
    EXPECT_EQ(Util::numberFormatLeadingZeros(-5, 3), "0-5");
    EXPECT_EQ(Util::dumpUnsignedBytes(Bytes{5, 255}, 16, "-", true), "05-ff");

    std::vector<int> list{0, 4, 4};
    // The value 0 gives -1 and stays in the list, although it is at index 0. For 4 only the first
    // match goes, and its index 1 comes back.
    EXPECT_EQ(Util::arrayRemove(list, 0), -1);
    EXPECT_EQ(Util::arrayRemove(list, 4), 1);
    EXPECT_THAT(list, ElementsAre(0, 4));
    const Value record = parseJson(R"({"9":0,"10":0})");
    // Keys sort as text by default, so 10 comes before 9, and as numbers on request.
    EXPECT_THAT(Util::getSortedKeys(record), ElementsAre("10", "9"));
    EXPECT_THAT(Util::getSortedKeys(record, true), ElementsAre("9", "10"));

    EXPECT_EQ(Util::normalizeAngle(540), 180);
    EXPECT_EQ(Util::normalizeAngle(-540), -180);
    EXPECT_DOUBLE_EQ(Util::getAngleFromTwoPoints(0, 0, 0, -1), 270);
    // At the halfway point the weights are 1/8, 3/8, 3/8 and 1/8, so x is 3 + 1 and y is 3 + 3.
    EXPECT_EQ(Util::bezier4({0, 0}, {0, 8}, {8, 8}, {8, 0}, 0.5), (Point{4, 6}));
    // Each byte is mixed on its own and cut: 255 to 0 gives 127, and 0x10 to 0x20 gives 0x18.
    EXPECT_EQ(Util::interpolateColor(0xFF00FF10, 0x00FF0020, 0.5), 0x7F7F7F18u);
}

TEST(Utilities, FilterExtentsTakeTheWidestOverhangOnEachSide) {
    const auto parent = make<Sprite>();
    const auto child = make<Sprite>();
    parent->addChild(child);
    child->setFilters({GlowFilter{.inner = true}, BlurFilter{}});
    parent->setFilters({DropShadowFilter{.distance = 4, .angle = 0, .blurX = 6}, GlowFilter{.blurX = 8, .blurY = 1}});
    // The inner glow and the blur add nothing to the width. With true the parent's filters count
    // too: on the left the glow's 8 beats the shadow's 6 - 4, on the right the shadow's 6 + 4
    // beats 8, and 8 + 10 is 18.
    EXPECT_EQ(Util::getFilterWidth(child), 0);
    EXPECT_EQ(Util::getFilterWidth(child, true), 18);
    EXPECT_EQ(Util::getFilterHeight(parent), 8);

    // Scaling reaches the children too: the child's glow doubles to 12, while its blur filter
    // keeps its values.
    Util::scaleFilters(parent, 2);
    EXPECT_EQ(Util::getFilterWidth(parent), 36);
    EXPECT_EQ(child->filters(), (FilterList{GlowFilter{.blurX = 12, .blurY = 12, .inner = true}, BlurFilter{}}));
}

class ResourceLoading : public testing::Test {
protected:
    // The device member is already built when this body runs. The base address is the folder that
    // store() writes to, so both sides use the same names.
    ResourceLoading() { ResLoader::init("file://" + files::storageFolder() + "/"); }

    void store(const std::string& name, ByteView content) { files::write(files::storagePath(name), content); }

    Value fetch(const std::string& name, ResLoader::Type type) {
        std::vector<Value> answers;
        ResLoader::getResource(name, type, closure([&](const Value& value) { answers.push_back(value); }));
        EXPECT_TRUE(device.waitUntil([&] { return !answers.empty(); }));
        // Two more steps give a second answer the chance to arrive, so the count of 1 means that
        // the request was answered exactly once.
        device.step(2);
        EXPECT_EQ(answers.size(), 1u);
        return answers.at(0);
    }

    rig::Device device;
};

TEST_F(ResourceLoading, GivesEachFormAndCachesIt) {
    store("text", asBytes("a=1&b=x%20y"));
    store("empty", {});
    store("picture", make<Bitmap>(3, 2)->encodePng());
    EXPECT_EQ(fetch("text", ResLoader::VARS)["b"], "x y");
    // An empty file is a success with an empty record, not the null that stands for a failure.
    EXPECT_EQ(fetch("empty", ResLoader::VARS), Value::record());
    EXPECT_EQ(fetch("picture", ResLoader::BITMAP).toObject().as<Bitmap>()->width(), 3);

    store("text", asBytes("new"));
    // The cache goes by name and not by type: asking for TEXT still gives the record made for
    // VARS, and the new content appears only after clearCache().
    EXPECT_TRUE(fetch("text", ResLoader::TEXT).isRecord());
    ResLoader::clearCache();
    EXPECT_EQ(fetch("text", ResLoader::BINARY).bytes(), toBytes("new"));
}

TEST_F(ResourceLoading, EveryFailureIsAnsweredOnceAndCanBeRetried) {
    device.expectError("Error loading file://");
    EXPECT_TRUE(fetch("late", ResLoader::TEXT).isNull());
    store("late", asBytes("here"));
    device.expectError("because there was no loader for it");
    // The file exists by now, so this failure comes from the unknown type alone. Neither failure
    // is cached, which lets the next fetch succeed.
    EXPECT_TRUE(fetch("late", ResLoader::Type(9)).isNull());
    EXPECT_EQ(fetch("late", ResLoader::TEXT), "here");

    store("picture", asBytes("not a picture"));
    device.expectError("Exception caught: ");
    EXPECT_TRUE(fetch("picture", ResLoader::BITMAP).isNull());
    // A loader left behind by one of the failures would still be counted here.
    EXPECT_FALSE(Object::liveCounts().contains("LoaderGroup"));
}

} // namespace
