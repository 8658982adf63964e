// The store bar at the bottom of a level: a ring of tiles that the player swipes, with the free slot at its left end.
#pragma once

#include "game_lib/storefront/StoreInLevelBase.h"
#include "vux/messages/Forward.h"

namespace zqf {
class GenericEaser;
}
namespace quelmar {
class QuelTextRendered;
}

namespace game_lib {

class PowerupCard;

// The child order of StoreItemContainer is the order of the ring, and its first child is the
// leftmost tile. A tile's x is its right edge, and its place in the bar is that x plus the scroll
// offset. Turning the ring changes both the child order and the x of the tiles that wrap, so keep
// the two in step.
class StoreInLevelBottom_v2 : public StoreInLevelBase {
public:
    using TileRef = Ref<StoreInLevelItemBase>;

    // For one full turn.
    static constexpr double MAX_SCROLL_TIME = 0.6;
    // The gap between neighbours. A step is one icon plus this gap, and the total width has no gap
    // after the last tile.
    static constexpr double ITEM_PADDING = 10;
    // The bar's position in the front of the card frame.
    static constexpr double STORE_X = 420;
    static constexpr double STORE_AVAILABLE_Y = 50;
    // A disabled bar stands 40 further along y than an available one.
    static constexpr double STORE_IN_USE_Y = 90;
    // The x of TouchContainer while the free slot is shown. It is 0 otherwise.
    static constexpr double STORE_X_FREE_SLOT_SHOWING = 100;
    // Measured from the same parent as STORE_X, so the slot starts 35 to the right of the bar's
    // own origin and the tiles have to move aside for it.
    static constexpr double FREE_SLOT_X = 455;
    static constexpr double FREE_SLOT_Y = 52;

    void cleanup() override;
    // onDone runs when the tiles are gone.
    void closeStore(Completion<> onDone = {}) override;
    bool isLocked() const override;
    void enableStore() override;
    void disableStore() override;
    void setInteractive(bool on) override;
    bool consumePowerup() override;
    void showAttention() override;
    void hideAttention() override;
    Ref<FreePowerupContainer> getFreePowerupSlot() const override { return FreePowerupSlot; }
    bool hasFreePowerup() const override;
    void showFreePowerup(Completion<> onShow = {}) override;
    void showFreePowerupSlot(Completion<> onShow = {});
    void hideFreePowerupSlot(Completion<> onHide = {}) override;

    // StoreInLevelBottomRing.cpp
    void show(Completion<> onShow = {}) override;
    // Calls back at once if the bar is already hidden or still rolling. The free slot is hidden in
    // either case.
    void hide(Completion<> onHide = {}) override;
    // Does nothing while the order is the one last applied.
    void updateStoreOrder() override;
    // A bar that fits its window cannot be swiped.
    void enableScroll(bool on) override;
    // An item without a tile only triggers the callback.
    void showPowerup(int itemId, Completion<> onDone = {}) override;
    // Without `useDirection` it takes the shorter way. Clockwise moves the tiles to the right.
    void scrollToPowerup(const TileRef& tile, Completion<> onDone = {}, bool clockwise = true,
                         bool useDirection = false);
    // Turns left to the tile with the highest unlock level, up to `maxUnlock` unless that is
    // negative.
    void scrollToRecentPowerup(int maxUnlock = -1, Completion<> onDone = {});
    // The callback runs after the gap has closed, or at once if the item has no tile or is already
    // leaving.
    void removeItemFromStore(int itemId, Completion<> onDone = {}) override;
    // The middle of the first tile's place, in global coordinates.
    Point getPolePosition() const override;
    // Valid only after the tiles have been laid out, since the step is 0 until then.
    double iconWidth() const { return ItemWidthStep - ITEM_PADDING; }

    // StoreInLevelBottomDialogs.cpp
    void showFullscreenItemDialog(int itemId, bool tutorial = false, bool freePowerup = false,
                                  Completion<> onClose = {}) override;
    void showStoreItemDialog(int itemId, bool tutorial = false, bool freePowerup = false,
                             Completion<> onClose = {}) override;
    void showBundleItemDialog(const std::string& sku, Completion<> onClose = {}) override;
    bool isStoreItemDialogShowing() const override;
    void hideDropdownDialog(Completion<> onHidden = {}) override;

    // StoreInLevelBottomFlights.cpp
    bool movePowerupCardToFreeSlot(int itemId, double startX, double startY, bool tutorial = false) override;
    bool movePowerupArrayToStore(int itemId, const std::vector<Ref<QuelElement>>& icons, double startDelay = 0,
                                 double pauseDelay = 0, bool hideStoreOnComplete = false) override;
    bool movePowerupCardToStore(int itemId, double startX, double startY, double delay = 0,
                                const Ref<QuelElement>& icon = {}, bool hideStoreOnComplete = false) override;

private:
    void constructed() override;
    void placeFreeSlot();
    void initStoreItems();
    TileRef makeTile(const Ref<msg::PremiumItem>& item);
    void addTutorialCard();
    void slideTiles(double x, Completion<> onDone);

    void initScrolling();
    void orderStore(const Order& order);
    void layOutTiles();
    // The tile joins at the end of the ring, one step after the last tile.
    void appendTile(const TileRef& tile);
    void closeGap(const TileRef& tile, const Completion<>& onDone);
    void setContainerWidth(double width);
    void roll(double distance, Completion<> onDone);
    void onScroll();
    // Changes at most one tile's position in the ring, so it is repeated until it returns true.
    bool settleFirstTile();
    // A scale of 1 restores the full width and y 0, and shades the tile by how far it is past the
    // window.
    void squeeze(StoreInLevelItemBase& tile, double scale);
    double placeOf(const StoreInLevelItemBase& tile) const;
    void onScrollComplete();

    void presentFreeCard();
    void openAtTile(int itemId, Completion<Completion<>> open, Completion<> onClose);
    void buildSign();
    double raisedSignY() const;
    void showDropdownDialog(const std::string& text) override;

    void buildRays();
    void flyToFreeSlot(const Ref<PowerupCard>& card);
    void landInFreeSlot(const Ref<PowerupCard>& card);
    void loseCard(const Ref<PowerupCard>& card);
    void whenShowing(Completion<> next);
    void introduceTile(const TileRef& tile, Completion<> next);
    void flyToTile(const Ref<QuelElement>& image, const TileRef& tile, bool hideStoreOnComplete);
    void completeFlight(bool hideStore);

    // Each lies in the one before: the first makes room for the free slot, the second is swiped.
    const Ref<QuelElementContainer> TouchContainer = make<QuelElementContainer>();
    // Its x is the scroll offset, which goes back to 0 whenever a turn to a tile ends.
    const Ref<QuelElementContainer> ScrollContainer = make<QuelElementContainer>();
    // From one tile's right edge to the next. It comes from the size of a small icon, so all tiles
    // share it.
    double ItemWidthStep = 0;
    double ItemHeight = 0;
    // The visible width, measured once during setup. Swiping is allowed only if the tiles are
    // wider than this.
    double WindowWidth = 0;
    // Rolling in or out.
    bool Animating = false;
    // Turning to a tile.
    bool Scrolling = false;
    Ref<GenericEaser> InUseAnim;
    // Empty when no slide of the tiles is running. Showing and hiding the free slot share it, so a
    // new slide first ends the old one.
    Ref<GenericEaser> ShowHideAnim;
    // Tiles that are falling out. They are still in the ring, but scrolling does not reset their
    // scale or y.
    std::vector<TileRef> leavingTiles;
    // Made for a flight, and not yet in the ring.
    TileRef PendingNewPowerup;
    // Kept on the card stage and not inside the bar, so it needs its own cleanup and its own
    // interactive switch.
    Ref<FreePowerupContainer> FreePowerupSlot;
    const Ref<QuelElementContainer> FreePowerupRays = make<QuelElementContainer>();
    const Ref<QuelElementContainer> TutorialSign = make<QuelElementContainer>();
    Ref<QuelTextRendered> TutorialText;
    Ref<QuelImage> TutorialBG;
    Ref<GenericEaser> TutorialAnim;
};

} // namespace game_lib
