// The offer of a bundle: one product that grants several items, with its saving or its bonus buff.
#pragma once

#include "game_lib/storefront/InAppPurchase.h"
#include "game_lib/storefront/StoreBottom_v2/BundleUtils.h"
#include "game_lib/ui/new_dialogs/NewDialogBase.h"
#include "vux/messages/Forward.h"

namespace game_lib {

class BundleDialog_v2 : public NewDialogBase {
public:
    // Where the offer was opened, for analytics.
    static constexpr const char* LOCATION_STORE = "store";
    static constexpr const char* LOCATION_NOTIFICATION_STRIP = "note_strip";
    static constexpr const char* LOCATION_MAP = "map";
    static constexpr const char* LOCATION_BUY_COINS = "buy_tokens";

    BundleDialog_v2(const Ref<InAppProduct>& product, std::string triggerLocation, Completion<> onClose = {},
                    Completion<bool> onPurchaseComplete = {});

    static bool canIntroduce();
    // Shows the player's offer, once. When it answers false, no completion is called.
    static bool introduce(Completion<> onClose = {}, Completion<bool> onPurchaseComplete = {}, Completion<> onShow = {},
                          bool queue = false);
    // `onPurchaseComplete` runs after each attempt.
    static void showCurrent(const std::string& sku, const std::string& triggerLocation, Completion<> onClose = {},
                            Completion<bool> onPurchaseComplete = {}, Completion<> onShow = {}, bool queue = false);
    static void closeCurrent();
    static Ref<BundleDialog_v2> dialog() { return Dialog; }
    static bool isShowing() { return bool(Dialog); }
    // Against buying the items singly: a percentage, rounded down to a multiple of 5.
    static int saving(const InAppProduct& bundle);

    void close(Completion<> onHidden = {}) override;
    void cleanup() override;

protected:
    void createDialogElements() override;

private:
    static void open(const std::string& sku, const std::string& triggerLocation, Completion<> onClose,
                     Completion<bool> onPurchaseComplete, Completion<> onShow, bool queue);
    Ref<Clip> createLineItems() const;
    void replaceSlot(NewDialogModList& edits, const std::string& slot, const Ref<Clip>& clip) const;
    Ref<msg::PerkBuff> instantBonus() const;
    std::string savingTag() const;
    void addBonusTarget();
    void updatePrices();
    void onClickBonus();
    void onClickBuy();
    void onPurchaseComplete(bool success);
    void dispense();
    void onDispensed();

    static inline Weak<BundleDialog_v2> Dialog;
    static inline CatalogueWait Refresh;

    Ref<InAppProduct> Product;
    BundleUtils::Items Products;
    std::string TriggerLocation;
    Completion<bool> OnPurchaseComplete;
    Ref<StretchableButton> BuyButton;
    bool Purchasing = false;
};

} // namespace game_lib
