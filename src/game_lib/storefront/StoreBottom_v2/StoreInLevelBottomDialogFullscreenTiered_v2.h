// Three offers of one powerup side by side, for a player whom the server has put in a store segment.
#pragma once

#include "game_lib/storefront/InAppPurchase.h"
#include "game_lib/ui/new_dialogs/NewDialogBase.h"
#include "vux/messages/Forward.h"

namespace game_lib {

class StoreInLevelBottomDialogFullscreenTiered_v2 : public NewDialogBase {
public:
    explicit StoreInLevelBottomDialogFullscreenTiered_v2(const Ref<msg::PremiumItem>& item, Completion<> onClose = {});

    static void showCurrent(const Ref<msg::PremiumItem>& item, Completion<> onClose = {}, Completion<> onShow = {});
    static void closeCurrent();
    static Ref<StoreInLevelBottomDialogFullscreenTiered_v2> dialog() { return Dialog; }
    static bool isShowing() { return bool(Dialog); }

    void close(Completion<> onHidden = {}) override;

protected:
    void createDialogElements() override;

private:
    static constexpr size_t OFFER_COUNT = 3;

    // Also installs the offer's button. None, and no button, for an offer without a picture or a product.
    Ref<Clip> prepareCardArrayMC(size_t offer);
    void addSpecialOfferSign(StretchableButton& button);
    void onBuyItemClicked(size_t offer);
    void onPurchaseComplete(size_t offer, bool success);
    void sendCards(const std::string& sku, Point start);
    void onBundleOfferClicked();

    static inline Weak<StoreInLevelBottomDialogFullscreenTiered_v2> Dialog;
    static inline CatalogueWait Refresh;

    Ref<msg::PremiumItem> Item;
    // What each offer adds to the item's SKU.
    std::vector<std::string> SkuAddons;
    std::array<Ref<StretchableButton>, OFFER_COUNT> BuyButtons;
};

} // namespace game_lib
