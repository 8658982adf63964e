/*
 * Carries a purchase from the store's report to its finish, so that its coins are given once.
 * onPurchasesUpdated() and onOwnedPurchases() pass purchases to accept(), which records and queues
 * them; grantWaitingPurchases() holds the queue until the title screen has been reached, then
 * grant() has the root pay the coins. onGrantSaved() writes the transaction down and only then
 * finishes it with the store. The set of purchases under way stops repeats within a run, and the
 * stored list of granted ones stops them across runs.
 */
#include "shell/IAB8.h"

#include "game_lib/settings/LocalStorage.h"
#include "game_lib/storefront/CoinAward.h"
#include "runtime/core/Timer.h"
#include "runtime/storage/LocalStore.h"
#include "shell/Main_Root.h"

#include <algorithm>

namespace shell {

namespace {

using State = StorePurchase::State;

constexpr const char* RECORD = "iab_inventory";
constexpr const char* NO_ADS = "no_ads";
constexpr double RETRY_MILLISECONDS = 250;

bool holdsProduct(const Value& inventory, const std::string& productId) {
    return std::ranges::any_of(inventory.items(),
                               [&](const Value& entry) { return entry["productId"] == Value(productId); });
}

} // namespace

IAB8::IAB8() {
    if (const auto record = LocalStore::open(RECORD)) {
        if (record->data["inventory"].isList())
            inventory_ = record->data["inventory"];
        if (record->data["granted"].isList())
            granted = record->data["granted"];
    }
    try {
        setup();
    } catch (const std::exception& error) {
        trace(error.what());
    }
}

void IAB8::setup() {
    const Ref<PackBilling> store = Billing::packs;
    if (!store)
        return;
    // The order is the pack index: 0 is bag1 and 4, NO_ADS_PACK, is no_ads. With another
    // implementation the list stays empty, and purchaseProduct2() then refuses every index.
    if (store->implementation() == "Android")
        productIds_ = {"bag1", "bag2", "chest1", "chest2", NO_ADS};
    // The handlers are in place before setup(), which may lead to purchases being reported.
    store->onPurchasesUpdated = method(this, &IAB8::onPurchasesUpdated);
    store->onPurchaseFailed = method(this, &IAB8::onPurchaseFailed);
    store->setup(store->supportsAlternativeService() ? PackBilling::Service::Alternative
                                                     : PackBilling::Service::Primary,
                 method(this, &IAB8::onSetUp));
}

void IAB8::onSetUp() {
    isSetup_ = true;
    Billing::packs->checkAvailability([](bool upgradeRequired) {
        if (upgradeRequired)
            Billing::packs->checkAppUpdate([](bool available) {
                if (available)
                    Billing::packs->startAppUpdate();
            });
    });
    // The store wants its products loaded; the prices that the game shows are the catalogue's.
    Billing::packs->loadProducts(productIds_, {});
}

bool IAB8::ownsNoAds() const {
    return holdsProduct(inventory_, NO_ADS);
}

void IAB8::purchaseProduct2(int index) {
    if (!isSetup_ || index < 0 || size_t(index) >= productIds_.size())
        return;
    const std::string& productId = productIds_[size_t(index)];
    if (Billing::packs->isRequestValid(productId))
        Billing::packs->makePurchase(productId);
    else
        trace("Invalid purchase request");
}

void IAB8::restorePurchases() {
    if (isSetup_)
        Billing::packs->restorePurchases();
}

void IAB8::onPurchasesUpdated(const StorePurchases& purchases) {
    for (const StorePurchase& purchase : purchases) {
        // A restored no_ads counts as bought, while a restored coin pack is finished without
        // coins. Purchases still in progress or deferred are left open until the store reports
        // them again.
        if (purchase.state == State::Purchased || (purchase.state == State::Restored && purchase.productId == NO_ADS))
            accept(purchase);
        else if (purchase.state != State::Purchasing && purchase.state != State::Deferred)
            Billing::packs->finishPurchase(purchase);
    }
}

void IAB8::onPurchaseFailed(PackBilling::Failure failure, const StorePurchases& purchases) {
    if (failure == PackBilling::Failure::AlreadyOwned)
        Billing::packs->getPurchases(method(this, &IAB8::onOwnedPurchases));
    else if (failure == PackBilling::Failure::Other && !purchases.empty())
        Billing::packs->finishPurchase(purchases.front());
}

// Only the packs are taken up here: another product would be finished with nothing granted for it.
void IAB8::onOwnedPurchases(const StorePurchases& purchases) {
    for (const StorePurchase& purchase : purchases)
        if (purchase.state == State::Purchased && std::ranges::count(productIds_, purchase.productId) > 0)
            accept(purchase);
}

void IAB8::accept(const StorePurchase& purchase) {
    // A transaction reported twice while its coins fly is taken once. It stays in the set if the
    // coins could not be saved, so this run does not pay it again.
    if (!underWay.insert(purchase.transactionId).second)
        return;
    recordPurchase(purchase);
    waiting.push_back(purchase);
    grantWaitingPurchases();
}

void IAB8::grantWaitingPurchases() {
    if (!Main_Root::me->GotToTitleScreen) {
        retryTimer = Timer::once(RETRY_MILLISECONDS, method(this, &IAB8::grantWaitingPurchases));
        return;
    }
    // The queue is emptied before the first grant, so a purchase accepted meanwhile goes into a
    // new queue and does not disturb this loop.
    for (const StorePurchase& purchase : std::exchange(waiting, {}))
        grant(purchase);
}

void IAB8::grant(const StorePurchase& purchase) {
    // An unknown product gives the list's size, for example 5 of 5, and so fails the range test
    // below.
    const auto index = std::ranges::find(productIds_, purchase.productId) - productIds_.begin();
    // The player's record holds the transactions whose coins it holds; this client's own list covers another player
    // signed in on the device since.
    const bool grantedBefore = std::ranges::count(granted.items(), Value(purchase.transactionId)) > 0 ||
                               CoinAward::isPaid(purchase.transactionId);
    if (size_t(index) < productIds_.size() && index != NO_ADS_PACK && !grantedBefore)
        return Main_Root::me->store_spell_ok(int(index), closure(this, [this, purchase] { onGrantSaved(purchase); }),
                                             purchase.transactionId);
    // Reached by no_ads, unknown products and transactions already paid: with no coins to wait
    // for, the purchase is finished at once.
    if (purchase.productId == NO_ADS && Main_Root::me->store_showad)
        Main_Root::me->store_levelpack_ok();
    underWay.erase(purchase.transactionId);
    Billing::packs->finishPurchase(purchase);
}

void IAB8::onGrantSaved(const StorePurchase& purchase) {
    // The coins could not be written: the purchase stays open until a later start finds whether they were.
    if (!LocalStorage::isSaved())
        return;
    // Saved before the store is told: if the game stops between the two, the next report finds the
    // transaction here and only finishes it.
    granted.push(purchase.transactionId);
    save();
    underWay.erase(purchase.transactionId);
    Billing::packs->finishPurchase(purchase);
}

void IAB8::recordPurchase(const StorePurchase& purchase) {
    // One entry per product: a second bag1 has a new transaction but adds nothing here.
    if (!holdsProduct(inventory_, purchase.productId))
        inventory_.push(Value::record({{"productId", purchase.productId}, {"transactionId", purchase.transactionId}}));
    save();
}

void IAB8::save() const {
    if (const auto record = LocalStore::open(RECORD)) {
        record->data.set("inventory", inventory_);
        record->data.set("granted", granted);
        record->flush();
    }
}

} // namespace shell
