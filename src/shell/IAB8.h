// The billing client of the coin store's five packs. A purchase is finished only once its grant has been saved.
#pragma once

#include "game_lib/Prelude.h"
#include "runtime/services/Billing.h"

#include <set>

namespace runtime {
class Timer;
}

namespace shell {

class IAB8 : public Object {
public:
    static constexpr int PACK_COUNT = 5;
    static constexpr int NO_ADS_PACK = 4;

    IAB8();

    // These do nothing until the store is set up. The outcome comes later, through the root's grants.
    void purchaseProduct2(int index);
    void restorePurchases();

    bool isSetup() const { return isSetup_; }
    // By pack index; empty where the packs are not sold.
    const std::vector<std::string>& productIds() const { return productIds_; }
    // An entry of "productId" and "transactionId" for each product that was ever bought.
    const Value& inventory() const { return inventory_; }
    bool ownsNoAds() const;

private:
    void setup();
    void onSetUp();
    void onPurchasesUpdated(const StorePurchases& purchases);
    void onPurchaseFailed(PackBilling::Failure failure, const StorePurchases& purchases);
    void onOwnedPurchases(const StorePurchases& purchases);
    void accept(const StorePurchase& purchase);
    void grantWaitingPurchases();
    void grant(const StorePurchase& purchase);
    void onGrantSaved(const StorePurchase& purchase);
    void recordPurchase(const StorePurchase& purchase);
    void save() const;

    bool isSetup_ = false;
    std::vector<std::string> productIds_;
    Value inventory_ = Value::list();
    // The transactions whose coins are saved, in case the store has not yet heard that they are finished.
    Value granted = Value::list();
    // The transactions that wait or whose coins are still flying.
    std::set<std::string> underWay;
    // Reported before the game had loaded.
    StorePurchases waiting;
    Ref<Timer> retryTimer;
};

} // namespace shell
