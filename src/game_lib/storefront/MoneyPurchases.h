// Purchases with money: the store takes the payment, the server confirms the receipt and grants, and only then is the
// store's item consumed. One runs at a time, and holds back all touches meanwhile.
#pragma once

#include "game_lib/net/NetMessageManager.h"
#include "game_lib/storefront/InAppProduct.h"
#include "runtime/services/Billing.h"

namespace game_lib {

class MoneyPurchases : public Object {
public:
    // Checks the network, and reloads the settings while the server's catalogue has yet to come. False when offline.
    static void ensureCatalogue(Completion<bool> onDone);

    void startBilling();
    void buyIAPProduct(const std::string& sku, Completion<bool> onComplete, const std::string& interstitial);
    void clearUnverifiedPurchases();
    bool isBusy() const { return inProgress; }

    // The order ids that the server has confirmed, oldest first.
    std::vector<std::string> CompletedTransactions;

private:
    void startService();
    void onServiceAnswered(bool ready);
    void onDetailsLoaded(const StoreCatalogue& details);
    void startPurchase(const std::string& sku);
    bool startGooglePurchase(const Ref<InAppProduct>& product, bool mayStartService);
    void onPurchaseSucceeded(const StorePurchases& purchases);
    void onReceiptAnswered(const StorePurchase& purchase, const MessageRef& reply);
    void onPurchaseFailed(const StoreError& error);
    void onInventoryLoaded(const StorePurchases& purchases);
    void onInventoryFailed(const StoreError& error);
    bool isRunningPurchase(const StorePurchase& purchase) const;

    void initZereduSign();
    void showPurchaseStatus();
    void removeZereduSign();
    void onTimeOut();

    bool inProgress = false;
    bool TransactionSuccess = false;
    bool ShouldClearUnverifiedPurchases = false;
    std::string runningStoreId;
    std::string SaleInterstitial;
    Completion<bool> CurrPurchase;
    // Waits for the billing service to start.
    Ref<InAppProduct> PendingPurchase;
    std::int64_t TimeZereduSignShown = 0;
};

} // namespace game_lib
