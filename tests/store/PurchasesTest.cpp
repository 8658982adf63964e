/*
 * These tests drive the two ways a purchase can be made, with scripted stores in place of the real
 * ones. Products priced in coins and coin packs are settled on the device: a coin product is
 * charged inside the call, while a pack is credited after its coins have flown in and is finished
 * at the store afterwards. Products sold for money go through InAppPurchase, the receipt store and
 * a server whose reply comes before the item is consumed. Waiting moves the game on between steps,
 * and several tests reload or build a second shell::IAB8 to see what was stored and not just what
 * is in memory.
 */
#include "store/ShopFixture.h"

#include "game_lib/locale/L.h"
#include "game_lib/net/PuzzleServerConnection.h"
#include "game_lib/storefront/BundleDialog_v2.h"
#include "game_lib/storefront/GetTokensDialog_v2.h"
#include "game_lib/storefront/StoreBottom_v2/BundleUtils.h"
#include "game_lib/ui/new_dialogs/SimpleTextDialogBase.h"
#include "rig/LoopbackServer.h"
#include "runtime/host/Clock.h"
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

// buy() has three outcomes: true for a grant, false for a refusal, and no value while the answer
// is still open. The three prices that go through add up to the 1,870 coins at the start, so a
// coin taken by either refusal would make the last purchase fail.
TEST_F(Purchases, CoinProductsChargeAndGrantWithinTheCall) {
    boot(1370 + 500);
    EXPECT_EQ(buy("antispecial_card"), false) << "it would grant nothing";
    EXPECT_EQ(buy("store1"), false);
    EXPECT_EQ(buy("defuser"), true);
    EXPECT_EQ(buy("plus5"), true);
    EXPECT_EQ(buy("zovavezi"), true) << "the price is exactly what is left";
    // Loading again makes the checks below read the stored balance and counts, so a grant that was
    // left unsaved would show here.
    PlayerItems::load();
    EXPECT_EQ(PlayerItems::getTokens(), 0);
    EXPECT_EQ(PlayerItems::getInventoryItemCount(PremiumItems::ITEMID_DEFUSER), 2);
    EXPECT_EQ(PlayerItems::getInventoryItemCount(PremiumItems::ITEMID_PLUS5), 1);
    // With no coins left the call neither sells nor refuses: it opens the coin store and leaves
    // the answer pending.
    EXPECT_EQ(buy("shuffle"), std::nullopt);
    EXPECT_TRUE(GetTokensDialog_v2::isShowing());
}

TEST_F(Purchases, AServerCatalogueRefreshesInPlaceAndDropsTheRest) {
    boot(1000);
    // The product is held from before the new catalogue arrives. Seeing 99 through this same
    // reference shows that init() updates the existing record, so code that keeps a product does
    // not go on with an old price.
    const auto shuffle = InAppPurchase::getProductBySKU("shuffle");
    list("shuffle", 99, 1);
    // The product's own quantity multiplies its items. Three times two gives six of 1002, and the
    // listed 0 for 1005 counts as one, which gives three.
    list("mix", 10, 3, {1002, 1005}, {2, 0});
    InAppPurchase::init(catalogue);
    EXPECT_EQ(shuffle->tokenPrice(), 99);
    EXPECT_FALSE(InAppPurchase::getProductBySKU("store1"));
    EXPECT_EQ(buy("mix"), true);
    EXPECT_EQ(PlayerItems::getInventoryItemCount(1002), 6);
    EXPECT_EQ(PlayerItems::getInventoryItemCount(1005), 3);
}

// The third item has no quantity of its own and is valued as a single one. Paying 1,900 for 2,500
// saves 24 percent, and the expected 20 shows that the figure is given in whole tens.
TEST_F(Purchases, ABundlesSavingCountsAnUnsetQuantityAsOne) {
    const InAppProduct bundle(
        {.sku = "b", .tokenPrice = 1900, .quantity = 1, .itemIDs = {1001, 1005, 1001}, .quantities = {1, 2}});
    EXPECT_EQ(BundleDialog_v2::saving(bundle), 20) << "1,900 for what costs 2,500";
}

TEST_F(Purchases, ABundleCountsItsItemsByItsQuantityAndSumsAnIdListedTwice) {
    struct Row {
        int quantity;
        std::vector<int> itemIDs, quantities;
        BundleUtils::Items items;
    };
    // In the first row 1002 is listed twice, so it comes to (3 + 1) * 2 = 8, and id 1 to 500 * 2 =
    // 1,000. In the second the missing quantity of 1010 counts as one, giving 3. In the third a
    // product quantity of zero keeps both ids with a count of zero.
    for (const Row& row :
         {Row{2, {1002, 1002, 1}, {3, 1, 500}, {{1002, 8}, {1, 1000}}},
          Row{3, {1005, 1010}, {2}, {{1005, 6}, {1010, 3}}}, Row{0, {1005, 0}, {4, 1}, {{1005, 0}, {0, 0}}}}) {
        const InAppProduct bundle(
            {.sku = "b", .quantity = row.quantity, .itemIDs = row.itemIDs, .quantities = row.quantities});
        EXPECT_EQ(BundleUtils::initProducts(&bundle), row.items) << "quantity " << row.quantity;
    }
    EXPECT_THAT(BundleUtils::initProducts(nullptr), IsEmpty());
}

TEST_F(Purchases, APriceShowsAsTheStoreWroteItAndCountsInCents) {
    boot(0);
    InAppProduct product({.sku = "p"});
    EXPECT_FALSE(product.isPriceAvailable());
    EXPECT_EQ(product.localizedPrice(), "Not Available");
    product.setLocalizedPrice("₺4,99");
    EXPECT_EQ(product.localizedPrice(), "TL4,99") << "the font has no lira sign";
    // An empty text from the store counts as no price and takes back the one set before.
    product.setLocalizedPrice("");
    EXPECT_EQ(product.localizedPrice(), "Not Available");
    for (const auto& [price, cents] : {std::pair{"0.99", 99}, {"7.99", 799}, {"30.99", 3099}, {"soon", 0}}) {
        product.price = price;
        EXPECT_EQ(product.priceInCents(), cents) << price;
    }
    // An unknown vendor id gives a placeholder record and not null, so a caller has to recognise
    // it by its content. The packs of the coin store are unknown to this lookup.
    const auto invalid = InAppPurchase::getProductByVendorID("bag1");
    EXPECT_EQ(invalid->title, "Invalid");
    EXPECT_EQ(InAppPurchase::getProductByVendorID("chest1"), invalid) << "one record for every unknown id";
}

TEST_F(Purchases, APackIsGrantedByWhatWasBoughtAndFinishedOnlyOnceSaved) {
    boot(0);
    GetTokensDialog_v2::showCurrent();
    game.wait(1.5);
    game.screenshot("coin_store");
    // Two packs are asked for, the chest last, and then the bag is the one paid. The 1,000 coins
    // at the end therefore follow the product named in the report and not the latest request.
    for (const char* button : {"inst_purchaseBtn0", "inst_purchaseBtn2"}) {
        game.tap(button);
        game.wait(0.6);
    }
    EXPECT_THAT(packs->requested, ElementsAre("bag1", "chest1"));
    const StorePurchase purchase = packs->pay("bag1");
    game.wait(2);
    // The same purchase is reported a second time while its coins are still in flight, and a third
    // time below, after it was finished. Neither may add another 1,000.
    packs->report({purchase});
    EXPECT_EQ(PlayerItems::getTokens(), 0);
    EXPECT_THAT(packs->finished, IsEmpty());
    // The coins land in this short span, between 2 and 2.6 seconds after the payment. Finishing
    // the pack any earlier would lose it if the game ended before the coins were saved.
    game.wait(0.6);
    EXPECT_THAT(packs->finished, ElementsAre("bag1"));
    EXPECT_FALSE(GetTokensDialog_v2::isShowing());
    packs->report({purchase});
    game.wait(3);
    PlayerItems::load();
    EXPECT_EQ(PlayerItems::getTokens(), 1000);
}

TEST_F(Purchases, AnUnfinishedPackIsGrantedAtTheNextStartOrWhenFoundOwned) {
    // Paid before the game boots, so the grant has to come from what the store still holds at the
    // start: 5 + 10,000 coins.
    packs->pay("bag2", true);
    boot(5);
    EXPECT_EQ(PlayerItems::getTokens(), 10005);
    packs->pay("bag1", true);
    packs->pay("unknown", true);
    // The failure itself carries no purchase. It makes the game look through what the store holds,
    // where it finds bag1 to grant and an unknown product that it must leave alone.
    packs->fail(PackBilling::Failure::AlreadyOwned);
    game.wait(0.5);
    // Half a second is too short for the coins to land, so the 1,000 on top of 10,005 come from
    // leaving the game.
    game.minimise();
    EXPECT_EQ(PlayerItems::getTokens(), 11005) << "leaving credits the coins in flight";
    ASSERT_EQ(packs->owned.size(), 1u);
    EXPECT_EQ(packs->owned[0].productId, "unknown") << "what the game does not sell is left to the store";
    EXPECT_THAT(packs->finished, ElementsAre("bag2", "bag1"));
}

TEST_F(Purchases, EachReportedStateIsFinishedOrWaitsAndOnlyAPurchaseGrants) {
    using State = StorePurchase::State;
    boot(0);
    StorePurchases report;
    // Every state gets its own transaction id, so that no report can be taken for a repeat of
    // another. Of the eight, Purchasing and Deferred stay open, which leaves six to finish.
    for (const State state : {State::Purchasing, State::Deferred, State::Cancelled, State::Failed, State::Refunded,
                              State::Restored, State::Removed, State::NotAllowed})
        report.push_back({"bag1", "state-" + std::to_string(int(state)), state});
    packs->report(report);
    game.wait(3);
    EXPECT_EQ(PlayerItems::getTokens(), 0);
    EXPECT_EQ(packs->finished.size(), 6u) << "all but the purchase under way and the deferred one";

    // The deferred purchase comes back under the same transaction id. An id seen in a waiting
    // state must not count as handled, or the approved purchase would grant nothing.
    StorePurchase deferred = report[1];
    deferred.state = State::Purchased;
    packs->report({deferred});
    game.wait(3);
    EXPECT_EQ(PlayerItems::getTokens(), 1000);
    EXPECT_EQ(packs->finished.size(), 7u);
}

TEST_F(Purchases, APackWhoseCoinsCouldNotBeSavedStaysOpenUntilTheNextStart) {
    boot(0);
    game.allowError("local storage");
    // With every flush failing, the coins are credited in memory but the pack stays unfinished at
    // the store, which can then report it again.
    LocalStore::forcedFlushStatus = FlushStatus::Failed;
    packs->pay("bag1");
    game.wait(3);
    EXPECT_EQ(PlayerItems::getTokens(), 1000);
    EXPECT_THAT(packs->finished, IsEmpty());
    // Flushing has to work again before the save, so that the coins are on record when the next
    // start meets the open pack.
    LocalStore::forcedFlushStatus.reset();
    PlayerItems::save();

    // A second IAB8 stands for the next start. It finds bag1 still held by the store and finishes
    // it, but must see that its coins were granted already.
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
    // With the database closed, the new IAB8 has to read the ownership back from storage and
    // cannot lean on what the running game had open.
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
    // Closing whatever the refused purchase has opened must not answer the caller a second time.
    DialogBase::closeAll();
    game.wait(5);
    EXPECT_THAT(answers, ElementsAre(false));
    EXPECT_THAT(receipts->requested, IsEmpty());
    EXPECT_TRUE(GameRoot::GameStage->interactive);
}

TEST_F(Purchases, ARetryOfferedForAMoneyPurchaseAnswersFalseOnceHoweverItCloses) {
    boot(0);
    list("tokenpack", 0, 777);
    InAppPurchase::init(catalogue);
    GameRoot::setNetAvailable(true);
    // The network is there but no session is, so the game offers a retry. The first round cancels
    // it with its own button, the second lets another dialog take its place, and both must end in
    // one false.
    for (const bool replaced : {false, true}) {
        std::vector<bool> answers;
        InAppPurchase::buyProduct("tokenpack", closure([&answers](bool success) { answers.push_back(success); }));
        game.wait(1);
        ASSERT_TRUE(SimpleTextDialogBase::isOpen()) << "not signed in";
        if (replaced)
            SimpleTextDialogBase::showBasic(L("CONNECTION_DISRUPTED_TITLE"), L("NETCHECK_FAILED"));
        else
            game.tap("inst_button2");
        game.wait(2);
        EXPECT_THAT(answers, ElementsAre(false)) << (replaced ? "replaced" : "CANCEL");
        SimpleTextDialogBase::closeOpenDialog();
        game.wait(1);
    }
    EXPECT_THAT(receipts->requested, IsEmpty());
}

TEST_F(Purchases, LookupsStillWaitingAreAnsweredOnceTheStoreHasToldItsPrices) {
    boot(0);
    std::vector<std::string> answers;
    using Lookup = Callback<const InAppPurchase::Product&>;
    const auto answerAs = [&answers](std::string name) {
        return Lookup(closure([&answers, name](const InAppPurchase::Product& product) {
            answers.push_back(product ? fmt::format("{} {} {}", name, product->SKU, product->localizedPrice())
                                      : name + " none");
        }));
    };
    // The shuffle is in the catalogue already, so the callback runs inside the call and nothing is
    // queued, even though the store has given no price for it.
    InAppPurchase::getProductBySkuWithCallback("shuffle", answerAs("at once"));
    EXPECT_THAT(answers, ElementsAre("at once shuffle Not Available"));
    EXPECT_THAT(InAppPurchase::GetProductCallbacks, IsEmpty());

    answers.clear();
    const Lookup cancelled = answerAs("cancelled");
    // The queue is filled by hand. Two entries wait for the same SKU, so cancelling has to go by
    // the callback and not by the product. The shuffle is not in the catalogue that follows, so
    // its lookup is answered with no product.
    InAppPurchase::GetProductCallbacks = {
        {answerAs("pack"), "tokenpack"}, {cancelled, "tokenpack"}, {answerAs("gone"), "shuffle"}};
    InAppPurchase::cancelGetProductBySkuWithCallback(cancelled);
    list("tokenpack", 0, 777);
    InAppPurchase::init(catalogue);
    ASSERT_TRUE(game.waitUntil([&answers] { return !answers.empty(); }));
    EXPECT_THAT(answers, ElementsAre("pack tokenpack $1.99", "gone none"));
    EXPECT_THAT(InAppPurchase::GetProductCallbacks, IsEmpty());
    game.wait(1);
    EXPECT_EQ(answers.size(), 2U) << "each is answered once";
}

// Starts each test with one money purchase already waiting at the receipt store. SetUp signs in to
// a loopback server, lists the products and calls buy(); the test then makes the store pay, fail
// or keep silent, and reads the outcome from `answers`.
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
        // The session must exist before buying, since without one the purchase stops at the offer
        // to retry and no request reaches the store.
        ASSERT_TRUE(game.waitUntil(&GameRoot::hasServerSession));
        list("tokenpack", 0, 777);
        list("other", 0, 1);
        InAppPurchase::init(catalogue);
        game.wait(0.2);
        buy();
    }

    // The requests pile up over a test, so a second purchase is recognised by the count growing
    // past `before`. A failed ASSERT leaves buy() but not a test body that called it. The message
    // then tells whether the purchase was answered instead of requested.
    void buy() {
        answers.clear();
        const size_t before = receipts->requested.size();
        startedAt = now();
        InAppPurchase::buyProduct("tokenpack", closure([this](bool success) { answers.push_back(success); }));
        ASSERT_TRUE(game.waitUntil([this, before] { return receipts->requested.size() > before; })) << answers.size();
    }

    static double now() { return double(Clock::milliseconds()) / 1000; }

    static Ref<msg::GetPlayerInfoReply> playerWithCoins(int coins) {
        const auto reply = make<msg::GetPlayerInfoReply>();
        reply->setPlayerInfo(make<msg::PlayerInfo>());
        reply->playerInfo()->setCoins(coins);
        return reply;
    }

    // False means that no answer came within the time given, and says nothing of how the purchase
    // went; that is in `answers`.
    bool answered(double seconds = 10) {
        return game.waitUntil([this] { return !answers.empty(); }, seconds);
    }

    rig::LoopbackServer server;
    std::vector<bool> answers;
    double startedAt = 0;
};

TEST_F(MoneyPurchase, TheServerConfirmsBeforeTheItemIsConsumed) {
    // While a purchase is under way the stage takes no input and no other purchase can begin. Each
    // outcome must give the stage back, or the game would stay locked.
    EXPECT_FALSE(GameRoot::GameStage->interactive);
    EXPECT_FALSE(InAppPurchase::isAvailable());
    receipts->pay("id.tokenpack");
    ASSERT_TRUE(answered());
    EXPECT_THAT(answers, ElementsAre(true));
    EXPECT_EQ(PlayerItems::getTokens(), 777);
    EXPECT_EQ(server.messages<msg::GoogleProductPurchased>().at(0)->price(), 1.99);
    EXPECT_EQ(server.messages<msg::GoogleProductPurchased>().at(0)->localizedPrice(), "$1.99");
    EXPECT_THAT(receipts->owned, IsEmpty());
    EXPECT_TRUE(GameRoot::GameStage->interactive);
    EXPECT_FALSE(game.logged("secret-signature"));
}

TEST_F(MoneyPurchase, ALeftOverPurchaseOfAnotherProductIsNoSuccess) {
    game.expectError("Failure purchasing");
    // The store refuses tokenpack because it still holds the other product. That one is completed,
    // as its transaction id shows, yet the caller asked for tokenpack and has to hear false.
    receipts->owned.push_back({"id.other", "old"});
    receipts->fail(StoreError::ALREADY_OWNED);
    ASSERT_TRUE(answered());
    EXPECT_THAT(answers, ElementsAre(false));
    EXPECT_EQ(InAppPurchase::getLastCompletedTransactionID(), "old");
}

TEST_F(MoneyPurchase, AFailureEndsThePurchaseOneAndAHalfSecondsAfterItsFirstSecond) {
    game.allowError("Failure purchasing");
    // The answer comes 1.5 seconds after the failure, but a failure within the first second counts
    // as if it came at its end. So 0.3 gives 1 + 1.5 = 2.5, and 4.0 gives 4 + 1.5 = 5.5. The first
    // round uses the purchase that SetUp began.
    for (const auto& [failedAt, answeredAt] : {std::pair{0.3, 2.5}, std::pair{4.0, 5.5}}) {
        if (failedAt > 1)
            buy();
        // Setting up must not have used up the 0.3 seconds already, or the wait below would be
        // negative.
        ASSERT_LT(now() - startedAt, failedAt);
        game.wait(failedAt - (now() - startedAt));
        receipts->fail(-1);
        ASSERT_TRUE(answered());
        EXPECT_NEAR(now() - startedAt, answeredAt, 0.1) << "failed at " << failedAt;
        EXPECT_THAT(answers, ElementsAre(false));
        EXPECT_TRUE(GameRoot::GameStage->interactive);
    }
}

TEST_F(MoneyPurchase, ASilentStoreTimesOut) {
    // The two waits put the timeout between 58 and 61 seconds after the purchase began.
    EXPECT_FALSE(answered(58));
    ASSERT_TRUE(answered(3));
    EXPECT_THAT(answers, ElementsAre(false));
    EXPECT_TRUE(GameRoot::GameStage->interactive);
}

} // namespace
} // namespace game_lib
