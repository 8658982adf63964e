// The coin offer of one powerup. What is bought flies into the store bar, and is then armed.
#pragma once

#include "game_lib/storefront/InAppPurchase.h"
#include "game_lib/storefront/StoreBottom_v2/ItemDialogBase_v2.h"
#include "vux/messages/Forward.h"

namespace game_lib {

class InAppProduct;
class StoreInLevelBase;

class StoreInLevelBottomDialogFullscreen_v2 : public ItemDialogBase_v2 {
public:
    explicit StoreInLevelBottomDialogFullscreen_v2(int itemID, Completion<> onClose = {});

    static void showCurrent(int itemID, Completion<> onClose = {}, Completion<> onShow = {});
    static void closeCurrent();
    static Ref<StoreInLevelBottomDialogFullscreen_v2> dialog() { return Dialog; }
    static bool isShowing() { return bool(Dialog); }

    int quantity() const override;
    std::string buttonText() const override;
    bool useTokens() const override { return true; }
    void close(Completion<> onHidden = {}) override;

protected:
    void onButtonClicked() override;

    // Either may be missing from its catalogue.
    Ref<msg::PremiumItem> Item;
    Ref<InAppProduct> IAP;

private:
    void onPurchaseAnswered(bool success);
    void onPictureLanded();

    static inline Weak<StoreInLevelBottomDialogFullscreen_v2> Dialog;
    static inline CatalogueWait Refresh;

    // The bar of the level in which the button was pressed.
    Weak<StoreInLevelBase> storeBar;
};

} // namespace game_lib
