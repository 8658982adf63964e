// The rules of the store from which powerups are used during a level: its tiles, the armed powerup and the help sign.
// How the store looks and moves is left to its subclass.
#pragma once

#include "game_lib/Prelude.h"
#include "quelmar/QuelElementContainer.h"

#include <map>

namespace game_lib {

class FreePowerupContainer;
class GameCard;
class PremiumPowerupBase;
class StoreInLevelItemBase;

class StoreInLevelBase : public QuelElementContainer {
public:
    // Item ids from the pole position on. None means by unlock level.
    using Order = std::optional<std::vector<int>>;
    using ItemText = std::optional<std::string>;

    // The groups of objectives, each of which has an order of its own.
    static constexpr const char* STORE_ORDER_MISSION_COMBO = "combo";
    static constexpr const char* STORE_ORDER_MISSION_ALTERNATE = "alternate";
    static constexpr const char* STORE_ORDER_MISSION_COLOR = "color";
    static constexpr const char* STORE_ORDER_MISSION_FACE = "face";
    static constexpr const char* STORE_ORDER_MISSION_SUIT = "suit";
    static constexpr const char* STORE_ORDER_MISSION_DIRECTION = "direction";
    static constexpr const char* STORE_ORDER_MISSION_NO_MISTAKES = "no_mistakes";
    static constexpr const char* STORE_ORDER_MISSION_SCORE = "score";
    static constexpr const char* STORE_ORDER_MISSION_CLEAR_TABS = "clear_tabs";

    static bool storeUnlocked();
    static Order getDynamicOrdering();
    static ItemText getStoreItemTutorialText(int itemId);
    static ItemText getStoreItemUnavailableText(int itemId);
    static ItemText getStoreItemBurnFreePowerupText(int itemId);
    static std::string getStoreItemLockedText(int itemId);

    StoreInLevelBase();
    virtual void cleanup();

    // The store as a whole
    virtual void show(Completion<> onShow = {}) = 0;
    virtual void hide(Completion<> onHide = {}) = 0;
    virtual void closeStore(Completion<> onDone = {}) = 0;
    virtual void updateStoreOrder() = 0;
    virtual bool isLocked() const = 0;
    bool showing() const { return Showing; }
    // False while a powerup is in use.
    bool available() const { return Available; }
    virtual void enableStore() { Available = true; }
    virtual void disableStore() { Available = false; }
    virtual void setInteractive(bool on) { interactive = on; }
    virtual void enableScroll(bool on) = 0;
    // These switch the input of the store and of the draw pile.
    void enableGame() { setGameInput(true); }
    void disableGame() { setGameInput(false); }

    // Tiles. An item without one is ignored.
    std::vector<Ref<StoreInLevelItemBase>> tiles() const;
    Ref<StoreInLevelItemBase> getStoreItem(int itemId) const;
    Ref<StoreInLevelItemBase> getStoreItemInPolePosition() const;
    // The centre of the first tile's place, in global space.
    virtual Point getPolePosition() const = 0;
    bool isTutorialLevel() const;
    bool hasGreatShotsAvailable() const;
    void setStoreItemInUse(bool inUse, int itemId);
    void pauseStoreItemDisplayUpdate(int itemId);
    void unpauseStoreItemDisplayUpdate(int itemId, bool refresh = true);
    // True while the tile is NOT paused.
    bool isStoreItemDisplayUpdatePaused(int itemId) const;
    // Brings the item's tile to the pole position.
    virtual void showPowerup(int itemId, Completion<> onDone = {}) = 0;
    virtual void removeItemFromStore(int itemId, Completion<> onDone = {}) = 0;
    virtual void showAttention() = 0;
    virtual void hideAttention() = 0;

    // Dialogs
    virtual void showFullscreenItemDialog(int itemId, bool tutorial = false, bool freePowerup = false,
                                          Completion<> onClose = {}) = 0;
    virtual void showStoreItemDialog(int itemId, bool tutorial = false, bool freePowerup = false,
                                     Completion<> onClose = {}) = 0;
    virtual void showBundleItemDialog(const std::string& sku, Completion<> onClose = {}) = 0;
    // The owned buffs have no dialog.
    void showPerkBuffDialog(Completion<> /*onClose*/ = {}) {}
    virtual bool isStoreItemDialogShowing() const;

    // The free slot, and cards that fly into the store. False means that nothing flies.
    virtual Ref<FreePowerupContainer> getFreePowerupSlot() const = 0;
    virtual bool hasFreePowerup() const = 0;
    virtual void showFreePowerup(Completion<> onShow = {}) = 0;
    virtual void hideFreePowerupSlot(Completion<> onHide = {}) = 0;
    virtual bool movePowerupCardToFreeSlot(int itemId, double startX, double startY, bool tutorial = false) = 0;
    virtual bool movePowerupArrayToStore(int itemId, const std::vector<Ref<QuelElement>>& icons, double startDelay = 0,
                                         double pauseDelay = 0, bool hideStoreOnComplete = false) = 0;
    virtual bool movePowerupCardToStore(int itemId, double startX, double startY, double delay = 0,
                                        const Ref<QuelElement>& icon = {}, bool hideStoreOnComplete = false) = 0;

    // The armed powerup
    void startPowerup(int itemId);
    // Disarms a powerup that has not been used.
    void hidePowerup(Completion<> onDone = {});
    const Ref<PremiumPowerupBase>& currPowerup() const { return CurrPowerup; }
    bool isPowerupActive() const { return static_cast<bool>(CurrPowerup); }
    void resetCurrentPowerup();
    // Offers a tap on a card, or on the board, to the powerup. True when the tap is not to become a play.
    bool setPowerupHit(GameCard* card = nullptr);
    virtual bool consumePowerup();
    void onItemUsed(int itemId);

    // The sign that explains the armed powerup
    void queueDropdownDialog(const std::string& text);
    void queueDropdownTutorialDialog(int itemId);
    void queueDropdownLockedDialog(int itemId);
    void queueDropdownUnavailableDialog(int itemId);
    void queueDropdownBurnDialog(int itemId);
    void dequeueDropdownDialog();
    virtual void hideDropdownDialog(Completion<> onHidden = {});
    bool isDropdownDialogShowing() const { return DropdownDialogShowing; }

protected:
    virtual void showDropdownDialog(const std::string& text) = 0;
    void replaceDropdownDialog(const std::string& text);

    // Holds the tiles, in display order.
    const Ref<QuelElementContainer> StoreItemContainer = make<QuelElementContainer>();
    const Ref<QuelElementContainer> StoreContainer = make<QuelElementContainer>();
    bool Available = true;
    Ref<PremiumPowerupBase> CurrPowerup;
    double ContainerWidth = 0;
    bool DropdownDialogShowing = false;
    int DropdownDialogQueueID = -1;
    bool Showing = false;
    Order CurrentStoreOrder;

private:
    void initPurchaseFunctions();
    void arm(int itemId);
    void startXRay();
    void setGameInput(bool on);

    std::map<int, Callback<>> PurchaseFunctions;
};

} // namespace game_lib
