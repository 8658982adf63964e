/*
 * Pins down how scrolling moves and lays out its content, from a raw drag up to a list inside a
 * dialog. The first tests wire a plain rectangle to TouchScroll and drive it with pointer calls
 * and counted steps, so positions can be stated as exact numbers. The later ones fill a
 * ScrollContainer, which moves an inner container and carries out scroll requests only once it has
 * flown in. The last two reach that list through a scroll component built from a clip.
 */
#include "dialogs/DialogScene.h"
#include "game_lib/ui/Scrollbar.h"
#include "game_lib/ui/TouchScroll.h"
#include "game_lib/ui/new_dialogs/NewDialogBase.h"
#include "game_lib/ui/new_dialogs/NewDialogScrollComponent.h"
#include "quelmar/QuelRect.h"
#include "runtime/display/Stage.h"
#include "zqf/AppBase.h"

#include <gmock/gmock.h>

namespace game_lib {
namespace {

TEST(TouchScroll, DragsAfterFifteenPointsStretchesSixtyAndSpringsBack) {
    DialogScene scene;
    int rests = 0;
    const auto content = scene.add(make<QuelRect>(500, 2000, 0));
    TouchScroll::setTouchScroll(content, 500, 2000, {.onScrollComplete = closure([&] { ++rests; })});
    scene.stage().pointerDown(100, 100);
    // A press becomes a drag at 15 points, and the drag counts from there, not from the press: 114
    // is 14 away and does nothing, 115 starts at 0, 125 gives 125 - 115 = 10. At 400 the finger is
    // 285 further on, but the pull beyond the start stops at 60.
    for (const auto& [pointer, position] : {std::pair{114, 0}, {115, 0}, {125, 10}, {400, 60}}) {
        scene.stage().pointerMove(100, pointer);
        EXPECT_EQ(content->y(), position);
    }
    scene.step();
    scene.stage().pointerUp(100, 400);
    // The stretch halves with each step after the release: 60 / 2^6 = 0.9375. Halving alone would
    // never reach 0, so the exact 0 five steps later shows that a small remainder is dropped.
    scene.step(6);
    EXPECT_EQ(content->y(), 0.9375);
    scene.step(5);
    EXPECT_EQ(content->y(), 0);
    EXPECT_EQ(rests, 1);

    scene.drag({100, 400}, {100, 200}, 0.1);
    scene.wait(2);
    EXPECT_LT(content->y(), -200);
}

TEST(TouchScroll, SnapsToTheClosestPoint) {
    DialogScene scene;
    const auto content = scene.add(make<QuelRect>(10, 10, 0));
    const auto snapped = [&](double target) {
        TouchScroll::setContentPosition(content, target);
        return content->x();
    };
    // With 100 points in view of 250, the content can go to 100 - 250 = -150, short of the snap
    // point at -200. So -140 goes to that end, 10 away, and not to -100, 40 away. At -50 the
    // points 0 and -100 are equally near and the farther one wins; 30, in front of the start, is
    // left alone.
    TouchScroll::setTouchScroll(content, 100, 250, {.horizontal = true, .snapPoints = {-200, 0, -100}});
    for (const auto& [target, point] : {std::pair{-140, -150}, {-60, -100}, {-50, -100}, {-49, 0}, {30, 30}})
        EXPECT_EQ(snapped(target), point) << target;

    // A lone snap point sets a spacing, not a place: stops lie at multiples of 80. 120 / 80 = 1.5
    // is a tie and goes outward to 160. Only with the bound check off can -400 and 160 stand, as
    // the lengths allow just -150 to 0.
    TouchScroll::setTouchScroll(content, 100, 250, {.horizontal = true, .snapPoints = {-80}});
    TouchScroll::enableBoundCheck(content, false);
    for (const auto& [target, point] : {std::pair{-410, -400}, {120, 160}, {39, 0}})
        EXPECT_EQ(snapped(target), point) << target;
}

TEST(TouchScroll, CoastsByADragFixedAtTheStartAndRestsOnceEvenWhilePaused) {
    DialogScene scene;
    int rests = 0;
    const auto content = scene.add(make<QuelRect>(500, 2000, 0));
    TouchScroll::setTouchScroll(content, 500, 768, {.onScrollComplete = closure([&] { ++rests; })});
    TouchScroll::setContentHeight(content, 7680);
    scene.stage().pointerDown(100, 400);
    scene.stage().pointerMove(100, 385);
    scene.step();
    scene.stage().pointerMove(100, 365);
    scene.step();
    scene.stage().pointerUp(100, 365);
    // The first 15 points went into starting the drag, so 400 to 365 moves the content by 20. All
    // of that fell in the last frame, which makes the coast start at 40 a step.
    EXPECT_EQ(content->y(), -20);
    TouchScroll::pauseTouchScroll(content);
    scene.step();
    EXPECT_EQ(content->y(), -60) << "twice the last frame's movement";
    scene.step();
    EXPECT_NEAR(content->y(), -60 - 40 * 0.82, 1e-9) << "768 points of content give a drag of 0.82, for good";
    scene.step(30);
    const double rest = content->y();
    scene.step(5);
    EXPECT_EQ(content->y(), rest);
    EXPECT_EQ(rests, 1);

    scene.drag({100, 400}, {100, 100});
    scene.step(5);
    EXPECT_EQ(content->y(), rest) << "paused";
    EXPECT_EQ(rests, 2) << "a release at rest";
    TouchScroll::resumeTouchScroll(content);
    scene.stage().pointerDown(700, 700);
    scene.stage().pointerUp(700, 700);
    EXPECT_EQ(rests, 3) << "a release anywhere, once the list has had a press";
}

TEST(TouchScroll, AnAutoScrollStopsAtAPressAndIsDroppedByADetach) {
    DialogScene scene;
    int rests = 0;
    int arrivals = 0;
    const auto content = scene.add(make<QuelRect>(100, 500, 0));
    TouchScroll::setTouchScroll(content, 100, 500,
                                {.snapPoints = {0, -100, -200, -300}, .onScrollComplete = closure([&] { ++rests; })});
    TouchScroll::AutoScrollContentTo(content, -250, 1, true, closure([&] { ++arrivals; }));
    scene.wait(0.5);
    // A press ends the auto-scroll and still runs its callback, whereas the detach at the end of
    // this test drops it.
    scene.stage().pointerDown(50, 50);
    const double stopped = content->y();
    EXPECT_LT(stopped, -20);
    EXPECT_GT(stopped, -280);
    EXPECT_EQ(arrivals, 1);
    scene.stage().pointerUp(50, 50);
    scene.step(20);
    EXPECT_EQ(content->y(), stopped) << "the press cancelled the snap";
    EXPECT_EQ(rests, 0);

    // -250 lies midway between -200 and -300. The scroll arrives after 0.5 seconds, then snaps on,
    // and the rest is reported only after the snap: none at 0.3 seconds, one by 0.6.
    TouchScroll::AutoScrollContentTo(content, -250, 0.5);
    scene.wait(0.3);
    EXPECT_EQ(rests, 0);
    scene.wait(0.3);
    EXPECT_EQ(content->y(), -300) << "a tie goes to the point farther from the start";
    EXPECT_EQ(rests, 1) << "once the snap that follows has landed";

    TouchScroll::AutoScrollContentTo(content, 0, 1, true, closure([&] { ++arrivals; }));
    scene.wait(0.5);
    TouchScroll::clearTouchScroll(content);
    const double left = content->y();
    scene.wait(1);
    EXPECT_EQ(content->y(), left);
    EXPECT_EQ(arrivals, 1);
}

TEST(ScrollList, PacksRowsBehindTheirTallestItemAndClosesUpWhenOneIsRemoved) {
    DialogScene scene;
    const auto list = make<ScrollContainer>(Rectangle{0, 0, 300, 200}, ScrollContainer::SCROLL_VERTICAL, nullptr, 2);
    list->setContentAlignment(ScrollContainer::ALIGN_RIGHT);
    list->setContentAlignmentMargin(10);
    list->partitionPadding = 5;
    list->padding = 4;
    // Rows fill from the right: 300 - 10 - 90 = 200 for the first item, then 200 - 5 - 90 = 105
    // for its neighbour. The third starts a row below the tallest item of the first, at 100 + 4 =
    // 104, and the content ends at 104 + 30 = 134, with no padding after it.
    const auto tall = list->addContentContainer(make<QuelRect>(400, 400, 0), {0, 0, 90, 100});
    const auto first = list->addContentContainer(make<QuelRect>(90, 30, 0), {0, 0, 90, 30});
    const auto second = list->addContentContainer(make<QuelRect>(90, 30, 0), {0, 0, 90, 30});
    EXPECT_EQ(tall->Width(), 90);
    EXPECT_EQ(tall->Height(), 100) << "the bounds, not the content";
    for (const auto& [item, at] : {std::pair{tall, Point{200, 0}}, {first, Point{105, 0}}, {second, Point{200, 104}}})
        EXPECT_EQ(item->position(), at);
    EXPECT_EQ(list->getContentHeight(), 134);

    list->removeContentItem(tall);
    EXPECT_EQ(first->position(), (Point{200, 0}));
    EXPECT_EQ(second->position(), (Point{105, 0}));
    EXPECT_EQ(list->getContentHeight(), 30);

    const auto empty = make<ScrollContainer>(Rectangle{0, 0, 300, 200});
    empty->setContentScrollStartOffset(40);
    EXPECT_EQ(empty->getContentHeight(), 40);
    EXPECT_EQ(empty->addContentContainer(make<QuelRect>(90, 30, 0), {0, 0, 90, 30})->y(), 40);
}

TEST(ScrollList, BeforeItHasFlownInItHidesNothingAndLosesRequestsButKeepsAPause) {
    DialogScene scene;
    const auto list = scene.add(make<ScrollContainer>(Rectangle{0, 0, 100, 100}));
    for (int i = 0; i < 10; ++i)
        list->addContentContainer(make<QuelRect>(100, 100, 0), {0, 0, 100, 100});
    bool scrolled = false;
    // Of these requests, the ban on touch and the cursor outlive the wait for the fly-in. The
    // scroll to item 5 never runs its callback and the jump to -150 is lost, but item 5 of
    // 100-point rows still brings the content in at -500.
    list->disableScroll();
    list->scrollToElementByIndex(5, 0.3, closure([&] { scrolled = true; }));
    list->setContentPosition(-150);
    bool flownIn = false;
    list->animateScrollContainerIn(closure([&] { flownIn = true; }));
    scene.wait(0.2);
    EXPECT_TRUE(list->getElementAtIndex(9)->visible);
    scene.wait(0.4);
    EXPECT_TRUE(flownIn);
    EXPECT_FALSE(scrolled);
    EXPECT_EQ(list->scrollContainer()->y(), -500) << "the lost request still moved the cursor";

    scene.drag(scene.design(50, 90), scene.design(50, 10));
    scene.step(30);
    EXPECT_EQ(list->scrollContainer()->y(), -500) << "touch was forbidden before the fly-in";
    list->enableScroll();
    scene.drag(scene.design(50, 90), scene.design(50, 10));
    EXPECT_LT(list->scrollContainer()->y(), -500);
    list->scrollToElementByIndex(10, 0.3, closure([&] { scrolled = true; }));
    scene.wait(0.5);
    EXPECT_FALSE(scrolled);

    const auto item = list->getElementAtIndex(0);
    // Item 0 ends at 100, so at -150 it is 50 points out of view and still shown; at 50.5 points
    // out it is hidden.
    for (const auto& [position, shown] : {std::pair{-150.0, true}, {-150.5, false}}) {
        list->setContentPosition(position);
        EXPECT_EQ(list->elementDistanceOutOfView(item), -position - 100);
        EXPECT_EQ(item->visible, shown) << position;
    }

    const auto other = scene.add(make<ScrollContainer>(Rectangle{0, 0, 100, 100}));
    other->addContentContainer(make<QuelRect>(100, 400, 0), {0, 0, 100, 400});
    other->animateScrollContainerIn(closure([&] { flownIn = false; }));
    scene.wait(0.2);
    other->cleanup();
    scene.wait(0.5);
    EXPECT_TRUE(flownIn) << "cleaned up on its way in";
}

TEST(ScrollList, LaysOutFliesToItsCursorAndStaysClippedInAMovingDialog) {
    DialogScene scene({.width = 1920, .height = 1080});
    scene.defineClip("list", R"(<rect clip:name="inst_socket" width="320" height="220"/>
        <clip:box name="inst_scissorRect" x="10" y="10" w="300" h="200"/>)");
    const auto dialog = make<NewDialogBase>(NewDialogStyle::Popup_1);
    dialog->show();
    ScrollContainer* list = dialog->prepareAndInstallScrollComponent("list", 1, 0, 2)->scrollContainer();
    for (int i = 0; i < 20; ++i)
        list->addContentContainer(make<QuelRect>(90, 100, 0xFF0000), {0, 0, 90, 100});
    // Two columns of 90 leave 300 - 180 = 120, shared as three gaps of 40: the left column stands
    // at 40, the right one at 40 + 90 + 40 = 170.
    EXPECT_NEAR(list->getElementAtIndex(0)->x(), 40, 1e-9);
    EXPECT_NEAR(list->getElementAtIndex(3)->x(), 170, 1e-9);
    list->setContentCursor(6);
    list->animateScrollContainerIn();
    scene.wait(0.2);
    // The clip rectangle doesn't move with the dialog by itself: it has to be worked out anew from
    // the dialog's place, or the list would be cut off wrongly on the way in.
    EXPECT_NEAR(list->scrollContainer()->scissorRect->y, dialog->y() + 10, 0.01);
    EXPECT_NEAR(list->scrollContainer()->scissorRect->x, dialog->x() + 10 - AppBase::VisibleOffset, 0.01);
    scene.wait(0.5);
    EXPECT_EQ(list->scrollContainer()->y(), -300);

    bool arrived = false;
    // Item 19 is in the tenth row, which would ask for -900, but the content ends at 200 - 1000 =
    // -800, and that is a share of 1.
    list->scrollToElementByIndex(19, 0.3, closure([&] { arrived = true; }));
    scene.wait(0.4);
    EXPECT_TRUE(arrived && list->getPercentScrolled() == 1);
    EXPECT_FALSE(list->getElementAtIndex(0)->visible);

    const auto bar = scene.add(make<Scrollbar>(nullptr, list, "long"));
    bar->enabled = true;
    scene.drag(scene.design(20, 240), scene.design(20, 0));
    EXPECT_EQ(list->getPercentScrolled(), 0);
}

TEST(ScrollList, AComponentFindsTheSocketOfItsFrameAndIsAnEmptyListOnceCleanedUp) {
    DialogScene scene;
    scene.defineClip("framed_list", R"(<clip:box name="inst_scissorRect" x="10" y="20" w="200" h="100"/>
        <g clip:frame=""/><g clip:frame=""><rect clip:name="inst_socket_2" width="220" height="140" fill="#00f"/></g>)");
    // The first frame has no socket, so the component holds just the list. In the second the
    // socket's picture comes first, under the list. The scissor box stands outside the frames and
    // serves both.
    EXPECT_EQ(make<NewDialogScrollComponent>("framed_list", 1)->numChildren(), 1);
    const auto component = scene.add(make<NewDialogScrollComponent>("framed_list", 2));
    ASSERT_EQ(component->numChildren(), 2);
    EXPECT_TRUE(component->getChildAt(0).as<QuelImage>());
    ScrollContainer* list = component->scrollContainer();
    EXPECT_EQ(list->position(), (Point{10, 20}));
    EXPECT_EQ(list->getWindowHeight(), 100);
    for (int i = 0; i < 3; ++i)
        list->addContentContainer(make<QuelRect>(200, 100, 0), {0, 0, 200, 100});
    list->setContentCursor(2);
    list->animateScrollContainerIn();
    scene.wait(0.6);
    ASSERT_TRUE(list->isScrolledIn());

    component->cleanup();
    EXPECT_EQ(list->contentCursor(), 0);
    EXPECT_TRUE(list->scrollElements().empty());
    EXPECT_FALSE(list->isScrolledIn());
    EXPECT_EQ(component->numChildren(), 0);
}

} // namespace
} // namespace game_lib
