// The product catalogue, and the one entry through which anything in it is bought.
#pragma once

#include "game_lib/storefront/InAppProduct.h"
#include "vux/messages/Forward.h"

#include <map>

namespace game_lib {

class MoneyPurchases;

class InAppPurchase {
public:
    using Product = Ref<InAppProduct>;

    // Sent on GameRoot::Singleton when the money store has told its prices.
    static constexpr const char* ProductsLoaded = "ProductsLoaded";

    // Stands for a store id that the catalogue lacks; made on first need.
    static inline Product InvalidProduct;
    static inline std::string LastPurchasedSku;
    // Billing has been started.
    static inline bool Initted = false;
    // Lookups that wait for the store's prices, each with its SKU.
    static inline std::vector<std::pair<Callback<const Product&>, std::string>> GetProductCallbacks;

    InAppPurchase() = delete;

    // Replaces the catalogue by the server's. Products that stay are refreshed in place.
    static void init(const Ref<msg::StoreProducts>& products);
    static Product getProductBySKU(const std::string& sku);
    static Product getProductByVendorID(const std::string& storeId);
    // Every product, however it is paid.
    static std::vector<Product> getTokenProducts();
    // The catalogue changes only through `init`, so these two answer at once.
    static void getProductBySkuWithCallback(const std::string& sku, const Callback<const Product&>& onComplete = {});
    static void cancelGetProductBySkuWithCallback(const Callback<const Product&>& onComplete);
    // Once the store has told its prices: answers every lookup still waiting, with its product or none.
    static void callAndClearGetProductCallbacks();
    static void updateStoreProducts(bool /*background*/ = false, const Callback<>& onDone = {}) { onDone(); }

    // Answers once: within the call when the player has the coins, and otherwise when the coin store closes or the
    // money purchase ends. `interstitial` names the placement that led to the purchase.
    static void buyProduct(const std::string& sku, Completion<bool> onComplete = {},
                           const std::string& interstitial = {});

    // Whether a money purchase can start.
    static bool isAvailable();
    // Sends again the receipts that the server has not confirmed.
    static void clearUnverifiedPurchases();
    static std::optional<std::string> getLastCompletedTransactionID();

private:
    using Table = std::map<std::string, Product>;

    static Table& ProductDetails();
    static MoneyPurchases& money();
    static void dispatchPurchase(const std::string& sku, Completion<bool> onComplete, const std::string& interstitial);
    static void offerRetry(const std::string& sku, Completion<bool> onComplete, const std::string& interstitial);
    static void buyTokenProduct(const Product& product, Completion<bool> onComplete);

    static inline Table VendorIDLookup;
};

// Lets one request at a time wait for the catalogue's refresh; another that comes meanwhile is dropped.
class CatalogueWait {
public:
    void then(Completion<> next) {
        if (std::exchange(waiting, true))
            return;
        InAppPurchase::updateStoreProducts(false, closure([this, next] {
                                               waiting = false;
                                               next();
                                           }));
    }

private:
    bool waiting = false;
};

} // namespace game_lib
