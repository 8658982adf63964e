/*
 * Runs purchases for real money through the store's billing client, one at a time. `buyIAPProduct`
 * blocks the stage and hands the product to the store; the store's answer comes back through the
 * handlers set in `startBilling`. A paid purchase is sent to the server as a receipt and consumed
 * only when the server has answered with the player's data. A running purchase ends in
 * `removeZereduSign`, which frees the stage and answers the caller with `TransactionSuccess`.
 * Purchases left over from earlier take the same receipt path without touching the running one.
 */
#include "game_lib/storefront/MoneyPurchases.h"

#include "com/zerovararivov/VUXLibInterface.h"
#include "game_lib/analytics/EventUtils.h"
#include "game_lib/audio/SoundEffects.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/player/PremiumItems.h"
#include "game_lib/settings/GameSettings.h"
#include "game_lib/storefront/InAppPurchase.h"
#include "game_lib/storefront/StoreSupport.h"
#include "quelmar/QuelStage.h"
#include "runtime/host/Clock.h"
#include "shell/Main_Root.h"
#include "vux/messages/Common.h"
#include "vux/messages/Diagnostics.h"
#include "vux/messages/Player.h"
#include "vux/messages/Receipts.h"
#include "zqf/TimeMan.h"
#include "zqf/console/Console.h"

#include <algorithm>

namespace game_lib {

namespace {

using Self = MoneyPurchases;

// The stage stays blocked at least this long before the closing delay of `STATUS_SECONDS` begins,
// so even an instant answer holds it for about 2.5 seconds.
constexpr double MIN_HOLD_SECONDS = 1;
constexpr double STATUS_SECONDS = 1.5;
constexpr double UNAVAILABLE_SECONDS = 5;
constexpr const char* APP_VERSION = "1.1.5";

Ref<InAppProduct> knownProduct(const std::string& storeId) {
    // Must come before the comparison, because the placeholder is made on the first lookup that
    // fails.
    const auto product = InAppPurchase::getProductByVendorID(storeId);
    return product == InAppPurchase::InvalidProduct ? nullptr : product;
}

Ref<msg::DeviceInfo> deviceInfo() {
    const Value profile = zerovararivov::VUXLibInterface::getDeviceProfile();
    // A key that the profile lacks becomes an empty text.
    const auto text = [&](const char* key) { return profile[key].isNil() ? "" : profile[key].toString(); };
    const auto info = make<msg::DeviceInfo>();
    info->setVuxudid(text("vuxudid"));
    info->setResolution(text("resolution"));
    info->setModel(text("model"));
    info->setCarrier(text("carrier"));
    info->setCountry(text("country"));
    info->setLanguage(text("language"));
    return info;
}

Ref<msg::GoogleProductPurchased> receiptOf(const StorePurchase& purchase) {
    const auto receipt = make<msg::GoogleProductPurchased>();
    // Receipt and signature are passed on as the store gave them. The price fields below are added
    // only when the product is known and has them.
    receipt->setData(purchase.receipt);
    receipt->setSignature(purchase.signature);
    receipt->setSku(purchase.productId);
    if (const auto product = knownProduct(purchase.productId)) {
        if (!product->price.empty())
            receipt->setPrice(parseFloat(product->price));
        if (!product->currency.empty())
            receipt->setCurrency(product->currency);
        // Until the store reports its price the product shows a placeholder text, which is no price.
        if (product->isPriceAvailable())
            receipt->setLocalizedPrice(product->localizedPrice());
    }
    receipt->setAppVersion(APP_VERSION);
    receipt->setDeviceInfo(deviceInfo());
    receipt->setSegment(PlayerItems::getPowerupStoreOfferTier());
    receipt->setVersion(CLIENT_BUILD);
    return receipt;
}

void sendTokenEvent(const InAppProduct& product, const std::string& transactionId) {
    // A pack without an item list counts its quantity as coins, but only when its SKU contains
    // "tokenpack". Otherwise coins come from the item list: a quantity of 2 with multipliers 500
    // for coins and 3 for lives gives 1000 coins and 6 lives. Both are summed over the list and
    // reported once, other items entry by entry.
    double coins = product.itemIDs.empty() && product.SKU.find("tokenpack") != std::string::npos ? product.quantity : 0;
    double lives = 0;
    for (size_t i = 0; i < product.itemIDs.size(); ++i) {
        const double count = double(product.quantity) * product.multiplierAt(i);
        if (product.itemIDs[i] == PremiumItems::ITEMID_COINS)
            coins += count;
        else if (product.itemIDs[i] == PremiumItems::ITEMID_LIFE)
            lives += count;
        else
            storefront::logItemAdded(product.itemIDs[i], toInt(count), "iap_money");
    }
    if (coins > 0) {
        const auto prize = make<msg::Prize>();
        prize->setReason(msg::Prize::PrizeReason::PURCHASED);
        PlayerItems::tokenEvent(toInt(coins), prize, &product, Value::record({{"transaction_id", transactionId}}));
    }
    if (lives > 0)
        EventUtils::customEvent("Life", lives, "1", "items", "item_added", "iap",
                                Value::record({{"sku", product.SKU}}));
}

Callback<const StoreError&> errorLogger(const char* prefix) {
    return closure(
        [prefix](const StoreError& error) { Console::error(fmt::format("{}{}/{}", prefix, error.code, error.text)); });
}

} // namespace

void MoneyPurchases::ensureCatalogue(Completion<bool> onDone) {
    const Callback<bool> onChecked = closure([onDone](bool online) {
        // When billing has not been started, the game settings are loaded first. The answer is
        // true after that load whatever it brought, so `startPurchase` checks `Initted` and the
        // product again.
        if (online && !InAppPurchase::Initted)
            GameRoot::loadGameSettings(closure([onDone] { onDone(true); }));
        else
            onDone(online);
    });
    GameRoot::Singleton->ensureNetAvailable(onChecked, true, true);
}

void MoneyPurchases::startBilling() {
    const Ref<ReceiptBilling> store = Billing::receipts;
    if (!store)
        return Console::error("No Android IAB!");
    // The handlers are set before the service starts, so an early answer finds them in place.
    store->onDetailsLoaded = method(this, &Self::onDetailsLoaded);
    store->onDetailsFailed = errorLogger("Error loading details: ");
    store->onPurchaseSucceeded = method(this, &Self::onPurchaseSucceeded);
    store->onPurchaseFailed = method(this, &Self::onPurchaseFailed);
    store->onInventoryLoaded = method(this, &Self::onInventoryLoaded);
    store->onInventoryFailed = method(this, &Self::onInventoryFailed);
    store->onConsumed = [](const std::string& id) { Console::info("Did consume item:" + id); };
    store->onConsumeFailed = errorLogger("Consume item failed:");
    startService();
    // Set once the start has been asked for, not when the service answers. Code that needs the
    // service itself has to check `isServiceRunning`.
    InAppPurchase::Initted = true;
    Console::info("In-app purchases initialized");
}

void MoneyPurchases::startService() {
    Console::info("starting billing service...");
    Billing::receipts->startService(method(this, &Self::onServiceAnswered));
}

void MoneyPurchases::onServiceAnswered(bool ready) {
    if (ready) {
        std::vector<std::string> ids;
        // Only products without a coin price and with a store id are sold by the store, so only
        // their details are requested.
        for (const auto& product : InAppPurchase::getTokenProducts())
            if (product->tokenPrice() == 0 && !product->VendorID.empty())
                ids.push_back(product->VendorID);
        Billing::receipts->loadItemDetails(ids);
    } else {
        Console::error("billing service not supported.");
    }
    // Taken out first, so a waiting purchase is tried once. Passing false below keeps a service
    // that is still not running from being started again in a circle; the purchase then ends as
    // failed.
    const auto pending = std::exchange(PendingPurchase, nullptr);
    if (pending && !(ready && startGooglePurchase(pending, false)))
        removeZereduSign();
}

void MoneyPurchases::onDetailsLoaded(const StoreCatalogue& details) {
    for (const StoreProductDetails& item : details) {
        if (const auto product = knownProduct(item.productId)) {
            product->setLocalizedPrice(item.priceText);
            // The store counts in millionths: 4990000 becomes "4.99", the form that `priceInCents`
            // and the receipt parse.
            product->price = Value(double(item.priceMicros) / 1e6).toString();
            product->title = item.title;
            product->description = item.description;
            product->currency = item.currency;
        }
    }
    // The event needs at least one item, but the waiting lookups below are answered even for an
    // empty list, so none of them hangs.
    if (!details.empty())
        GameRoot::Singleton->dispatchEvent(Event(InAppPurchase::ProductsLoaded));
    InAppPurchase::callAndClearGetProductCallbacks();
}

void MoneyPurchases::buyIAPProduct(const std::string& sku, Completion<bool> onComplete,
                                   const std::string& interstitial) {
    Console::info("buyProduct " + sku);
    // A second request is refused at once and leaves the fields of the running purchase alone.
    if (inProgress) {
        Console::warning("Already trying to buy something");
        return onComplete(false);
    }
    inProgress = true;
    CurrPurchase = std::move(onComplete);
    SaleInterstitial = interstitial;
    // Cleared before anything can end the purchase, so the paths that stop early, such as being
    // offline, answer false without setting it.
    TransactionSuccess = false;
    initZereduSign();
    ensureCatalogue(closure(this, [this, sku](bool online) { online ? startPurchase(sku) : removeZereduSign(); }));
}

void MoneyPurchases::startPurchase(const std::string& sku) {
    Console::info("startPurchase " + sku);
    const auto product = InAppPurchase::getProductBySKU(sku);
    // The stage stays blocked for a few seconds while the sound plays, and then the purchase ends
    // as failed.
    if (!product || !InAppPurchase::Initted) {
        SoundEffects::play("cantConnect");
        return TimeMan::callAfter(method(this, &Self::removeZereduSign), UNAVAILABLE_SECONDS);
    }
    // Store answers are matched against this id, so it has to be set before the store is called.
    runningStoreId = product->VendorID;
    // The setting is in milliseconds and the timer takes seconds, so 30000 would become 30. It
    // starts before the store is called, so a store that does not answer cannot block the stage
    // for good.
    TimeMan::callAfter(method(this, &Self::onTimeOut), GameSettings::IAPTimeoutMillis / 1000.0);
    if (!startGooglePurchase(product, true))
        showPurchaseStatus();
}

bool MoneyPurchases::startGooglePurchase(const Ref<InAppProduct>& product, bool mayStartService) {
    // Turns true only after the call to the store or service has returned, so an exception leaves
    // it false and the caller ends the purchase. True means that the request was passed on, not
    // that anything was bought.
    bool handed = false;
    try {
        if (Billing::receipts->isServiceRunning()) {
            Billing::receipts->purchase(product->VendorID);
            handed = true;
        } else if (mayStartService) {
            // `onServiceAnswered` picks this up when the service is ready and makes the real
            // request.
            PendingPurchase = product;
            startService();
            handed = true;
        }
    } catch (const std::exception& error) {
        Console::error(fmt::format("Purchase error: {}", error.what()));
    }
    shell::Main_Root::Singleton->googlePurchaseInProgress = handed;
    return handed;
}

bool MoneyPurchases::isRunningPurchase(const StorePurchase& purchase) const {
    return inProgress && purchase.productId == runningStoreId;
}

void MoneyPurchases::onPurchaseSucceeded(const StorePurchases& purchases) {
    Console::info("onPurchaseSuccess");
    shell::Main_Root::Singleton->googlePurchaseInProgress = false;
    for (const StorePurchase& purchase : purchases) {
        Console::info("Purchase successful " + purchase.productId);
        // The player has paid, so the time limit no longer applies while the server checks the
        // receipt. Left-over purchases do not stop the timer of the running one.
        if (isRunningPurchase(purchase))
            TimeMan::cancelCall(method(this, &Self::onTimeOut));
        GameRoot::ensureSignedInAndSendMessage(
            receiptOf(purchase), closure(this, [this, purchase](const ErrorEvent* error, const MessageRef& reply) {
                onReceiptAnswered(purchase, error ? nullptr : reply);
            }));
    }
}

void MoneyPurchases::onReceiptAnswered(const StorePurchase& purchase, const MessageRef& reply) {
    const auto answer = reply.as<msg::GetPlayerInfoReply>();
    // An error or a reply of another type leaves this empty. The purchase is then not consumed,
    // stays in the store's inventory and can be sent again by `clearUnverifiedPurchases`.
    if (answer) {
        const auto product = knownProduct(purchase.productId);
        if (product)
            InAppPurchase::LastPurchasedSku = product->SKU;
        PlayerItems::updateFromPlayerInfo(answer->playerInfo());
        if (answer->hasSegmentData())
            PlayerItems::setSegmentData(answer->segmentData());
        // Follows the update of the player's data. Consuming it earlier would take the purchase
        // out of the inventory before the server has confirmed it.
        Billing::receipts->consume(purchase.productId);
        const std::string transaction = purchase.transactionId.empty() ? "unknown" : purchase.transactionId;
        CompletedTransactions.push_back(transaction);
        if (product) {
            EventUtils::logPurchaseComplete(product, SaleInterstitial, {}, transaction);
            sendTokenEvent(*product, transaction);
        }
    }
    // The late or left-over purchase of another product says nothing about the running one.
    if (isRunningPurchase(purchase)) {
        TransactionSuccess = bool(answer);
        showPurchaseStatus();
    }
}

void MoneyPurchases::onPurchaseFailed(const StoreError& error) {
    Console::error(fmt::format("Failure purchasing '{}', reason:{}", error.productId, error.text));
    shell::Main_Root::Singleton->googlePurchaseInProgress = false;
    // The player may already own the product in these cases, so the inventory is asked instead of
    // reporting a failure. The running purchase stays open until `onInventoryLoaded` or
    // `onInventoryFailed` answers.
    if (error.code == StoreError::ALREADY_OWNED || error.code == StoreError::BAD_RESPONSE)
        return Billing::receipts->loadInventory();
    // A cancel by the player ends the purchase but is not logged as a failure.
    if (error.code != StoreError::CANCELLED)
        EventUtils::logPurchaseFailed(InAppPurchase::getProductByVendorID(error.productId));
    showPurchaseStatus();
}

void MoneyPurchases::onInventoryLoaded(const StorePurchases& purchases) {
    Console::info("Google Inventory updated");
    for (const StorePurchase& purchase : purchases)
        Console::info("purchase : " + purchase.productId);
    // Owned purchases are treated like fresh ones: their receipts go to the server and are
    // consumed on success.
    if (!purchases.empty())
        onPurchaseSucceeded(purchases);
    // If the running product is among the owned ones, its receipt answer will end the purchase. If
    // not, nothing else would, so it ends here.
    if (inProgress && std::ranges::none_of(purchases, [this](const auto& owned) { return isRunningPurchase(owned); }))
        showPurchaseStatus();
}

void MoneyPurchases::onInventoryFailed(const StoreError& error) {
    errorLogger("Failed loading inventory: ")(error);
    // The inventory is also loaded with no purchase running, and then there is no stage to free
    // and no caller to answer.
    if (inProgress)
        showPurchaseStatus();
}

void MoneyPurchases::clearUnverifiedPurchases() {
    // Put off until the running purchase has ended, because an inventory without its product would
    // make `onInventoryLoaded` end it too early.
    if (inProgress)
        ShouldClearUnverifiedPurchases = true;
    else if (InAppPurchase::Initted && Billing::receipts->isServiceRunning())
        Billing::receipts->loadInventory();
}

void MoneyPurchases::initZereduSign() {
    GameRoot::GameStage->interactive = false;
    // A timed step left from an earlier purchase would otherwise end this one.
    TimeMan::cancelCall(method(this, &Self::removeZereduSign));
    TimeMan::cancelCall(method(this, &Self::onTimeOut));
    // Clearing the clock drops the timed steps, which would leave the stage deaf for good.
    TimeMan::addEventListener(TimeMan::CLEAR, method(this, &Self::removeZereduSign));
    TimeZereduSignShown = Clock::milliseconds();
}

void MoneyPurchases::showPurchaseStatus() {
    const Callback<> again = method(this, &Self::showPurchaseStatus);
    // While the stage is inactive the step waits for the resume and then starts over, so the time
    // held is measured anew.
    if (!GameRoot::Singleton->isStageActive())
        return TimeMan::callOnResume(again);
    TimeMan::cancelCall(method(this, &Self::onTimeOut));
    // If the answer comes 0.4 seconds after the block, 0.6 remain and the method calls itself
    // again after that time. The small tolerance below avoids another round when the timer fires
    // slightly early.
    const double remaining = MIN_HOLD_SECONDS - double(Clock::milliseconds() - TimeZereduSignShown) / 1000;
    if (remaining > 0.05)
        return TimeMan::callAfter(again, remaining);
    TimeMan::callAfter(method(this, &Self::removeZereduSign), STATUS_SECONDS);
    TimeMan::removeCallOnResume(again);
}

void MoneyPurchases::onTimeOut() {
    // Set explicitly, so a purchase that runs out of time is answered with false.
    TransactionSuccess = false;
    removeZereduSign();
}

void MoneyPurchases::removeZereduSign() {
    const Callback<> again = method(this, &Self::removeZereduSign);
    if (!GameRoot::Singleton->isStageActive())
        return TimeMan::callOnResume(again);
    GameRoot::GameStage->interactive = true;
    Console::info("Clearing last purchase");
    // This step can be reached by timer, by resume and by a clear of the clock. The other routes
    // are dropped here, so none of them ends a later purchase.
    TimeMan::cancelCall(again);
    TimeMan::cancelCall(method(this, &Self::onTimeOut));
    TimeMan::removeCallOnResume(again);
    TimeMan::removeEventListener(TimeMan::CLEAR, method(this, &Self::removeZereduSign));
    try {
        // `inProgress` is still true during this call, so a purchase started from the callback is
        // refused; the lines below would otherwise wipe its fields. An exception is caught so that
        // the reset still happens.
        CurrPurchase.finish(TransactionSuccess);
    } catch (const std::exception& error) {
        Console::error("error in InAppPurchase callback ", error);
    }
    inProgress = false;
    runningStoreId.clear();
    PendingPurchase = nullptr;
    // Must follow the reset of `inProgress`, or the request would only be put off again. The flag
    // is cleared as it is read, so one request leads to one load.
    if (std::exchange(ShouldClearUnverifiedPurchases, false))
        clearUnverifiedPurchases();
}

} // namespace game_lib
