#include "store/ShopFixture.h"

#include "game_lib/net/PuzzleServerConnection.h"
#include "game_lib/storefront/BundleDialog_v2.h"
#include "game_lib/storefront/GetTokensDialog_v2.h"
#include "rig/LoopbackServer.h"
#include "runtime/storage/LocalStore.h"
#include "shell/IAB8.h"
#include "vux/messages/Diagnostics.h"
#include "vux/messages/GameData.h"
#include "vux/messages/Player.h"
#include "vux/messages/Receipts.h"
#include "vux/messages/Session.h"
#include "zqf/TimeMan.h"

namespace game_lib {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Purchases = ShopFixture;

TEST_F(Purchases, CoinProductsChargeAndGrantWithinTheCall) {
    boot(1370 + 500);
    EXPECT_EQ(buy("antispecial_card"), false) << "it would grant nothing";
    EXPECT_EQ(buy("store1"), false);
    EXPECT_EQ(buy("defuser"), true);
    EXPECT_EQ(buy("plus5"), true);
    EXPECT_EQ(buy("zovavezi"), true) << "the price is exactly what is left";
    PlayerItems::load();
    EXPECT_EQ(PlayerItems::getTokens(), 0);
    EXPECT_EQ(PlayerItems::getInventoryItemCount(PremiumItems::ITEMID_DEFUSER), 2);
    EXPECT_EQ(PlayerItems::getInventoryItemCount(PremiumItems::ITEMID_PLUS5), 1);
    EXPECT_EQ(buy("shuffle"), std::nullopt);
    EXPECT_TRUE(GetTokensDialog_v2::isShowing());
}

TEST_F(Purchases, AServerCatalogueRefreshesInPlaceAndDropsTheRest) {
    boot(1000);
    const auto shuffle = InAppPurchase::getProductBySKU("shuffle");
    list("shuffle", 99, 1);
    list("mix", 10, 3, {1002, 1005}, {2, 0});
    InAppPurchase::init(catalogue);
    EXPECT_EQ(shuffle->tokenPrice(), 99);
    EXPECT_FALSE(InAppPurchase::getProductBySKU("store1"));
    EXPECT_EQ(buy("mix"), true);
    EXPECT_EQ(PlayerItems::getInventoryItemCount(1002), 6);
    EXPECT_EQ(PlayerItems::getInventoryItemCount(1005), 3);
}

TEST_F(Purchases, ABundlesSavingCountsAnUnsetQuantityAsOne) {
    const InAppProduct bundle(
        {.sku = "b", .tokenPrice = 1900, .quantity = 1, .itemIDs = {1001, 1005, 1001}, .quantities = {1, 2}});
    EXPECT_EQ(BundleDialog_v2::saving(bundle), 20) << "1,900 for what costs 2,500";
}

TEST_F(Purchases, APackIsGrantedByWhatWasBoughtAndFinishedOnlyOnceSaved) {
    boot(0);
    GetTokensDialog_v2::showCurrent();
    game.wait(1.5);
    game.screenshot("coin_store");
    for (const char* button : {"inst_purchaseBtn0", "inst_purchaseBtn2"}) {
        game.tap(button);
        game.wait(0.6);
    }
    EXPECT_THAT(packs->requested, ElementsAre("bag1", "chest1"));
    const StorePurchase purchase = packs->pay("bag1");
    game.wait(2);
    packs->report({purchase});
    EXPECT_EQ(PlayerItems::getTokens(), 0);
    EXPECT_THAT(packs->finished, IsEmpty());
    game.wait(0.6);
    EXPECT_THAT(packs->finished, ElementsAre("bag1"));
    EXPECT_FALSE(GetTokensDialog_v2::isShowing());
    packs->report({purchase});
    game.wait(3);
    PlayerItems::load();
    EXPECT_EQ(PlayerItems::getTokens(), 1000);
}

TEST_F(Purchases, AnUnfinishedPackIsGrantedAtTheNextStartOrWhenFoundOwned) {
    packs->pay("bag2", true);
    boot(5);
    EXPECT_EQ(PlayerItems::getTokens(), 10005);
    packs->pay("bag1", true);
    packs->pay("unknown", true);
    packs->fail(PackBilling::Failure::AlreadyOwned);
    game.wait(0.5);
    game.minimise();
    EXPECT_EQ(PlayerItems::getTokens(), 11005) << "leaving credits the coins in flight";
    EXPECT_THAT(packs->owned, IsEmpty());
}

TEST_F(Purchases, APackWhoseCoinsCouldNotBeSavedStaysOpenUntilTheNextStart) {
    boot(0);
    game.allowError("local storage");
    LocalStore::forcedFlushStatus = FlushStatus::Failed;
    packs->pay("bag1");
    game.wait(3);
    EXPECT_EQ(PlayerItems::getTokens(), 1000);
    EXPECT_THAT(packs->finished, IsEmpty());
    LocalStore::forcedFlushStatus.reset();
    PlayerItems::save();

    const auto nextStart = make<shell::IAB8>();
    game.wait(3);
    EXPECT_THAT(packs->finished, ElementsAre("bag1"));
    PlayerItems::load();
    EXPECT_EQ(PlayerItems::getTokens(), 1000) << "granted once";
}

TEST_F(Purchases, AdRemovalComesBackWithARestoreAndIsKept) {
    boot(0);
    packs->pay("no_ads", true);
    GetTokensDialog_v2::showCurrent(GetTokensDialog_v2::STYLE_TOKEN_STANDALONE);
    game.wait(1.5);
    game.screenshot("coin_store_short");
    game.tap("inst_purchaseRestore");
    game.wait(1);
    EXPECT_FALSE(game.root->store_showad);
    EXPECT_TRUE(GetTokensDialog_v2::isShowing());
    GetTokensDialog_v2::showCurrent();
    game.wait(1.5);
    EXPECT_FALSE(game.find("inst_purchaseBtn4"));
    LocalStore::closeDatabase();
    EXPECT_TRUE(make<shell::IAB8>()->ownsNoAds());
}

TEST_F(Purchases, AMoneyPurchaseWithoutANetworkAnswersFalseOnce) {
    boot(0);
    list("tokenpack", 0, 777);
    InAppPurchase::init(catalogue);
    std::vector<bool> answers;
    InAppPurchase::buyProduct("tokenpack", closure([&answers](bool success) { answers.push_back(success); }));
    game.wait(5);
    DialogBase::closeAll();
    game.wait(5);
    EXPECT_THAT(answers, ElementsAre(false));
    EXPECT_THAT(receipts->requested, IsEmpty());
    EXPECT_TRUE(GameRoot::GameStage->interactive);
}

class MoneyPurchase : public ShopFixture {
protected:
    void SetUp() override {
        using rig::ServerResponse;
        boot(0);
        server.always<msg::GetNetCheck>([](auto&) { return ServerResponse::with(make<msg::GetNetCheckReply>()); });
        server.always<msg::GoogleProductPurchased>([](auto&) { return ServerResponse::with(playerWithCoins(777)); });
        server.once<msg::SignIn>(ServerResponse::signedIn(7, 8));
        game.connectTo(server);
        GameRoot::setNetAvailable(true);
        game.root->Server->connect("id", 1, "key", "token", {});
        ASSERT_TRUE(game.waitUntil(&GameRoot::hasServerSession));
        list("tokenpack", 0, 777);
        list("other", 0, 1);
        InAppPurchase::init(catalogue);
        game.wait(0.2);
        InAppPurchase::buyProduct("tokenpack", closure([this](bool success) { answers.push_back(success); }));
        ASSERT_TRUE(game.waitUntil([this] { return !receipts->requested.empty(); })) << answers.size();
    }

    static Ref<msg::GetPlayerInfoReply> playerWithCoins(int coins) {
        const auto reply = make<msg::GetPlayerInfoReply>();
        reply->setPlayerInfo(make<msg::PlayerInfo>());
        reply->playerInfo()->setCoins(coins);
        return reply;
    }

    bool answered(double seconds = 10) {
        return game.waitUntil([this] { return !answers.empty(); }, seconds);
    }

    rig::LoopbackServer server;
    std::vector<bool> answers;
};

TEST_F(MoneyPurchase, TheServerConfirmsBeforeTheItemIsConsumed) {
    EXPECT_FALSE(GameRoot::GameStage->interactive);
    EXPECT_FALSE(InAppPurchase::isAvailable());
    receipts->pay("id.tokenpack");
    ASSERT_TRUE(answered());
    EXPECT_THAT(answers, ElementsAre(true));
    EXPECT_EQ(PlayerItems::getTokens(), 777);
    EXPECT_EQ(server.messages<msg::GoogleProductPurchased>().at(0)->price(), 1.99);
    EXPECT_THAT(receipts->owned, IsEmpty());
    EXPECT_TRUE(GameRoot::GameStage->interactive);
    EXPECT_FALSE(game.logged("secret-signature"));
}

TEST_F(MoneyPurchase, ALeftOverPurchaseOfAnotherProductIsNoSuccess) {
    game.expectError("Failure purchasing");
    receipts->owned.push_back({"id.other", "old"});
    receipts->fail(StoreError::ALREADY_OWNED);
    ASSERT_TRUE(answered());
    EXPECT_THAT(answers, ElementsAre(false));
    EXPECT_EQ(InAppPurchase::getLastCompletedTransactionID(), "old");
}

TEST_F(MoneyPurchase, ASilentStoreTimesOut) {
    EXPECT_FALSE(answered(58));
    ASSERT_TRUE(answered(3));
    EXPECT_THAT(answers, ElementsAre(false));
    EXPECT_TRUE(GameRoot::GameStage->interactive);
}

} // namespace
} // namespace game_lib
