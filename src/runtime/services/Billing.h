// In-app billing, through two fronts: one for packs that the game grants, one for purchases that its server confirms.
//
// A provider delivers every report later, between frames. A desktop has none: both fronts are empty, which means
// unsupported, and nothing is sold.
#pragma once

#include "runtime/core/Core.h"

namespace runtime {

struct StorePurchase {
    enum class State { Purchasing, Deferred, Purchased, Cancelled, Failed, Refunded, Restored, Removed, NotAllowed };

    std::string productId{};
    std::string transactionId{};
    State state = State::Purchased;
    // Secrets, which stay out of the log.
    std::string receipt{};
    std::string signature{};
};

struct StoreProductDetails {
    std::string productId{};
    std::string priceText{};
    std::int64_t priceMicros = 0;
    std::string title{};
    std::string description{};
    std::string currency{};
    bool subscription = false;
};

using StorePurchases = std::vector<StorePurchase>;
using StoreCatalogue = std::vector<StoreProductDetails>;

class PackBilling : public Object {
public:
    enum class Service { Primary, Alternative };
    enum class Failure { AlreadyOwned, UserCancelled, ResponseCancelled, Other };

    Callback<const StorePurchases&> onPurchasesUpdated;
    Callback<Failure, const StorePurchases&> onPurchaseFailed;

    virtual std::string implementation() const = 0;
    virtual bool supportsAlternativeService() const { return false; }
    // A request that fails never calls back. Purchases that the store itself starts are always let through.
    virtual void setup(Service service, Callback<> onSuccess) = 0;
    virtual void checkAvailability(Callback<bool> /*onUpgradeRequired*/) {}
    virtual void checkAppUpdate(Callback<bool> /*onUpdateAvailable*/) {}
    virtual void startAppUpdate() {}
    virtual void loadProducts(const std::vector<std::string>& ids, Callback<const StoreCatalogue&> onLoaded) = 0;
    virtual bool isRequestValid(const std::string& productId) const = 0;
    virtual void makePurchase(const std::string& productId) = 0;
    // Until then the purchase is reported again at every start.
    virtual void finishPurchase(const StorePurchase& purchase) = 0;
    virtual void getPurchases(Callback<const StorePurchases&> onComplete) = 0;
    virtual void restorePurchases() = 0;
};

struct StoreError {
    static constexpr int ALREADY_OWNED = 7;
    static constexpr int BAD_RESPONSE = -1002;
    static constexpr int CANCELLED = -1005;

    int code = 0;
    std::string text{};
    std::string productId{};
};

class ReceiptBilling : public Object {
public:
    Callback<const StoreCatalogue&> onDetailsLoaded;
    Callback<const StorePurchases&> onPurchaseSucceeded;
    Callback<const StorePurchases&> onInventoryLoaded;
    Callback<const std::string&> onConsumed;
    Callback<const StoreError&> onDetailsFailed;
    Callback<const StoreError&> onPurchaseFailed;
    Callback<const StoreError&> onInventoryFailed;
    Callback<const StoreError&> onConsumeFailed;

    // Answers false when the service is not supported.
    virtual void startService(Callback<bool> onReady) = 0;
    virtual bool isServiceRunning() const = 0;
    virtual void loadItemDetails(const std::vector<std::string>& ids) = 0;
    virtual void purchase(const std::string& productId) = 0;
    // What is owned and not yet consumed.
    virtual void loadInventory() = 0;
    virtual void consume(const std::string& productId) = 0;
};

struct Billing {
    static inline Ref<PackBilling> packs;
    static inline Ref<ReceiptBilling> receipts;
};

} // namespace runtime
