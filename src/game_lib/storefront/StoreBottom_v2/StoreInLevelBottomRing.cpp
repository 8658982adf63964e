// The order of the bar's tiles, and the ring in which they turn.
#include "game_lib/assets/Textures.h"
#include "game_lib/audio/SoundEffects.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/player/PremiumItems.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/root/Platform.h"
#include "game_lib/storefront/StoreBottom_v2/StoreInLevelBottom_v2.h"
#include "game_lib/storefront/StoreInLevelItemBase.h"
#include "game_lib/tutorial/NewTutorialStoreDialog.h"
#include "game_lib/ui/TouchScroll.h"
#include "zqf/AppBase.h"
#include "zqf/TimeMan.h"
#include "zqf/easing/GenericEaser.h"

#include <algorithm>
#include <cmath>

namespace game_lib {

using Bar = StoreInLevelBottom_v2;
using Tiles = std::vector<Bar::TileRef>;

namespace {

constexpr double ROLL_TIME = 0.5;
// A tile wraps to the end once it is squeezed to this share of its width or less. MIN_SCALE keeps
// a squeezed tile from reaching zero width.
constexpr double WRAP_SCALE = 0.05;
constexpr double MIN_SCALE = 0.01;
constexpr double HOP_TIME = 0.1;
constexpr double DROP_TIME = 0.2;
constexpr double CLOSE_GAP_TIME = 0.2;

// The special tiles stand first, whatever the order.
enum Rank { TUTORIAL, BUNDLE, BUFFS, ORDINARY };

// The item ids are tested before the tutorial flag, so a bundle or buffs tile keeps its own rank
// even when it is a tutorial tile.
Rank rankOf(const Bar::TileRef& tile) {
    if (tile->itemID() == PremiumItems::ITEMID_PERKBUFF)
        return BUFFS;
    if (tile->itemID() == PremiumItems::ITEMID_STOREBUNDLE)
        return BUNDLE;
    return tile->isTutorial() ? TUTORIAL : ORDINARY;
}

// Each position looks only at the tiles from its own on, so an id without a tile can leave later ones unmoved.
void applyOrder(Tiles& tiles, const std::vector<int>& order) {
    // ORDINARY is the last rank, so it also counts the special ones. The flags outlive each
    // search: a special tile is passed over the first time it is met and can match only after
    // that.
    bool met[ORDINARY] = {};
    auto next = tiles.begin();
    for (size_t i = 0; i < std::min(tiles.size(), order.size()); ++i) {
        const auto found = std::find_if(tiles.begin() + static_cast<long>(i), tiles.end(), [&](const auto& tile) {
            const Rank rank = rankOf(tile);
            return (rank == ORDINARY || std::exchange(met[rank], true)) && tile->itemID() == order[i];
        });
        // The tile found moves to the next free position and those between shift back by one. With
        // tiles A, B, C and the order C, A, the first round gives C, A, B and the second leaves A
        // where it is.
        if (found != tiles.end())
            std::rotate(next++, found, found + 1);
    }
}

} // namespace

void Bar::initScrolling() {
    const double left = GameRoot::currentBoard()->CardStage->globalToLocal(localToGlobal({})).x;
    // The window runs from the bar's left end to the right edge of the screen. A left end at 420,
    // a screen 1000 wide and no offset give 578.
    WindowWidth = AppBase::ScreenWidth - left + std::abs(AppBase::VisibleOffset) - 2;
    // The snap step and the content width are read here, so the tiles must have been laid out
    // before.
    TouchScroll::setTouchScroll(ScrollContainer, WindowWidth, ContainerWidth,
                                {.touchSource = TouchContainer,
                                 .onUpdate = method(this, &Bar::onScroll),
                                 .horizontal = true,
                                 .snapPoints = {-ItemWidthStep},
                                 .onScrollComplete = method(this, &Bar::onScrollComplete)});
    // A ring has no ends to stop at.
    TouchScroll::enableBoundCheck(ScrollContainer, false);
    enableScroll(false);
}

// Pausing is unconditional, but resuming is not. A bar that shrinks to fit while it can be swiped
// must therefore be paused by its caller.
void Bar::enableScroll(bool on) {
    if (!on)
        TouchScroll::pauseTouchScroll(ScrollContainer);
    else if (ContainerWidth > WindowWidth)
        TouchScroll::resumeTouchScroll(ScrollContainer);
}

// Without an order the tiles stand by unlock level. The second sort is stable, so it brings the
// special ranks to the front and leaves the rest as the first step put them.
void Bar::orderStore(const Order& order) {
    Tiles all = tiles();
    if (order && !order->empty())
        applyOrder(all, *order);
    else
        std::ranges::stable_sort(all, {}, [](const TileRef& tile) { return tile->unlocksAt(); });
    std::ranges::stable_sort(all, {}, rankOf);
    for (int index = 0; const auto& tile : all)
        StoreItemContainer->setChildIndex(tile, index++);
    layOutTiles();
    // An order applied to an empty bar is not recorded, so it does not count as the current one.
    if (!all.empty())
        CurrentStoreOrder = order;
}

void Bar::layOutTiles() {
    const auto icon = Textures::getPremiumItemIconSmallTexture(PremiumItems::ITEMID_MEGA);
    ItemWidthStep = icon->Width() * Platform::current->cardPDAdjust() + ITEM_PADDING;
    ItemHeight = icon->Height() * Platform::current->cardPDAdjust();
    ScrollContainer->setX(0);
    // A tile's x is its right edge. Icons 90 wide make a step of 100, so three tiles stand at 90,
    // 190 and 290, and the width is 3 * 100 - 10 = 290.
    for (int index = 0; const auto& tile : tiles())
        tile->setX(iconWidth() + ItemWidthStep * index++);
    setContainerWidth(StoreItemContainer->numChildren() * ItemWidthStep - ITEM_PADDING);
}

void Bar::setContainerWidth(double width) {
    // Without tiles the formula gives minus one padding, which is raised to zero.
    ContainerWidth = std::max(width, 0.0);
    TouchScroll::setContentHeight(ScrollContainer, ContainerWidth);
}

void Bar::updateStoreOrder() {
    // The tiles change places only after they have rolled out of sight. If there is nothing to
    // roll out, hide calls back at once and the new order is applied immediately.
    if (const Order order = getDynamicOrdering(); order != CurrentStoreOrder)
        hide(closure(this, [this, order] {
            orderStore(order);
            show();
        }));
}

Point Bar::getPolePosition() const {
    return TouchContainer->localToGlobal({iconWidth() / 2, -ItemHeight / 2});
}

void Bar::show(Completion<> onShow) {
    // The free card does not depend on the tiles, so it is presented even when the bar cannot roll
    // in.
    presentFreeCard();
    // The callback still runs when there is nothing to do. An empty bar counts as wholly locked,
    // since all_of is true for no tiles.
    if (Showing || Animating || isLocked() ||
        std::ranges::all_of(tiles(), [](const TileRef& tile) { return tile->isLocked(); }))
        return onShow();
    Showing = true;
    disableGame();
    // onShow runs before the test for a tutorial dialog, so a dialog it opens also keeps swiping
    // off. The game is enabled again either way.
    roll(ContainerWidth, closure(this, [this, onShow] {
             onShow();
             if (!NewTutorialStoreDialog::instance())
                 enableScroll(true);
             enableGame();
         }));
}

void Bar::hide(Completion<> onHide) {
    hideFreePowerupSlot();
    if (!Showing || Animating)
        return onHide();
    // This must change before the roll ends, because the final visibility of the tiles is taken
    // from it.
    Showing = false;
    SoundEffects::play("whoosh");
    roll(-ContainerWidth, std::move(onHide));
}

// A full turn, in which the tiles appear or vanish as they wrap.
void Bar::roll(double distance, Completion<> onDone) {
    TouchScroll::StopAutoScroll(ScrollContainer);
    enableScroll(false);
    Animating = true;
    const auto finish = [this, onDone] {
        // The flag falls before onDone runs, so that the callback can start the next roll, as
        // updateStoreOrder does with hide and then show.
        Animating = false;
        // Another turn may have cut this one short.
        for (const auto& tile : tiles())
            tile->visible = Showing;
        onDone();
    };
    TouchScroll::AutoScrollContentTo(ScrollContainer, ScrollContainer->x() + distance, ROLL_TIME, true,
                                     closure(this, finish));
}

void Bar::showPowerup(int itemId, Completion<> onDone) {
    scrollToPowerup(getStoreItem(itemId), std::move(onDone));
}

void Bar::scrollToPowerup(const TileRef& tile, Completion<> onDone, bool clockwise, bool useDirection) {
    // A zero width would be a divisor in the duration below. A missing tile is no error, and the
    // callback runs at once.
    if (Scrolling || !Showing || !tile || ContainerWidth == 0)
        return onDone();
    TouchScroll::StopAutoScroll(ScrollContainer);
    Scrolling = true;
    setInteractive(false);
    enableScroll(false);
    const double leftward = iconWidth() - tile->x();
    const double rightward = ContainerWidth + leftward;
    // With a width of 290 and icons of 90, a tile at 290 is -200 away leftward and 90 away
    // rightward, so it goes right, in 90 / 290 * 0.6, about 0.19 seconds. Equal distances also go
    // right.
    const bool goesLeft = useDirection ? !clockwise : std::abs(leftward) < std::abs(rightward);
    const double target = goesLeft ? leftward : rightward;
    TouchScroll::AutoScrollContentTo(ScrollContainer, target, std::abs(target) / ContainerWidth * MAX_SCROLL_TIME, true,
                                     closure(this, [this, onDone] {
                                         // Cleared before onDone, which may then ask for another
                                         // turn.
                                         Scrolling = false;
                                         onScrollComplete();
                                         setInteractive(true);
                                         enableScroll(true);
                                         onDone();
                                     }));
}

void Bar::scrollToRecentPowerup(int maxUnlock, Completion<> onDone) {
    TileRef recent;
    // A tile that unlocks at 0 or below is never picked, and the first of equals wins. A negative
    // limit means none: levels 5, 12 and 30 with a limit of 20 give 12.
    for (const auto& tile : tiles())
        if (tile->unlocksAt() > (recent ? recent->unlocksAt() : 0) && (maxUnlock < 0 || tile->unlocksAt() <= maxUnlock))
            recent = tile;
    scrollToPowerup(recent, std::move(onDone), false, true);
}

// Of the tile's right edge, from the bar's left end. It is rounded, so that a tile at rest is never just off its place.
double Bar::placeOf(const StoreInLevelItemBase& tile) const {
    const double place = tile.x() + ScrollContainer->x();
    return std::abs(place - iconWidth()) < 1e-6 ? iconWidth() : place;
}

void Bar::squeeze(StoreInLevelItemBase& tile, double scale) {
    tile.setScaleX(scale);
    // The tile's y grows as it narrows: at half scale, a tile 120 high stands at 30.
    tile.setY((1 - scale) * tile.itemHeight() / 2);
    const double half = tile.itemWidth() / 2;
    // At full scale the shadow follows the window's right edge: 0 when the tile's middle is on it,
    // 1 when the whole tile is past it. In a window of 500, a tile 90 wide gets 0 at 545 and 1 at
    // 590, and a negative value further in.
    tile.setShadow(scale < 1 ? 1 - scale : (placeOf(tile) - WindowWidth - half) / half);
}

void Bar::onScroll() {
    // settleFirstTile reads the front and back tiles, which an empty bar does not have.
    if (StoreItemContainer->numChildren() == 0)
        return;
    // A leaving tile is skipped because squeeze would set its y and undo the fall.
    for (const auto& tile : tiles())
        if (std::ranges::count(leavingTiles, tile) == 0)
            squeeze(*tile, 1);
    // One call may have to wrap several tiles. At a step of 100, a jump of 250 from rest puts the
    // first tile at 340, and three wraps bring up tiles at 240, 140 and 40, the last of which is
    // squeezed to half.
    while (!settleFirstTile()) {
    }
}

// False when a tile has wrapped round instead, so that another is first now.
bool Bar::settleFirstTile() {
    const Tiles all = tiles();
    const TileRef &first = all.front(), &last = all.back();
    const double place = placeOf(*first);
    // A whole step is free at the front, so the last tile fills it.
    if (place >= ItemWidthStep) {
        last->setX(first->x() - ItemWidthStep);
        StoreItemContainer->setChildIndex(last, 0);
        squeeze(*last, 1);
        // Rolling in moves the tiles right, so each appears as it comes round to the front. A
        // plain swipe leaves the visibility alone.
        last->visible |= Animating;
        return false;
    }
    if (place >= iconWidth())
        return true;
    // The scale is 1 at the resting place and shrinks with the part still inside: at a step of
    // 100, place 40 gives 0.5 and place -5 gives 0.05, where the tile wraps.
    const double scale = (place + ITEM_PADDING) / ItemWidthStep;
    // A tile at 0 or beyond has just wrapped to the front, and must not be sent back.
    if (scale > WRAP_SCALE || place >= 0) {
        squeeze(*first, std::max(scale, MIN_SCALE));
        return true;
    }
    first->setX(last->x() + ItemWidthStep);
    StoreItemContainer->setChildIndex(first, StoreItemContainer->numChildren() - 1);
    squeeze(*first, 1);
    // Rolling out moves the tiles left, so each vanishes as it goes round to the end.
    first->visible &= !Animating;
    return false;
}

void Bar::onScrollComplete() {
    // The scrolled distance is moved into the tiles before the container returns to 0. No tile
    // shifts on screen, and the next scroll starts from 0 again.
    for (const auto& tile : tiles())
        tile->setX(tile->x() + ScrollContainer->x());
    ScrollContainer->setX(0);
    onScroll();
}

void Bar::appendTile(const TileRef& tile) {
    const Tiles before = tiles();
    tile->setX(before.empty() ? iconWidth() : before.back()->x() + ItemWidthStep);
    StoreItemContainer->addChild(tile);
    // The first tile brings no gap with it, so it sets the width instead of adding a full step.
    setContainerWidth(before.empty() ? iconWidth() : ContainerWidth + ItemWidthStep);
}

void Bar::removeItemFromStore(int itemId, Completion<> onDone) {
    const TileRef tile = getStoreItem(itemId);
    if (!tile || std::ranges::count(leavingTiles, tile) > 0)
        return onDone();
    // From here until closeGap, onScroll leaves the tile alone and a second removal of it returns
    // at once.
    leavingTiles.push_back(tile);
    setInteractive(false);
    const auto moveBy = [tile](double heights, double seconds, const Callback<>& next) {
        GenericEaser::ease(tile, seconds, GenericEaser::ACCEL, next)
            ->addProp("y", tile->y(), tile->y() + heights * tile->itemHeight());
    };
    const Callback<> remove = closure(this, [this, tile, onDone] { closeGap(tile, onDone); });
    // The drop starts from where the hop ended. At a height of 120, a tile at 0 goes to -24 and
    // then to 216.
    moveBy(-0.2, HOP_TIME, closure(this, [moveBy, remove] { moveBy(2, DROP_TIME, remove); }));
}

void Bar::closeGap(const TileRef& tile, const Completion<>& onDone) {
    std::erase(leavingTiles, tile);
    // Taken before the removal, since afterwards the same index points to the first follower. It
    // is negative if the tile has already left the ring.
    const int index = StoreItemContainer->getChildIndex(tile);
    if (index < 0)
        return onDone();
    tile->removeFromParent();
    tile->cleanup();
    const Tiles left = tiles();
    for (auto follower = left.begin() + index; follower != left.end(); ++follower)
        GenericEaser::ease(*follower, CLOSE_GAP_TIME, GenericEaser::LINEAR)
            ->addProp("x", (*follower)->x(), (*follower)->x() - ItemWidthStep);
    const Callback<> finish = closure(this, [this, onDone] {
        setContainerWidth(ContainerWidth - ItemWidthStep);
        if (ContainerWidth <= WindowWidth)
            enableScroll(false);
        onScroll();
        onDone();
        setInteractive(true);
    });
    // The width and the ring are settled only when the followers have closed up. With none left
    // there is nothing to wait for.
    left.empty() ? finish() : TimeMan::callAfter(finish, CLOSE_GAP_TIME);
}

} // namespace game_lib
