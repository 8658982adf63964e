// A store powerup: armed while its item's dialog is open, used by one tap on the board, and then handed back.
//
// The store pays for the use before it passes the tap on.
#pragma once

#include "game_lib/premiumPowerups/PrevisAnimationBase.h"
#include "quelmar/QuelTarget.h"

namespace game_lib {

class GameBoard;
class StoreInLevelBase;

class PremiumPowerupBase : public Object {
public:
    // For the current board. None for an item that is no such powerup.
    static Ref<PremiumPowerupBase> create(int itemId);

    int itemID() const { return PowerupID; }
    bool started() const { return Started; }
    virtual bool available() const { return hasTargets(); }

    void start(Completion<> onComplete = {});
    // Cancels a powerup that has not been used.
    virtual void stop(Completion<> onStopped = {}) { hide(std::move(onStopped)); }
    // No card stands for a tap on the click mask.
    virtual bool canPlayCard(GameCard* /*card*/ = nullptr) const { return true; }
    void onCardHit(GameCard* card = nullptr);

protected:
    enum class Dropdown { Locked, Unavailable, Burn, Tutorial };

    explicit PremiumPowerupBase(int itemId);

    // Chooses the targets.
    virtual void init() {}
    // Shows the preview and the help text.
    virtual void arm() = 0;
    // The first of the item has been obtained while the powerup is armed.
    virtual void onItemObtained() { showDropdownDialog(); }
    virtual Dropdown chooseDropdown() const;
    // Ends in `end`.
    virtual void usePowerup(GameCard* card) = 0;
    virtual void hide(Completion<> onHideComplete = {});
    virtual void onPrevisHide(Completion<> onHidden);
    virtual void cleanup();

    void end() { hide(); }
    // The other cards that take taps are locked during the preview.
    void scanTableau(bool (*isTarget)(const GameCard&));
    void showPreview(const Ref<PrevisAnimationBase>& preview);
    void afterPreview(Completion<> next);
    // Ends the tapped card's effect at once, and lets the others wind down.
    void releaseTarget(GameCard* card);
    // True when a bonus card's sweep is running; `retry` then runs after it.
    bool waitsForSweep(const Callback<>& retry) const;
    void showDropdownDialog();
    // A free item without a target can be thrown away, to clear the free slot.
    Dropdown chooseDropdownWithBurn() const;
    bool canUseOrBurn() const { return hasFreeItem() || hasTargets(); }
    void setClickMask();
    void removeClickMask();

    bool hasTargets() const { return !cards->Objects.empty(); }
    bool isOwned() const;
    bool isLocked() const;
    Ref<StoreInLevelBase> store() const;

    const Weak<GameBoard> board;
    const Ref<PreviewCards> cards = make<PreviewCards>();

private:
    void constructed() override { init(); }
    bool hasFreeItem() const;
    void onItemQuantityChange(Event& event);
    void stopWaitingForItem();
    void onClickMaskClicked();

    const int PowerupID;
    Completion<> OnCompleteFunction;
    Ref<QuelTarget> ClickMask;
    Ref<PrevisAnimationBase> PrevisAnim;
    bool Started = false;
    int RemainingUses = 1;
};

} // namespace game_lib
