// A game with both scripted billing fronts, and a returning player on the map.
#pragma once

#include "game_lib/player/PlayerItems.h"
#include "game_lib/player/PremiumItems.h"
#include "game_lib/settings/GameSettings.h"
#include "game_lib/storefront/InAppPurchase.h"
#include "game_lib/ui/DialogBase.h"
#include "quelmar/QuelTextRendered.h"
#include "rig/Game.h"
#include "rig/ScriptedStore.h"
#include "vux/messages/Store.h"

#include <gmock/gmock.h>

namespace game_lib {

// Sets up store tests that list their own products, buy by sku and read the answer. Both scripted
// stores go into Billing before the game is built, because members are initialised in declaration
// order, so packs and receipts must stay above game. A test boots a saved player first, then fills
// the catalogue and buys.
class ShopFixture : public testing::Test {
protected:
    explicit ShopFixture(const rig::Options& options = {}) : game(options) {}

    void boot(int coins, int levelsWon = 29) {
        game.savePlayer(levelsWon, coins);
        game.bootIntoGame();
        game.wait(3);
        DialogBase::closeAll();
        game.wait(1);
    }

    // What the purchase answers within the call.
    static std::optional<bool> buy(const std::string& sku) {
        // Shared with the callback, so a reply that comes after buy has returned still has
        // somewhere to write. The caller then gets an empty optional, which is neither success nor
        // failure.
        const auto answer = std::make_shared<std::optional<bool>>();
        InAppPurchase::buyProduct(sku, closure([answer](bool success) { *answer = success; }));
        return *answer;
    }

    Ref<msg::OtherStoreProduct> list(const std::string& sku, int coinPrice, int quantity, std::vector<int> items = {},
                                     std::vector<int> quantities = {}) {
        const auto product = make<msg::OtherStoreProduct>();
        product->setSku(sku);
        product->setGoogleId("id." + sku);
        product->setTokenPrice(coinPrice);
        product->setQuantity(quantity);
        product->setItemIds(std::move(items));
        product->setQuantities(std::move(quantities));
        catalogue->otherProducts().push_back(product);
        // The catalogue holds this same object, so a test can still change the product after
        // listing it.
        return product;
    }

    std::string textOf(std::string_view name) const { return game.find(name).as<QuelTextRendered>()->text(); }

    template <class Store, class Front>
    static Ref<Store> install(Ref<Front>& front) {
        const auto store = make<Store>();
        front = store;
        return store;
    }

    Ref<rig::ScriptedPackStore> packs = install<rig::ScriptedPackStore>(Billing::packs);
    Ref<rig::ScriptedReceiptStore> receipts = install<rig::ScriptedReceiptStore>(Billing::receipts);
    rig::Game game;
    Ref<msg::StoreProducts> catalogue = make<msg::StoreProducts>();
};

} // namespace game_lib
