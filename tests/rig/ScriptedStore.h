// The two billing fronts, driven by a test. They grant nothing, and report in a later frame.
//
// Put them into runtime::Billing before the game is made.
#pragma once

#include "runtime/core/Core.h"
#include "runtime/services/Billing.h"

namespace rig {

using namespace runtime;

class ScriptedPackStore : public PackBilling {
public:
    // Paid and not finished, and the ad-removal pack for good. They are reported after the set-up.
    StorePurchases owned;
    std::vector<std::string> requested;
    std::vector<std::string> finished;
    bool setupFails = false;

    // The player pays; unless `silently`, the game hears of it.
    StorePurchase pay(const std::string& productId, bool silently = false);
    void report(const StorePurchases& purchases);
    void fail(Failure failure);

    std::string implementation() const override { return "Android"; }
    void setup(Service, Callback<> onSuccess) override;
    void loadProducts(const std::vector<std::string>&, Callback<const StoreCatalogue&>) override {}
    bool isRequestValid(const std::string&) const override { return true; }
    void makePurchase(const std::string& productId) override { requested.push_back(productId); }
    void finishPurchase(const StorePurchase& purchase) override;
    void getPurchases(Callback<const StorePurchases&> onComplete) override;
    void restorePurchases() override;

private:
    int transactions = 0;
};

// It stays silent after a request until the test calls `pay` or `fail`.
class ScriptedReceiptStore : public ReceiptBilling {
public:
    StorePurchases owned;
    std::vector<std::string> requested;

    void pay(const std::string& productId);
    void fail(int code);

    void startService(Callback<bool> onReady) override;
    bool isServiceRunning() const override { return running; }
    // Everything costs $1.99.
    void loadItemDetails(const std::vector<std::string>& ids) override;
    void purchase(const std::string& productId) override { requested.push_back(productId); }
    void loadInventory() override;
    void consume(const std::string& productId) override;

private:
    bool running = false;
};

} // namespace rig
