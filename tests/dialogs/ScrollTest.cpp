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
    for (const auto& [pointer, position] : {std::pair{114, 0}, {115, 0}, {125, 10}, {400, 60}}) {
        scene.stage().pointerMove(100, pointer);
        EXPECT_EQ(content->y(), position);
    }
    scene.step();
    scene.stage().pointerUp(100, 400);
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
    TouchScroll::setTouchScroll(content, 100, 250, {.horizontal = true, .snapPoints = {-200, 0, -100}});
    for (const auto& [target, point] : {std::pair{-140, -150}, {-60, -100}, {-50, -100}, {-49, 0}, {30, 30}})
        EXPECT_EQ(snapped(target), point) << target;

    TouchScroll::setTouchScroll(content, 100, 250, {.horizontal = true, .snapPoints = {-80}});
    TouchScroll::enableBoundCheck(content, false);
    for (const auto& [target, point] : {std::pair{-410, -400}, {120, 160}, {39, 0}})
        EXPECT_EQ(snapped(target), point) << target;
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
    EXPECT_NEAR(list->getElementAtIndex(0)->x(), 40, 1e-9);
    EXPECT_NEAR(list->getElementAtIndex(3)->x(), 170, 1e-9);
    list->setContentCursor(6);
    list->animateScrollContainerIn();
    scene.wait(0.2);
    EXPECT_NEAR(list->scrollContainer()->scissorRect->y, dialog->y() + 10, 0.01);
    EXPECT_NEAR(list->scrollContainer()->scissorRect->x, dialog->x() + 10 - AppBase::VisibleOffset, 0.01);
    scene.wait(0.5);
    EXPECT_EQ(list->scrollContainer()->y(), -300);

    bool arrived = false;
    list->scrollToElementByIndex(19, 0.3, closure([&] { arrived = true; }));
    scene.wait(0.4);
    EXPECT_TRUE(arrived && list->getPercentScrolled() == 1);
    EXPECT_FALSE(list->getElementAtIndex(0)->visible);

    const auto bar = scene.add(make<Scrollbar>(nullptr, list, "long"));
    bar->enabled = true;
    scene.drag(scene.design(20, 240), scene.design(20, 0));
    EXPECT_EQ(list->getPercentScrolled(), 0);
}

} // namespace
} // namespace game_lib
