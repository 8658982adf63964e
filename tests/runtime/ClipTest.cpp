/*
 * Exercises clips that are written as SVG text inside each test: how markup becomes named
 * children, frames, motions, records, styles and buttons, and how faults in it are reported. Most
 * tests hand a fragment to `clipOf`, which wraps it, defines it in `ClipLibrary`, checks it and
 * creates an instance; they then move the instance between frames and read back its children,
 * bounds or drawn pixels. `ClipLibrary` is static, so the fixture gives it a fresh temporary
 * folder before each test. Files that a test writes itself need another `reload()` afterwards.
 */
#include "rig/TemporaryFolder.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/ClipLibrary.h"
#include "runtime/display/Shape.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/display/Stage.h"
#include "runtime/storage/Files.h"
#include "runtime/text/TextField.h"

#include <gmock/gmock.h>

using namespace runtime;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

class ClipTest : public testing::Test {
protected:
    void SetUp() override { reload(); }

    // Runs before every test through `SetUp`, and again by hand once a test has put files into the
    // folder.
    void reload() { ClipLibrary::setFolder(folder.path + "/clips"); }

    // `path` is relative to the temporary folder, not to its `clips` subfolder, so kit files can
    // be written beside the clips.
    void write(const std::string& path, const std::string& text) {
        files::write(folder.path + "/" + path, Bytes(text.begin(), text.end()));
    }

    // The body starts on line 2.
    static Ref<Clip> clipOf(const std::string& body, const std::string& rootAttributes = "",
                            const std::string& name = "sample") {
        ClipLibrary::define(name, "<svg " + rootAttributes + ">\n" + body + "</svg>");
        // Checking comes before creating, so a malformed body can throw without an instance having
        // been made.
        ClipLibrary::check(name);
        return ClipLibrary::create(name);
    }

    rig::TemporaryFolder folder;
};

std::vector<std::string> childNames(const Clip& clip) {
    std::vector<std::string> names;
    for (const auto& child : clip.children())
        names.push_back(child->name());
    return names;
}

// Only the part of the object that falls on x and y from 0 to 99 is seen, so art at negative
// coordinates needs a matrix that moves it into view.
Ref<Bitmap> picture(const DisplayObject& object, const Matrix& matrix = {}) {
    auto bitmap = make<Bitmap>(100, 100);
    bitmap->draw(object, matrix);
    return bitmap;
}

} // namespace

TEST_F(ClipTest, InstancesHaveTheirKindPlaceAndBounds) {
    auto clip = clipOf(R"svg(
        <rect x="-50" y="-40" width="20" height="10" stroke="#000" stroke-width="2"/>
        <g transform="translate(100 0)" fill="#00f"><rect clip:name="bar" x="5" y="6" width="30" height="10"/></g>
        <g clip:name="arm" clip:pivot="10 20" clip:rotate="90"><rect x="10" y="20" width="8" height="2"/></g>
        <g clip:name="row" transform="scale(-2 2)"><clip:box name="slot" x="10" y="50" w="20" h="10" origin="center" visible="0"/></g>
        <clip:text name="title" x="50" y="20" w="60" h="30" origin="center" size="18">Hi</clip:text>)svg");

    EXPECT_TRUE(dynamic_cast<Shape*>(clip->getChildAt(0)));
    EXPECT_THAT(clip->getChildAt(0)->name(), testing::MatchesRegex("instance[0-9]+"));
    // The group's translation and the rect's own x add up, 100 + 5. The rect's corner becomes the
    // position of the instance, which is why its own bounds start at 0, 0.
    EXPECT_EQ(clip->get("bar")->x(), 105);
    EXPECT_EQ(clip->get("bar")->getBounds(), (Rectangle{0, 0, 30, 10}));
    EXPECT_EQ(picture(*clip->get("bar"))->getPixel32(3, 3), 0xFF0000FF);
    // A quarter turn about the pivot (10, 20) sends the 8 by 2 rect to x from 8 to 10 and y from
    // 20 to 28. The turn goes through sines and cosines, hence the tolerance.
    EXPECT_NEAR(clip->get("arm")->getBounds(clip).x, 8, 1e-9);
    EXPECT_NEAR(clip->get("arm")->height(), 8, 1e-9);
    EXPECT_EQ(clip->get("row")->scaleX(), -2);
    // Centred on (10, 50), the slot spans x 0 to 20 and y 45 to 55. The row's scale of -2 and 2
    // turns that into x -40 to 0 and y 90 to 110.
    EXPECT_EQ(clip->get("row.slot")->getBounds(clip), (Rectangle{-40, 90, 40, 20}));
    EXPECT_EQ(clip->get<TextField>("title")->getBounds(clip), (Rectangle{20, 5, 60, 30}));
    EXPECT_EQ(clip->get<TextField>("title")->text(), "Hi");
    // Left and top are the first rect's -50 and -40 less half its stroke of 2. The right edge is
    // the bar's, 105 + 30 = 135, and the bottom is the slot's 110, which counts although the slot
    // is invisible.
    EXPECT_EQ(clip->getBounds(), (Rectangle{-51, -41, 186, 151}));
    // `find` answers with nothing when the name exists but the type differs, while `get` throws
    // when a step of the path is missing.
    EXPECT_FALSE(clip->find<TextField>("bar"));
    EXPECT_THROW(clip->get("row.nothing"), Error);
}

// The labels start at frames 1 and 3, so "idle" covers frames 1 and 2, and the highest frame named
// by an `on` range makes the clip 6 frames long.
TEST_F(ClipTest, ChildrenComeAndGoAndThoseThatStayKeepTheirEdits) {
    auto clip = clipOf(R"(
        <clip:box name="early" w="1" h="1" on="idle"/>
        <g clip:name="lamp" clip:switch="off on"><rect width="1" height="1"/><rect width="2" height="2"/></g>
        <clip:box name="late" w="1" h="1" on="4-"/>
        <clip:box name="top" w="1" h="1" on="1-6"/>)",
                       R"(clip:labels="idle run:3")");
    // Holding this reference keeps the first "early" alive after it leaves the clip. Its address
    // therefore cannot be used again, which makes the later comparison with the new "early"
    // meaningful.
    Ref<Clip> early = clip->get("early");
    Ref<Clip> lamp = clip->get("lamp");
    lamp->gotoAndStop("on");
    lamp->setX(7);
    auto added = make<Sprite>();
    added->setName("added");
    clip->addChild(added);

    // A number past the end stops at the last frame, 6, whereas the unknown label further down
    // throws and leaves the frame as it was.
    clip->gotoAndStop(99);
    EXPECT_EQ(clip->currentFrame(), 6);
    EXPECT_THAT(childNames(*clip), ElementsAre("lamp", "late", "top", "added"));
    EXPECT_EQ(clip->get("lamp"), lamp.get());
    // The lamp kept both edits across the jump: x is still 7, and the size of 2 by 2 is that of
    // its "on" picture.
    EXPECT_EQ(lamp->getBounds(clip), (Rectangle{7, 0, 2, 2}));
    EXPECT_EQ(clip->currentLabel(), "run");
    // Frame 6 lies under "run", but the label starts on frame 3, so the frame has no label of its
    // own.
    EXPECT_FALSE(clip->currentFrameLabel());

    EXPECT_THROW(clip->gotoAndStop("walk"), Error);
    EXPECT_EQ(clip->currentFrame(), 6);

    // A child taken out by hand is not put back by the next frame change, yet `member` still finds
    // it.
    clip->removeChild(lamp);
    clip->gotoAndStop(2);
    EXPECT_THAT(childNames(*clip), ElementsAre("early", "top", "added"));
    EXPECT_NE(clip->get("early"), early.get());
    EXPECT_EQ(clip->member("lamp"), lamp.get());
}

TEST_F(ClipTest, KeysEaseHoldAndReorder) {
    auto clip = clipOf(R"(
        <clip:box name="a" x="10" w="1" h="1" keys="5 dx=40 alpha=0; 9 y=80 z=1 ease=in; 11 visible=0 x=0 ease=hold"/>
        <clip:box name="b" w="1" h="1"/>
        <clip:motion name="spin" keys="1 scale=0; 3 scale=1 rotate=180"/>)");
    DisplayObject* a = clip->member("a");
    struct Row {
        int frame;
        double x, y, alpha;
        bool visible;
        int index;
    };
    // Frame 3 is halfway from 1 to 5, so x is 10 + 40 / 2 = 30 and alpha 0.5. Frame 7 is halfway
    // from 5 to 9, where easing in gives a quarter of the way, y = 20. Frame 10 keeps x at 50
    // because the key at 11 holds, and the last row goes back to frame 1 to show that everything
    // is restored, depth included.
    for (auto [frame, x, y, alpha, visible, index] : {Row{3, 30, 0, 0.5, true, 0},
                                                      {7, 50, 20, 0, true, 0},
                                                      {10, 50, 80, 0, true, 1},
                                                      {11, 0, 80, 0, false, 1},
                                                      {1, 10, 0, 1, true, 0}}) {
        clip->gotoAndStop(frame);
        EXPECT_EQ(std::tuple(a->x(), a->y(), a->alpha(), a->visible(), clip->getChildIndex(a)),
                  std::tuple(x, y, alpha, visible, index))
            << frame;
    }
    const Motion& spin = *clip->motion("spin");
    ASSERT_EQ(spin.size(), 3u);
    // Index 1 is frame 2, halfway between the keys: 90 degrees, stored in radians. Alpha stays
    // unset because no key names it.
    EXPECT_DOUBLE_EQ(spin[1].rotation, PI / 2);
    EXPECT_EQ(spin[1].scaleY, 0.5);
    EXPECT_FALSE(spin[1].alpha);
}

TEST_F(ClipTest, RecordsAppearWithTheirFrameAndStay) {
    auto clip = clipOf(R"(
        <clip:record name="style" frame="2" kind="tall"/>
        <g clip:frame="plain"/>
        <g clip:frame="wide"><clip:record name="style_wide" isSibling="0"/></g>)");
    // A value that reads as a number becomes one; "tall" stays text.
    EXPECT_TRUE((*clip->record("style"))["frame"].isNumber());
    EXPECT_EQ((*clip->record("style"))["kind"].toString(), "tall");
    EXPECT_FALSE(clip->record("style_wide"));
    clip->gotoAndStop("wide");
    // Going back to frame 1 shows that a record, unlike a child, remains once its frame has been
    // visited.
    clip->gotoAndStop(1);
    ASSERT_TRUE(clip->record("style_wide"));
    // `has` asks for presence, so the value 0 still counts.
    EXPECT_TRUE(clip->record("style_wide")->has("isSibling"));
}

TEST_F(ClipTest, PlaysAtItsOwnRateOnlyWhenAsked) {
    auto stage = make<Stage>(10, 10);
    auto clip = clipOf(R"(
        <g clip:name="still" clip:frames="4"/>
        <g clip:name="loop" clip:frames="4" clip:play="loop" clip:fps="30"/>
        <g clip:name="once" clip:frames="4" clip:play="once" clip:fps="30"/>)");
    // The clip is never added to the stage, yet it plays. Five steps in ten stage frames take
    // "loop" through 2, 3, 4, 1, 2, while "once" stops at 4 and "still", with no `clip:play`, does
    // not move.
    for (int frame = 0; frame < 10; ++frame)
        stage->advanceFrame();
    EXPECT_EQ(clip->get("still")->currentFrame(), 1);
    EXPECT_EQ(clip->get("loop")->currentFrame(), 2);
    EXPECT_EQ(clip->get("once")->currentFrame(), 4);
    EXPECT_FALSE(clip->get("once")->isPlaying());
}

TEST_F(ClipTest, ABoundClassIsMadeWithItsFrameAndDiscardedAfterIt) {
    struct Tab : Clip {
        // `member` already finds the part here, so the `Clip` constructor must have built the
        // contents before a bound class's own fields are set up.
        Tab() : Clip("tab"), hadMember(member("part") != nullptr) {}
        // A virtual call from the base constructor would not reach this override, so the 1 in the
        // expected list shows that the first frame is reported after construction.
        void frameEntered(int frame) override { entered.push_back(frame); }

        bool hadMember;
        std::vector<int> entered;
    };
    clipOf(R"(<clip:box name="part" w="1" h="1"/>)", R"(clip:labels="a b")", "tab");
    ClipLibrary::bind<Tab>("tab");
    auto hub = clipOf(R"(<clip:use name="page" clip="tab" frame="b" on="2"/>)");

    hub->gotoAndStop(2);
    // A weak handle, so that the test itself does not keep the page alive when the hub leaves
    // frame 2.
    Weak<Tab> page = hub->get<Tab>("page");
    EXPECT_TRUE(page->hadMember);
    EXPECT_THAT(page->entered, ElementsAre(1, 2));
    hub->gotoAndStop(1);
    // The page is gone only after a collection, so this has to come before the check.
    Object::collect();
    EXPECT_FALSE(page);
}

// Both files define a gradient called "g", green in the kit and blue in the clip. The green pixel
// at (20, 20) shows that a reference inside a kit file is looked up from that file, through
// `panel` and then `fill`.
TEST_F(ClipTest, KitAndStylesAreFollowedTransitively) {
    write("kit/paint.svg",
          R"(<svg><defs><linearGradient id="g"><stop stop-color="#0f0"/></linearGradient></defs></svg>)");
    write(
        "kit/widgets.svg",
        R"svg(<svg><defs><rect id="fill" width="100%" height="100%" fill="url(paint.svg#g)"/><use id="panel" href="#fill"/></defs></svg>)svg");
    write(
        "clips/styles.xml",
        R"svg(<styles><style name="rim" filter="outline(#f00 2)" alpha=".5"/><style name="solid" style="rim" alpha="1"/></styles>)svg");
    reload();
    auto clip = clipOf(R"svg(
        <linearGradient id="g"><stop stop-color="#00f"/></linearGradient>
        <g clip:style="solid"><svg x="10" y="10" width="20" height="20"><use href="../../kit/widgets.svg#panel"/></svg>
        <rect x="40" y="10" width="20" height="20" fill="url(#g)"/></g>)svg");
    auto pixels = picture(*clip);
    EXPECT_EQ(pixels->getPixel32(20, 20), 0xFF00FF00);
    EXPECT_EQ(pixels->getPixel32(50, 20), 0xFF0000FF);
    // Two pixels left of the art, in the outline inherited from "rim". It is fully opaque because
    // "solid" overrides the inherited alpha of .5, and the bounds below leave the outline out.
    EXPECT_EQ(pixels->getPixel32(8, 20), 0xFFFF0000);
    EXPECT_EQ(clip->getBounds(), (Rectangle{10, 10, 50, 20}));
}

TEST_F(ClipTest, ClippedAndTranslucentArtIsRightUnderAMirrorAndDrawsRepeatably) {
    auto clip = clipOf(R"svg(
        <clipPath id="c"><rect x="-20" y="-10" width="30" height="20"/></clipPath>
        <g opacity=".5" clip-path="url(#c)"><circle r="200" fill="#f00"/></g>)svg");
    EXPECT_EQ(clip->getBounds(), (Rectangle{-20, -10, 30, 20}));
    for (int round = 0; round < 2; ++round) {
        // The matrix swaps the axes: x becomes 2y + 50 and y becomes 2x + 50. The clip rect's y
        // from -10 to 10 thus lands on x 30 to 70, and its x from -20 to 10 on y 10 to 70.
        EXPECT_EQ(picture(*clip, {0, 2, 2, 0, 50, 50})->inkBounds(), (Rectangle{30, 10, 40, 60}));
        EXPECT_EQ(picture(*clip)->inkBounds(), (Rectangle{0, 0, 10, 10}));
    }
}

TEST_F(ClipTest, TurnedArtKeepsItsGradientAndTightBounds) {
    auto clip = clipOf(R"svg(
        <linearGradient id="g" x2="0" y2="1"><stop offset=".2" stop-color="#f00"/><stop offset=".4" stop-color="#00f"/></linearGradient>
        <rect clip:name="bar" clip:rotate="45" x="30" width="80" height="30" fill="url(#g)"/>
        <g clip:name="dial"><rect width="50" height="1" fill="none"/><circle r="10" transform="rotate(45)"/></g>
        <g clip:name="faded"><g opacity=".5"><circle r="10" transform="rotate(45)"/></g>
            <circle cx="80" r="5" opacity="0" transform="rotate(10)"/></g>)svg");
    // Undoing the 45 degree turn about (30, 0) puts this pixel about 2.8 down the 30 high bar,
    // before the .2 stop, so it is red. The next one lies about 14 down, past the .4 stop, so it
    // is blue.
    EXPECT_EQ(picture(*clip)->getPixel32(55, 29), 0xFFFF0000);
    EXPECT_EQ(picture(*clip)->getPixel32(48, 38), 0xFF0000FF);
    const Rectangle dial = clip->get("dial")->getBounds();
    // The box of a turned box would reach about -14; the circle itself reaches -10. A rect without
    // fill still widens the bounds to 50, but in "faded" the circle of opacity 0 at x = 80 does
    // not.
    EXPECT_NEAR(dial.x, -10, 1);
    EXPECT_EQ(dial.right(), 50);
    const Rectangle faded = clip->get("faded")->getBounds();
    EXPECT_NEAR(faded.x, -10, 1);
    EXPECT_NEAR(faded.right(), 10, 1);
    EXPECT_NEAR(faded.bottom(), 10, 1);
}

TEST_F(ClipTest, AButtonFollowsThePointerThroughAPlaceholderAndOnlyOnItsInk) {
    auto stage = make<Stage>(100, 100);
    auto clip = clipOf(R"(
        <g clip:name="go" clip:button="" clip:switch="up down">
            <circle cx="20" cy="20" r="20" fill="#f00"/><circle cx="20" cy="20" r="20" fill="#00f"/></g>
        <clip:box w="40" h="40"/><clip:text w="40"/>)");
    stage->addChild(clip);
    // This corner is about 27 from the centre of a circle of radius 20, so the button is missed.
    // At (20, 20) it is hit although the box and the text come after it in the clip.
    EXPECT_EQ(stage->targetAt({1, 1}), clip.get());
    EXPECT_EQ(stage->targetAt({20, 20}), clip->get<SimpleButton>("go"));
    stage->pointerDown(20, 20);
    EXPECT_EQ(picture(*stage)->getPixel32(20, 20), 0xFF0000FF);
    EXPECT_TRUE(stage->wantsHandCursor());
    // Releasing away from the button must also bring back its "up" picture.
    stage->pointerUp(90, 90);
    EXPECT_EQ(picture(*stage)->getPixel32(20, 20), 0xFFFF0000);
}

TEST_F(ClipTest, AMalformedClipNamesItsFileLineAndFault) {
    // Each body is paired with a piece of text its message must contain. In the duplicate name
    // case the first "a" is on every frame and so meets the second on frame 2; the clip inside
    // itself relies on the default name "sample".
    const std::pair<const char*, const char*> FAULTS[] = {
        {"<g></rect>", "mismatch"},
        {R"(<rect x="1" x="2"/>)", "x is given twice"},
        {R"(<g clip:nmae="a"/>)", "nmae"},
        {"<clip:txt/>", "clip:txt"},
        {R"(<clip:box w="wide" h="1"/>)", "not a number"},
        {R"(<clip:text style="none"/>)", "no style none"},
        {R"svg(<clip:text filter="glow(blurr=2)"/>)svg", "blurr"},
        {R"(<g clip:name="a" clip:on="late"/>)", "late"},
        {R"(<g clip:keys="5 x=1; 2 x=0"/>)", "later than"},
        {R"(<g clip:frames="99999999999"/>)", "frame number"},
        {R"(<g clip:name="a"/><g clip:name="a" clip:on="2"/>)", "two instances"},
        {R"(<g clip:mask="b"/>)", "not a sibling"},
        {R"(<clip:use clip="absent"/>)", "not in the library"},
        {R"(<clip:use clip="sample"/>)", "inside itself"},
        {R"svg(<rect fill="url(#absent)"/>)svg", "absent"},
        {R"(<use href="../../elsewhere.svg#a"/>)", "not a file of the kit"},
    };
    for (auto [body, fault] : FAULTS)
        EXPECT_THAT([body = body] { clipOf(std::string("\n") + body); },
                    testing::ThrowsMessage<Error>(testing::AllOf(HasSubstr("sample.svg:3: "), HasSubstr(fault))))
            << body;
}
