/*
 * Stands in for two kinds of store billing. A payment goes into `owned`, and finishing or
 * consuming it takes it out again, so that list is what the store would still report. Answers pass
 * through a timer, and the game hears them after its own call has returned. The test plays the
 * customer through `pay` and `fail`, while the overrides are the game's side.
 */
#include "rig/ScriptedStore.h"

#include "runtime/core/Timer.h"

#include <fmt/format.h>

namespace rig {

namespace {

template <class Report>
void later(Object* store, Report report) {
    Timer::once(1, closure(store, std::move(report)));
}

} // namespace

StorePurchase ScriptedPackStore::pay(const std::string& productId, bool silently) {
    // The counter gives two payments for one product different transaction ids, which
    // `finishPurchase` needs to remove just one of them.
    owned.push_back({productId, fmt::format("order-{}", ++transactions)});
    // A silent payment still joins `owned`, so it comes to light at the next set-up or query.
    if (!silently)
        report({owned.back()});
    return owned.back();
}

void ScriptedPackStore::report(const StorePurchases& purchases) {
    later(this, [this, purchases] { onPurchasesUpdated(purchases); });
}

void ScriptedPackStore::fail(Failure failure) {
    later(this, [this, failure] { onPurchaseFailed(failure, {}); });
}

void ScriptedPackStore::setup(Service, Callback<> onSuccess) {
    // A failing set-up gives no answer at all, so the game is left waiting.
    if (setupFails)
        return;
    later(this, [this, onSuccess] {
        // Success is told first and the purchases follow through a second timer. `owned` is read
        // only now, so payments made since the call to `setup` are included.
        onSuccess();
        report(owned);
    });
}

void ScriptedPackStore::finishPurchase(const StorePurchase& purchase) {
    finished.push_back(purchase.productId);
    // The ad removal stays owned after it is finished, which lets `restorePurchases` find it
    // later.
    if (purchase.productId != "no_ads")
        std::erase_if(owned, [&](const StorePurchase& each) { return each.transactionId == purchase.transactionId; });
}

void ScriptedPackStore::getPurchases(Callback<const StorePurchases&> onComplete) {
    later(this, [this, onComplete] { onComplete(StorePurchases(owned)); });
}

void ScriptedPackStore::restorePurchases() {
    StorePurchases restored;
    for (const StorePurchase& purchase : owned)
        if (purchase.productId == "no_ads")
            restored.push_back({purchase.productId, purchase.transactionId, StorePurchase::State::Restored});
    report(restored);
}

void ScriptedReceiptStore::pay(const std::string& productId) {
    owned.push_back({.productId = productId,
                     .transactionId = "order-" + productId,
                     .receipt = "{}",
                     .signature = "secret-signature"});
    later(this, [this, purchase = owned.back()] { onPurchaseSucceeded({purchase}); });
}

void ScriptedReceiptStore::fail(int code) {
    // The product is read when the timer fires, so at least one request must have been made by
    // then.
    later(this, [this, code] { onPurchaseFailed({code, "refused", requested.back()}); });
}

void ScriptedReceiptStore::startService(Callback<bool> onReady) {
    // The flag is set while the argument is evaluated, so `isServiceRunning` is already true
    // inside the callback.
    later(this, [this, onReady] { onReady(running = true); });
}

void ScriptedReceiptStore::loadItemDetails(const std::vector<std::string>& ids) {
    StoreCatalogue details;
    // Micros are millionths of the currency unit: 1.99 * 1000000 = 1990000, which must agree with
    // the price text.
    for (const std::string& id : ids)
        details.push_back({.productId = id, .priceText = "$1.99", .priceMicros = 1990000, .currency = "USD"});
    later(this, [this, details] { onDetailsLoaded(details); });
}

void ScriptedReceiptStore::loadInventory() {
    later(this, [this] { onInventoryLoaded(StorePurchases(owned)); });
}

void ScriptedReceiptStore::consume(const std::string& productId) {
    // Every purchase of the product goes, since this store's transaction ids are made from the
    // product and do not tell repeats apart.
    std::erase_if(owned, [&](const StorePurchase& each) { return each.productId == productId; });
    later(this, [this, productId] { onConsumed(productId); });
}

} // namespace rig
