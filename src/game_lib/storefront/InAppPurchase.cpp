/*
 * Holds the product catalogue and decides how a product is paid for. The table starts with
 * built-in entries, and `init` replaces it with the server's products and then starts billing.
 * `buyProduct` makes sure that the catalogue can be asked and hands over to `dispatchPurchase`: a
 * coin price above 0 is settled here by `buyTokenProduct`, anything else needs a signed-in player
 * and goes to `MoneyPurchases`. The completion travels along the whole path, so each branch must
 * either answer it or pass it on.
 */
#include "game_lib/storefront/InAppPurchase.h"

#include "game_lib/analytics/EventUtils.h"
#include "game_lib/locale/L.h"
#include "game_lib/login/LoginHelper.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/player/PremiumItems.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/storefront/GetTokensDialog_v2.h"
#include "game_lib/storefront/MoneyPurchases.h"
#include "game_lib/storefront/StoreSupport.h"
#include "game_lib/tournament/TournamentEvent.h"
#include "game_lib/ui/new_dialogs/SimpleTextDialogBase.h"
#include "vux/messages/Common.h"
#include "vux/messages/Store.h"
#include "zqf/console/Console.h"

namespace game_lib {

namespace {

constexpr std::string_view WORLD_UNLOCK_PREFIX = "world-unlock-";

// In place of a coin price, the coin packs have the coins that they give.
std::vector<ProductSource> builtInProducts() {
    // The values fill the first fields of `ProductSource` in order: SKU, coin price, quantity,
    // display price. A quantity of 0 counts as 1 when items are granted.
    return {
        {"lives-fill", 500, 0},
        {"zovavezi", 500, 1},
        {"defuser", 370, 2},
        {"shuffle", 250, 1},
        {"mega", 1800, 1},
        {"plus5", 1000, 0},
        {"antispecial_card", 500, 1},
        {"bullseye", 300, 1},
        {"joker", 400, 1},
        {"store1", 1000, 0, "$0.99"},
        {"store2", 10000, 0, "$7.99"},
        {"store3", 50000, 0, "$30.99"},
        {"store4", 250000, 0, "$119.99"},
        {"store5", 0, 0, "$48.99"},
    };
}

template <class Message>
ProductSource sourceOf(Message& message) {
    ProductSource source{
        .sku = message.sku(), .vendorId = message.googleId(), .fbId = message.fbIdnum(), .fbPrice = message.fbPrice()};
    // A coin pack from the server keeps a coin price of 0, which is what sends it down the money
    // path in `dispatchPurchase`; its coins go into the quantity instead.
    if constexpr (std::is_same_v<Message, msg::CoinsStoreProduct>)
        source.quantity = message.coins();
    else
        source.tokenPrice = message.tokenPrice();
    if constexpr (std::is_same_v<Message, msg::OtherStoreProduct>) {
        source.quantity = message.quantity();
        source.bonusItem = message.bonusItem();
        source.bonusQuantity = message.bonusQuantity();
        source.itemIDs = message.itemIds();
        source.quantities = message.quantities();
    }
    return source;
}

void grantItems(const InAppProduct& product, const std::vector<int>& itemIds) {
    for (size_t i = 0; i < itemIds.size(); ++i) {
        // An unset quantity counts as 1, so a purchase grants at least one of each item. A
        // quantity of 2 with a multiplier of 3 gives 6. The product is formed as a double, since
        // two large integers could overflow.
        const int count = toInt(double(std::max(1, product.quantity)) * product.multiplierAt(i));
        storefront::logItemAdded(itemIds[i], count, "iap_tokens");
        PlayerItems::addItemToInventory(itemIds[i], count);
    }
}

// What buying the product does; empty when it would give nothing.
std::function<void()> grantOf(const Ref<InAppProduct>& product) {
    // The order decides: the special SKUs come first, then the product's own item list, and last
    // the premium item of the same SKU. Nothing is granted yet; the caller runs the returned
    // function once the price is covered.
    const std::string& sku = product->SKU;
    // The missing lives are counted when the grant runs, not when it is chosen.
    if (sku == "lives-fill")
        return [] { PlayerItems::addEscrowLives(PlayerItems::getNumLivesCanEarn() - PlayerItems::getLives()); };
    if (sku == "lives-unlock")
        return [] { PlayerItems::unlock(PlayerItems::UNLOCK_EXTRA_LIFE); };
    // The number after the prefix is the world, so "world-unlock-12" unlocks world 12.
    if (sku.starts_with(WORLD_UNLOCK_PREFIX))
        return
            [world = toInt(parseInt(sku.substr(WORLD_UNLOCK_PREFIX.size()), 10))] { PlayerItems::unlockWorld(world); };
    if (sku == InAppProduct::SKU_TICKETS_REFILL)
        return [] { PlayerItems::setTickets(TournamentEvent::getTicketLimit()); };
    if (!product->itemIDs.empty())
        return [product] { grantItems(*product, product->itemIDs); };
    if (const auto item = PremiumItems::getItemBySKU(sku))
        return [product, item] { grantItems(*product, {item->itemId()}); };
    return {};
}

} // namespace

InAppPurchase::Table& InAppPurchase::ProductDetails() {
    // Filled on the first call, so lookups find the built-in products even before `init` has run.
    static Table table = [] {
        Table builtIn;
        for (const ProductSource& source : builtInProducts())
            builtIn[source.sku] = make<InAppProduct>(source);
        return builtIn;
    }();
    return table;
}

MoneyPurchases& InAppPurchase::money() {
    static const Ref<MoneyPurchases> purchases = make<MoneyPurchases>();
    return *purchases;
}

void InAppPurchase::init(const Ref<msg::StoreProducts>& products) {
    Console::info(fmt::format("InAppPurchase init {}", Initted));
    // Without a product list the present catalogue stays and billing is not started.
    if (!products)
        return;
    Table bySku, byStoreId;
    const auto takeOver = [&](const auto& messages) {
        for (const auto& message : messages) {
            const ProductSource source = sourceOf(*message);
            if (source.sku.empty())
                continue;
            // Looks in the old table, so code that holds a product keeps the same object with new
            // fields. A SKU that comes twice is updated twice, and the last message wins.
            Product& product = ProductDetails()[source.sku];
            if (product)
                product->update(source);
            else
                product = make<InAppProduct>(source);
            bySku[source.sku] = byStoreId[source.vendorId] = product;
        }
    };
    takeOver(products->coinsProducts());
    takeOver(products->otherProducts());
    takeOver(products->teesProducts());
    takeOver(products->spinProducts());
    // Swapped in only after the four lists are read, because the loop above still searches the old
    // table. Products that the server did not name drop out here.
    ProductDetails() = std::move(bySku);
    VendorIDLookup = std::move(byStoreId);
    // Comes after the swap, since the billing service is asked for the prices of the products in
    // the new table. `startBilling` sets the flag itself; if it finds no billing client, the next
    // `init` tries again.
    if (!Initted)
        money().startBilling();
}

InAppPurchase::Product InAppPurchase::getProductBySKU(const std::string& sku) {
    const auto found = ProductDetails().find(sku);
    return found == ProductDetails().end() ? nullptr : found->second;
}

InAppPurchase::Product InAppPurchase::getProductByVendorID(const std::string& storeId) {
    if (const auto found = VendorIDLookup.find(storeId); found != VendorIDLookup.end())
        return found->second;
    // An unknown id gives this shared placeholder, not null, so callers compare with
    // `InvalidProduct` to tell it apart.
    if (!InvalidProduct) {
        InvalidProduct = make<InAppProduct>(ProductSource{});
        InvalidProduct->title = "Invalid";
    }
    return InvalidProduct;
}

std::vector<InAppPurchase::Product> InAppPurchase::getTokenProducts() {
    std::vector<Product> products;
    for (const auto& [sku, product] : ProductDetails())
        products.push_back(product);
    return products;
}

void InAppPurchase::getProductBySkuWithCallback(const std::string& sku, const Callback<const Product&>& onComplete) {
    onComplete(getProductBySKU(sku));
}

void InAppPurchase::cancelGetProductBySkuWithCallback(const Callback<const Product&>& onComplete) {
    std::erase_if(GetProductCallbacks, [&](const auto& lookup) { return lookup.first == onComplete; });
}

void InAppPurchase::callAndClearGetProductCallbacks() {
    // Taken out first, so that an answer may cancel lookups or add them.
    for (const auto& [onComplete, sku] : std::exchange(GetProductCallbacks, {}))
        onComplete(getProductBySKU(sku));
}

void InAppPurchase::buyProduct(const std::string& sku, Completion<bool> onComplete, const std::string& interstitial) {
    // A known product needs no connection at this point, so a coin purchase can go through
    // offline. Only an unknown SKU waits for the catalogue.
    if (getProductBySKU(sku))
        return dispatchPurchase(sku, onComplete, interstitial);
    MoneyPurchases::ensureCatalogue(closure([=](bool online) {
        if (online)
            dispatchPurchase(sku, onComplete, interstitial);
        else
            onComplete(false);
    }));
}

void InAppPurchase::dispatchPurchase(const std::string& sku, Completion<bool> onComplete,
                                     const std::string& interstitial) {
    // A SKU that is still unknown also takes the money path, where `startPurchase` turns it down
    // and the completion gets false.
    if (const Product product = getProductBySKU(sku); product && product->tokenPrice() > 0)
        return buyTokenProduct(product, onComplete);
    GameRoot::Singleton->ensureSignedIn(closure([=](bool signedIn) {
        if (signedIn)
            money().buyIAPProduct(sku, onComplete, interstitial);
        else if (!LoginHelper::isRaveGuest() && GameRoot::netAvailable())
            offerRetry(sku, onComplete, interstitial);
        else
            onComplete(false);
    }));
}

void InAppPurchase::offerRetry(const std::string& sku, Completion<bool> onComplete, const std::string& interstitial) {
    // The first choice takes the answer; a close without one, as when another dialog takes its place, is a cancel.
    const auto answer = std::make_shared<Completion<bool>>(std::move(onComplete));
    // Shared by the cancel button and the close of the dialog. After a retry the shared completion
    // is empty, so the close that follows does not report a cancel for a purchase that is running
    // again.
    const auto cancel = closure([answer] {
        if (*answer)
            answer->finish(false);
    });
    SimpleTextDialogBase::show(
        NewDialogStyle::Popup_1,
        {.title = L("CONNECTION_DISRUPTED_TITLE"),
         .body = L("OFFLINE_PURCHASE_TEXT"),
         .button1 = {L("RETRY"), closure([=] { dispatchPurchase(sku, std::exchange(*answer, {}), interstitial); })},
         .button2 = {L("CANCEL"), cancel},
         .onClose = cancel});
}

void InAppPurchase::buyTokenProduct(const Product& product, Completion<bool> onComplete) {
    // Settled before the price is looked at, so a product that would give nothing is refused
    // without opening the coin store.
    const auto giveItemToPlayer = grantOf(product);
    if (!giveItemToPlayer)
        return onComplete(false);
    const int price = product->tokenPrice();
    // The coin store takes over the completion and answers false when it closes. The purchase is
    // not resumed afterwards, so the player has to ask for the product again.
    if (PlayerItems::getTokens() < price)
        return GetTokensDialog_v2::showCurrent(GetTokensDialog_v2::STYLE_BUNDLE, onComplete, product);

    LastPurchasedSku = product->SKU;
    PlayerItems::addPurchase(product->SKU, false);
    giveItemToPlayer();
    PlayerItems::save();
    const auto prize = make<msg::Prize>();
    prize->setReason(msg::Prize::PrizeReason::SPENT);
    PlayerItems::tokenEvent(-price, prize, product);
    onComplete(true);
}

bool InAppPurchase::isAvailable() {
    return Initted && !money().isBusy();
}

void InAppPurchase::clearUnverifiedPurchases() {
    money().clearUnverifiedPurchases();
}

std::optional<std::string> InAppPurchase::getLastCompletedTransactionID() {
    // The newest purchase is at the end. The value can be the text "unknown" when the store gave
    // no transaction id.
    const auto& completed = money().CompletedTransactions;
    return completed.empty() ? std::nullopt : std::optional(completed.back());
}

} // namespace game_lib
