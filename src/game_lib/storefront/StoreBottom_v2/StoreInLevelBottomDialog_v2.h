// The panel that slides up for a powerup picked in the store bar: its name, its description and how many are left.
#pragma once

#include "game_lib/storefront/StoreInLevelItemDialogBase.h"

namespace quelmar {
class QuelTextRendered;
}

namespace game_lib {

class InAppProduct;

class StoreInLevelBottomDialog_v2 : public StoreInLevelItemDialogBase {
public:
    static constexpr double SHOW_TIME = 0.4;

    // In a tutorial only using the powerup closes it. That of a free card has no badges.
    explicit StoreInLevelBottomDialog_v2(const Ref<msg::PremiumItem>& item, bool tutorial = false,
                                         Completion<> onClose = {}, bool freePowerup = false);

    void show(Completion<> onShow = {}) override;
    void cleanup() override;
    void setCount(bool animate = true) override;
    bool isLocked() const override;

protected:
    void constructed() override;
    void onPrevisHide() override;
    virtual void onPurchasePressed();

    Ref<QuelElementContainer> BuyIconContainer;

private:
    void createTitle();
    void createDescription(bool wide);
    void createIcon();
    void createBuyBadge(Point iconSize);
    void updatePrice(const Ref<InAppProduct>& product);
    void createLock(Point iconSize);
    void createQuantityBadge(Point iconSize);
    void createCloseButton(bool wide, double aspect);
    void setUnusableIconState();
    void onEntered();

    void changeQuantity(int delta);
    void updateQuantity();
    void showCount();
    void hideCount();
    void showAddQuantitySign();
    void buyItem();
    void onPurchaseComplete(bool success);

    bool freePowerup;
    double panelHeight = 0;
    double StopY = 0;
    double TextDescriptionWidth = 0;
    Ref<QuelImage> BackgroundRecess;
    Ref<QuelTextRendered> DescriptionText;
    Ref<QuelTextRendered> PriceText;
    Ref<QuelImage> PriceCoin;
    Ref<QuelElementContainer> IconContainer;
    Ref<QuelImage> Icon;
    Ref<ButtonBase> CloseButton;
    // The outer one fades in and out, and the inner one pulses.
    Ref<QuelElementContainer> QuantityShowContainer;
    Ref<QuelElementContainer> QuantityContainer;
    Ref<QuelTextRendered> QuantityText;
    int CurrentCount = 0;
    // What the badge has yet to count up or down.
    int QuantityChange = 0;
    bool ChangingQuantity = false;
    Ref<GenericEaser> EnterAnim;
    Ref<GenericEaser> ShowQuantityAnim;
    Ref<GenericEaser> AddQuantitySignAnim;
    Completion<> OnShow;
};

// Great shots are earned in play: the panel counts the free ones, and sells none.
class StoreInLevelBottomDialogGreatShot_v2 : public StoreInLevelBottomDialog_v2 {
public:
    using StoreInLevelBottomDialog_v2::StoreInLevelBottomDialog_v2;

    int purchased() const override { return StoreInLevelBottomDialog_v2::free(); }
    int free() const override { return StoreInLevelBottomDialog_v2::purchased(); }

protected:
    void constructed() override;
    void onPurchasePressed() override {}
};

} // namespace game_lib
