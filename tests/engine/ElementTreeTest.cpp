/*
 * Checks the tree of GPU-drawn elements: how placement values turn into a matrix, how containers
 * order their children, how pointer events find an element, and how the GPU stage copes with a
 * failed or lost context. Tests use rig::Scene, which brings a GPU stage along, or a bare
 * rig::Device when the creation of that stage is itself the subject. Listeners made by record()
 * write to a Log, whose whole order is then compared. Tests that want context creation to fail
 * announce it on GpuSlot::primary() before the step that triggers the creation, then wait long
 * enough for the retry.
 */
#include "Pictures.h"
#include "quelmar/QuelRect.h"
#include "quelmar/QuelTarget.h"
#include "quelmar/QuelTracker.h"
#include "runtime/display/Sprite.h"
#include "runtime/gpu/GpuContext.h"
#include "runtime/gpu/GpuSlot.h"

using namespace pictures;
using testing::ElementsAre;

namespace {

using Log = std::vector<std::string>;

// The tolerance absorbs the rounding of sines and cosines in rotated placements.
void expectNear(Point found, Point wanted) {
    EXPECT_NEAR(found.x, wanted.x, 1e-9);
    EXPECT_NEAR(found.y, wanted.y, 1e-9);
}

// The label is copied into the closure but the log is held by reference, so the log must exist
// whenever the listener can run. Mouse events add their local coordinates in whole numbers, which
// shows in whose space the listener received them.
void record(Log& log, EventDispatcher* source, const std::string& label, std::string_view type) {
    source->addEventListener(
        type, closure([&log, label](Event& event) {
            const auto* mouse = dynamic_cast<MouseEvent*>(&event);
            log.push_back(mouse ? fmt::format("{} {} {:.0f},{:.0f}", label, event.type, mouse->localX, mouse->localY)
                                : label + " " + event.type);
        }));
}

// Joins the names of the direct children without a separator, so one-letter names turn the child
// order into a string such as bca.
std::string namesOf(const QuelElementContainer& container) {
    std::string names;
    for (const Ref<QuelElement>& child : container.children())
        names += child->name;
    return names;
}

// The point (3,4) less the pivot (1,1) is (2,3), at scale 2 it is (4,6), and the position moves it
// to (14,26).
TEST(Element, PlacementAppliesPivotScaleSkewAndRotationInThatOrder) {
    const auto element = make<QuelElement>();
    element->setPosition(10, 20);
    element->setScale(2);
    element->setOffset(1, 1);
    expectNear(element->localToGlobal({3, 4}), {14, 26});
    // 450 degrees counts as 90, which turns (4,6) into (-6,4) and so gives (4,24).
    element->setRotation(450);
    expectNear(element->localToGlobal({3, 4}), {4, 24});
    element->setSkewX(0.5);
    // Rotation is in degrees but skew is in radians. The skew turns only the y axis, by a further
    // 0.5, so the 4 along x still ends up as +4 in y while the 6 along y is split by cosine and
    // sine.
    const Point skewed{10 - 6 * std::cos(0.5), 20 + 4 - 6 * std::sin(0.5)};
    expectNear(element->localToGlobal({3, 4}), skewed);
    expectNear(element->globalToLocal(skewed), {3, 4});

    // Angles stay within -180 to 180, and both ends keep their sign. An infinite angle is ignored,
    // so the last case reads the -179 left by the one before it; the order of the cases matters.
    for (const auto& [given, kept] : {std::pair{540., 180.}, {-540., -180.}, {181., -179.}, {INFINITE, -179.}}) {
        element->setRotation(given);
        EXPECT_EQ(element->rotation(), kept);
    }
    // Unlike an angle, a scale that is not finite throws, and the earlier value stays.
    EXPECT_EQ(errorOf([&] { element->setScaleX(NOT_A_NUMBER); }), "Scale must be finite!");
    EXPECT_EQ(element->scaleX(), 2);
}

TEST(Element, AnAppliedMatrixHoldsUntilAPlacementValueChanges) {
    const auto element = make<QuelElement>();
    // Asks for the inverse while the placement is still the identity. If that inverse were kept
    // after the matrix is applied, (2,8) would map to itself below instead of to (1,1).
    expectNear(element->globalToLocal({1, 1}), {1, 1});
    element->applyMatrix2DValues(0, 2, -3, 0, 5, 6);
    // x is already 0, so this write changes nothing and the applied matrix stays. It maps (1,1) to
    // (-3 + 5, 2 + 6), which is (2,8).
    element->setX(0);
    expectNear(element->globalToLocal({2, 8}), {1, 1});
    expectNear(element->mPosition(), {5, 6});
    expectNear({element->mScaleX(), element->mScaleY()}, {2, 3});
    EXPECT_DOUBLE_EQ(element->mRotation(), 90);
    // A real change drops the whole matrix, not just its x: position (1,0) with scale 1 and no
    // rotation maps (1,1) to (2,1).
    element->setX(1);
    expectNear(element->localToGlobal({1, 1}), {2, 1});
}

TEST(Element, BoundsAndSnappingGoThroughTheAncestors) {
    rig::Scene scene;
    const auto parent = scene.add(make<QuelElementContainer>());
    const auto sibling = scene.add(make<QuelElement>());
    // The width 30.9 is cut to 30, which the scale of 2 makes the 60 expected below.
    const auto rect = parent->addChild(make<QuelRect>(30.9, 10, 0));
    parent->setX(100);
    sibling->setY(5);
    rect->setPosition(10, 20);
    rect->setScale(2);
    EXPECT_EQ(rect->getBounds(parent), (Rectangle{10, 20, 60, 20}));
    // On the stage the rect starts at 110,20; seen from a sibling moved down by 5 that is 110,15.
    EXPECT_EQ(rect->getBounds(sibling), (Rectangle{110, 15, 60, 20}));

    parent->setScale(0.5);
    rect->setX(3.3);
    // Snapping rounds the place on the stage, not the local value: 100 + 3.3 * 0.5 is 101.65,
    // which becomes 102, and inside the half-sized parent that is 4.
    rect->snapToPixel();
    EXPECT_DOUBLE_EQ(rect->x(), 4);
}

TEST(Container, KeepsItsChildrenInOrderAndRefusesMisuse) {
    const auto list = make<QuelElementContainer>();
    const auto add = [&](const char* name) {
        const auto child = list->addChild(make<QuelElementContainer>());
        child->name = name;
        return child;
    };
    const auto a = add("a"), b = add("b"), c = add("c");
    // Adding a child that is already here moves it to the end instead of listing it twice.
    list->addChild(a);
    EXPECT_EQ(namesOf(*list), "bca");
    list->addChildAt(a, 1);
    // An index past the end is not an error here: bac becomes acb.
    list->setChildIndex(b, 99);
    EXPECT_EQ(namesOf(*list), "acb");
    list->swapChildren(a, c);
    EXPECT_EQ(namesOf(*list), "cab");

    const auto deep = b->addChild(make<QuelElement>());
    deep->name = "a";
    // The deep search returns the grandchild even though a direct child has the same name;
    // getChildByName returns the direct one.
    EXPECT_EQ(list->findChildByName("a"), deep);
    EXPECT_EQ(list->getChildByName("a"), a);

    // removeChild hands back an element that is not a direct child without an error, while
    // setChildIndex throws for it. With three children, 4 is too high for inserting and 3 too high
    // for removing.
    EXPECT_EQ(list->removeChild(deep), deep);
    EXPECT_EQ(errorOf([&] { list->setChildIndex(deep, 0); }), "Not a child of this container");
    EXPECT_EQ(errorOf([&] { list->addChildAt(deep, 4); }), "Invalid child index");
    EXPECT_EQ(errorOf([&] { list->removeChildAt(3); }), "Invalid child index");
    // b already sits inside list, so this would close a loop in the tree.
    EXPECT_THROW(b->addChild(list), Error);
    EXPECT_EQ(namesOf(*list), "cab");
}

TEST(Container, StageEventsSurviveListenersThatChangeTheTree) {
    rig::Scene scene;
    Log log;
    const auto group = make<QuelElementContainer>();
    const auto low = group->addChild(make<QuelRect>(1, 1, 0));
    const auto doomed = group->addChild(make<QuelRect>(1, 1, 0));
    const auto top = group->addChild(make<QuelRect>(1, 1, 0));
    for (const char* type : {Event::ADDED_TO_STAGE, Event::REMOVED_FROM_STAGE}) {
        record(log, group, "group", type);
        record(log, low, "low", type);
        record(log, doomed, "doomed", type);
    }
    // Takes doomed out while the add is still being announced. doomed logs neither event, so top
    // must hear the news before it, although top comes later in the child order.
    top->addEventListener(Event::ADDED_TO_STAGE, closure([&] { doomed->removeFromParent(); }));
    // Counted before the group joins the stage, so the last check shows that leaving the stage
    // gives back the buffers taken since.
    const int buffers = GpuSlot::liveBuffers();

    scene.add(group);
    // Adding low to another layer takes it out of its group first, hence a removal and then a
    // second add in the log.
    scene.gpu->getLayerTop()->addChild(low);
    EXPECT_THAT(log, ElementsAre("group addedToStage", "low addedToStage", "low removedFromStage", "low addedToStage"));
    EXPECT_FALSE(doomed->stage());

    group->removeFromParent();
    low->removeFromParent();
    EXPECT_EQ(GpuSlot::liveBuffers(), buffers);
}

TEST(Pointer, ReachesOnlyTheTopmostElementAndThenItsAncestors) {
    rig::Scene scene({.width = 2340, .height = 1080});
    Log log;
    const auto below = scene.add(make<QuelTarget>(1024, 768));
    const auto group = scene.add(make<QuelElementContainer>());
    const auto cover = group->addChild(make<QuelRect>(50, 50, 0));
    group->setPosition(100, 100);
    cover->setScale(2);
    // An alpha of 0 does not exclude an element from hits; the first tap still lands on it.
    cover->alpha = 0;
    record(log, below, "below", MouseEvent::CLICK);
    record(log, cover, "cover", MouseEvent::CLICK);
    record(log, group, "group", MouseEvent::CLICK);
    record(log, scene.gpu, "stage", MouseEvent::CLICK);
    // Returns what this tap logged and empties the log for the next one.
    const auto tap = [&](double x, double y) {
        scene.tap(scene.design(x, y));
        return std::exchange(log, {});
    };

    // The cover spans 100 to 200 on both axes. The tap is at 20,40 inside the group and, at scale
    // 2, at 10,20 inside the cover; below lies under the same point but hears nothing.
    EXPECT_THAT(tap(120, 140), ElementsAre("cover click 10,20", "group click 20,40", "stage click 120,140"));
    // On this wide screen design x values below 0 are visible too. The tap hits no element there,
    // and then not even the stage hears it.
    EXPECT_THAT(tap(-100, 140), ElementsAre());
    // A group that is not interactive takes its children with it, so the tap falls through to
    // below.
    group->interactive = false;
    EXPECT_THAT(tap(120, 140), ElementsAre("below click 120,140", "stage click 120,140"));
    scene.gpu->interactive = false;
    EXPECT_THAT(tap(120, 140), ElementsAre());

    scene.gpu->interactive = true;
    const auto native = make<Sprite>();
    native->graphics.beginFill(0xFFFFFF);
    native->graphics.drawRect(0, 0, 2340, 1080);
    // A native sprite on the display stage keeps the tap from reaching the GPU elements.
    scene.stage().addChild(native);
    EXPECT_THAT(tap(120, 140), ElementsAre());
}

TEST(Pointer, AncestorsStillHearATapThatClosedTheirDialog) {
    rig::Scene scene;
    Log log;
    // Held weakly, so the last check can tell whether something still keeps the closed dialog
    // alive.
    Weak<QuelElementContainer> dialog = scene.add(make<QuelElementContainer>());
    // Removes the event's target and that target's parent while the event is under way; the stage
    // must hear it all the same.
    dialog->addChild(make<QuelTarget>(50, 50))->addEventListener(MouseEvent::MOUSE_DOWN, closure([&] {
                                                                     dialog->removeChildren();
                                                                     dialog->removeFromParent();
                                                                 }));
    record(log, scene.gpu, "stage", MouseEvent::MOUSE_DOWN);
    scene.tap(Point{5, 5});
    scene.step();
    EXPECT_THAT(log, ElementsAre("stage mouseDown 5,5"));
    EXPECT_FALSE(dialog);
}

TEST(Pointer, OverAndOutAreSentOncePerCrossing) {
    rig::Scene scene;
    Log log;
    const auto target = scene.add(make<QuelTarget>(50, 50));
    record(log, target, "target", MouseEvent::MOUSE_OVER);
    record(log, target, "target", MouseEvent::MOUSE_OUT);
    record(log, scene.gpu, "stage", MouseEvent::MOUSE_OUT);
    scene.gpu->enableMouseOver();
    // The target reaches from 0 up to but not including 50: 10 enters, 20 stays inside and sends
    // nothing, 50 leaves, and 60 was outside already.
    for (const double x : {10, 20, 50, 60})
        scene.stage().pointerMove(x, 1);
    EXPECT_THAT(log, ElementsAre("target mouseOver 10,1", "target mouseOut 50,1", "stage mouseOut 50,1"));
}

TEST(GpuStage, RetriesOnceAndThenReportsWhatItGot) {
    rig::Device device;
    device.expectError("Creating the GPU context failed");
    // One failure lets the second attempt succeed. Two use up both attempts, and the ready call
    // still comes once, without a context.
    for (const int failures : {1, 2}) {
        int readyCalls = 0;
        GpuSlot::primary().failCreations(failures);
        const auto stage = make<QuelStage>(&device.stage(), closure([&] { ++readyCalls; }));
        device.wait(0.05);
        EXPECT_EQ(readyCalls, 0);
        device.wait(1);
        EXPECT_EQ(readyCalls, 1);
        EXPECT_EQ(bool(stage->Context), failures == 1);
        // After a failed first attempt the limit is 2048, even if the retry works; the scene in
        // the next test starts at 4096.
        EXPECT_EQ(QuelTextureAtlas::MaxTextureWidth, 2048);
        // In the second round there is no context, and drawing has to cope with that.
        stage->draw();
    }
}

TEST(GpuStage, BringsThePictureBackAfterALostContextEvenWhenTheFirstAttemptFails) {
    rig::Scene scene;
    EXPECT_EQ(QuelTextureAtlas::MaxTextureWidth, 4096);
    scene.add(make<QuelRect>(200, 200, 0xFFFFFF));
    scene.add(make<QuelImage>(QuelTexture::fromAtlas(atlasOver(quadrants(100)))));
    scene.expectError("Creating the GPU context failed");

    for (const int failures : {0, 1}) {
        GpuSlot::primary().failCreations(failures);
        GpuSlot::primary().loseContext();
        // The picture is still black 0.45 s after the loss. It is back by 0.55 s, or by 0.7 s if
        // one attempt fails first.
        scene.wait(0.45);
        EXPECT_TRUE(shows(scene.picture(), {{25, 25, BLACK}}));
        scene.wait(0.1 + 0.15 * failures);
        EXPECT_TRUE(shows(scene.picture(), {{25, 25, RED}, {75, 75, WHITE}}));
        // One texture, not two: the image is on the GPU again and the lost copy no longer counts.
        // The limit stays at 4096 even after a failed attempt, unlike at the first start.
        EXPECT_EQ(GpuSlot::liveTextures(), 1);
        EXPECT_EQ(QuelTextureAtlas::MaxTextureWidth, 4096);
    }
}

TEST(GpuStage, ARecoveryAfterAFailedAttemptDoesNotStartAgain) {
    rig::Device device;
    int readyCalls = 0;
    const auto stage = make<QuelStage>(&device.stage(), closure([&] { ++readyCalls; }));
    device.wait(0.1);
    stage->getLayerBase()->addChild(make<QuelImage>(solid(8, 8, RED)));
    device.step();
    EXPECT_EQ(GpuSlot::liveTextures(), 1);
    device.expectError("Creating the GPU context failed");
    GpuSlot::primary().failCreations(1);
    GpuSlot::primary().loseContext();
    device.wait(1);
    // A recovery that succeeds on its retry makes no further ready call, and the single live
    // texture shows that the image was not uploaded twice.
    EXPECT_EQ(readyCalls, 1);
    ASSERT_TRUE(stage->Context && !stage->Context->isDisposed());
    EXPECT_EQ(GpuSlot::liveTextures(), 1);
}

TEST(GpuStage, AContextThatCannotBeReplacedIsReportedWithoutOne) {
    rig::Device device;
    std::vector<bool> withContext;
    // Declared ahead of the assignment because the closure reads it by reference. The ready call
    // must come after make returns, or stage would still be null inside it.
    Ref<QuelStage> stage;
    stage = make<QuelStage>(&device.stage(), closure([&] { withContext.push_back(bool(stage->Context)); }));
    device.wait(0.1);
    device.expectError("Creating the GPU context failed");
    GpuSlot::primary().failCreations(2);
    GpuSlot::primary().loseContext();
    device.wait(0.05);
    EXPECT_THAT(withContext, ElementsAre(true));
    device.wait(1);
    // Here the ready call does come a second time: it is how the owner learns that both attempts
    // failed.
    EXPECT_THAT(withContext, ElementsAre(true, false));
    stage->draw();
}

TEST(GpuStage, ClearingFreesTheGpuAndRestoringShowsWhatWasAddedMeanwhile) {
    rig::Scene scene;
    scene.add(make<QuelImage>(solid(50, 50, RED)));
    scene.gpu->clearStage();
    // Clearing twice in a row has to be harmless. The rect added next takes no buffer while the
    // stage is cleared, so the count is 0.
    scene.gpu->clearStage();
    scene.gpu->getLayerTop()->addChild(make<QuelRect>(20, 20, 0x00FF00));
    EXPECT_EQ(GpuSlot::liveTextures() + GpuSlot::liveBuffers(), 0);

    // The context goes while nothing is on the GPU; restoring must still show the old image with
    // the new rect above it.
    GpuSlot::primary().loseContext();
    scene.wait(0.6);
    scene.gpu->restoreStage();
    EXPECT_TRUE(shows(scene.picture(), {{10, 10, GREEN}, {30, 30, RED}}));
    EXPECT_FALSE(scene.logged("added directly"));
}

TEST(Tracker, CountsOnlyTheLiving) {
    QuelTracker tracker;
    const auto kept = make<QuelElement>();
    tracker.add(*kept);
    // Adding the same element again does not raise its count. The target has no other holder, so
    // after the collect its type is absent from the map, not listed with 0.
    tracker.add(*kept);
    tracker.add(*make<QuelTarget>(1, 1));
    Object::collect();
    EXPECT_EQ(tracker.get(), (std::map<std::string, int>{{"quelmar::QuelElement", 1}}));
}

} // namespace
