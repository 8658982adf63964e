// A tile of the store bar. It follows the inventory and tells taps from swipes; subclasses draw it.
// Its origin lies on its right edge, near the bottom.
#pragma once

#include "game_lib/Prelude.h"
#include "quelmar/QuelElementContainer.h"
#include "vux/messages/Forward.h"

namespace zqf {
class GenericEaser;
}

namespace game_lib {

class PlayerItemsEvent;
class StoreInLevelBase;
class StoreInLevelItemDialogBase;

class StoreInLevelItemBase : public QuelElementContainer {
public:
    static constexpr double QUANTITY_ANIM_CHANGE_TIME = 0.2;
    static constexpr double MAX_SHADOW_ALPHA = 0.7;

    // Adds free units, and tells nobody.
    static void addQuantityByItemID(int itemId, int n);

    StoreInLevelItemBase(const Ref<msg::PremiumItem>& item, StoreInLevelBase* store, bool isTutorial = false);
    virtual void cleanup();

    const Ref<msg::PremiumItem>& item() const { return Item; }
    int itemID() const;
    virtual std::string sku() const;
    int unlocksAt() const;
    virtual bool isLocked() const;
    bool isTutorial() const { return IsTutorial; }
    const Ref<QuelImage>& icon() const { return Icon; }
    double itemWidth() const { return ItemWidth; }
    double itemHeight() const { return ItemHeight; }

    virtual int count() const;
    // What the tile is to show.
    virtual int purchasedCount() const;
    virtual int freeCount() const;
    virtual bool infiniteCount() const;
    // What it shows at the moment.
    int shownCount() const { return CurrentCount; }
    void addQuantity(int n);
    // Takes the picture of a unit that has flown in.
    virtual void addFreeItem(const Ref<QuelElement>& /*image*/, Completion<> /*onComplete*/ = {}) {}
    virtual bool consumePowerup() { return false; }
    bool inUse() const { return InUse; }
    void setInUse(bool inUse);

    virtual void setDisplay(bool animate = true) = 0;
    // True while the tile is NOT paused.
    bool isDisplayPaused() const { return canUpdateDisplay; }
    void pauseDisplayUpdate() { canUpdateDisplay = false; }
    void unpauseDisplayUpdate(bool refresh = true);

    virtual void showDialog(bool tutorial = false) = 0;
    virtual void setAttention(bool /*on*/, bool /*force*/ = false) {}
    virtual void Hide() {}
    virtual void Show() {}
    void setShadow(double shade);
    void bounceItem(double dist = 15, double time = 0.15, Completion<> onComplete = {});

    // Is told when the powerup goes in and out of use.
    Weak<StoreInLevelItemDialogBase> dialog;

protected:
    virtual void init();
    // Makes the texture the tile's main image, which sets its size.
    void setIcon(const Ref<QuelTexture>& texture);
    virtual bool follows(int itemId) const { return itemId == itemID(); }
    virtual void onIconPressed();
    virtual void onItemUsed();
    // Counts towards the target, a unit at a time.
    void countTo(int target);
    // Shows that the count has just moved by one unit; the next step is to call `updateQuantity`.
    virtual void showQuantityStep(int /*step*/) { updateQuantity(); }
    void updateQuantity();

    Ref<msg::PremiumItem> Item;
    Weak<StoreInLevelBase> Store;
    // Each lies in the one before. They are bounced, slid, pulsed and drawn into.
    const Ref<QuelElementContainer> StoreItemContainer = make<QuelElementContainer>();
    const Ref<QuelElementContainer> IconContainerBase = make<QuelElementContainer>();
    const Ref<QuelElementContainer> IconContainer = make<QuelElementContainer>();
    const Ref<QuelElementContainer> BGContainer = make<QuelElementContainer>();
    Ref<QuelImage> Icon;
    double ItemWidth = 0;
    double ItemHeight = 0;
    bool Enabled = true;
    int CurrentCount = 0;
    int QuantityChange = 0;

private:
    void constructed() final;
    Point getMousePos() const;
    void onMouseDown() { MouseDownPos = getMousePos(); }
    void onMouseUp();
    void onCountUpdate(const PlayerItemsEvent& event);

    double TriggerDistance = 15;
    std::optional<Point> MouseDownPos;
    bool InUse = false;
    bool ChangingQuantity = false;
    Ref<GenericEaser> BounceAnim;
    bool canUpdateDisplay = true;
    bool IsTutorial;
};

} // namespace game_lib
