/*
 * These tests open the shop's dialogs on the map and inside a level, and work them mostly by taps
 * on named buttons, as a player would. A test boots with a known number of coins, or play() starts
 * a level and fills `board`; then it opens a dialog, waits for its animation and compares coins,
 * inventory and what is shown. The waits are part of the test, because purchases, flights and
 * closing dialogs finish some time after the tap. Layout is checked by positions and pixels, and a
 * wide Japanese screen repeats the cases where space is tight.
 */
#include "store/ShopFixture.h"

#include "game_lib/board/DrawDeck.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/board/GameCard.h"
#include "game_lib/locale/L.h"
#include "game_lib/perksbuffs/BuffDefHandler.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/storefront/BundleDialog_v2.h"
#include "game_lib/storefront/GetMoreLives.h"
#include "game_lib/storefront/GetTokensDialog_v2.h"
#include "game_lib/storefront/Plus5CardsDialog_v2.h"
#include "game_lib/storefront/StoreBottom_v2/SpecialTiles.h"
#include "game_lib/storefront/StoreBottom_v2/StoreInLevelBottomDialogFullscreenTiered_v2.h"
#include "game_lib/storefront/StoreBottom_v2/StoreInLevelBottomDialogTutorial_v2.h"
#include "game_lib/storefront/StoreBottom_v2/StoreInLevelBottomDialog_v2.h"
#include "game_lib/storefront/StoreInLevelBase.h"
#include "game_lib/storefront/StoreInLevelItemBase.h"
#include "game_lib/storefront/StoreSupport.h"
#include "game_lib/ui/StretchableButton.h"
#include "game_lib/ui/new_dialogs/ClipTools.h"
#include "game_lib/ui/new_dialogs/RewardVideoPopup.h"
#include "runtime/text/TextField.h"
#include "vux/messages/Perks.h"
#include "zqf/TimeSync.h"

#include <set>

namespace game_lib {
namespace {

constexpr int DEFUSER = PremiumItems::ITEMID_DEFUSER;
constexpr int SHUFFLE = PremiumItems::ITEMID_SHUFFLE;

// The inherited constructors let a derived fixture choose another screen and language while it
// keeps these helpers.
class ShopDialogs : public ShopFixture {
protected:
    using ShopFixture::ShopFixture;

    // The next life is set against the server's clock, in milliseconds. Opening takes 1.5 seconds
    // of the countdown: 755.5 seconds leave 754 on show, which reads 12:34.
    void openLivesStore(int lives, double secondsToNext) {
        PlayerItems::setLives(lives);
        PlayerItems::setTimeNextLife(Date{GameRoot::ServerTime->currentTime() + secondsToNext * 1000});
        GetMoreLives::showCurrent();
        game.wait(1.5);
    }

    // Boots with the levels before this one behind the player, so the level number also decides
    // which powerups are unlocked.
    void play(int coins, int level = 30) {
        boot(coins, level - 1);
        GameSettings::PowerupDropProbs = {Value::list()};
        board = game.startLevel(level);
        // The tutorial counts as ready although the board is not running yet. Without it the loop
        // below would close the very dialog that one of the tests is about.
        const auto ready = [this] { return board->Running || StoreInLevelBottomDialogTutorial_v2::isShowing(); };
        // The level's mission may have to be put away first.
        for (int tries = 0; tries < 10 && !game.waitUntil(ready, 4); ++tries)
            DialogBase::closeAll();
        ASSERT_TRUE(ready());
        game.wait(1.5);
    }

    void tapAndWait(std::string_view name, double seconds) {
        game.tap(name);
        game.wait(seconds);
    }

    // Set by play() and null until then, so a test that calls boot() alone has no board to use.
    Ref<GameBoard> board;
};

// Runs the same helpers on a 1366 by 768 screen in Japanese, where the shape of the screen and the
// length of the texts differ from the default.
class WideJapaneseShop : public ShopDialogs {
protected:
    WideJapaneseShop() : ShopDialogs({.width = 1366, .height = 768, .language = "ja-JP"}) {}

    // A level's three offers of one, three and twelve defusers, each its own product.
    void openDefuserOffers() {
        // The level comes first because it boots the game and makes the board. The catalogue and
        // the player's tier must both be in place before the dialog opens, since it is built from
        // them.
        play(2000, 70);
        list("defuser", 370, 1);
        list("defuser_b", 900, 3);
        list("defuser_d", 1800, 12);
        InAppPurchase::init(catalogue);
        PlayerItems::setPowerupStoreOffers(2);
        board->Store->showFullscreenItemDialog(DEFUSER);
        game.wait(1.5);
    }
};

// The refill costs 500, more than the 100 at hand, so the tap leads to the coin store. Once the
// pack has landed the refill goes through without a second tap: 100 + 1,000 - 500 = 600.
TEST_F(ShopDialogs, TheRefillRunsByItselfAfterCoinsWereBoughtInBetween) {
    boot(100);
    openLivesStore(2, 755.5);
    game.screenshot("lives_store");
    EXPECT_EQ(textOf("inst_next.inst_text2"), "in 12:34");
    tapAndWait("inst_refillButton", 1.5);
    ASSERT_TRUE(GetTokensDialog_v2::isShowing());
    packs->pay("bag1");
    game.wait(5);
    EXPECT_EQ(PlayerItems::getLives(), 5);
    EXPECT_EQ(PlayerItems::getTokens(), 600);
    EXPECT_FALSE(GetMoreLives::isShowing());
}

TEST_F(ShopDialogs, TheCountdownGoesOnUntilTheLivesAreFull) {
    boot(0);
    openLivesStore(3, 3);
    // Opening took 1.5 seconds, so after these three the countdown of three has run out and the
    // fourth life is there.
    game.wait(3);
    EXPECT_EQ(PlayerItems::getLives(), 4);
    EXPECT_EQ(textOf("inst_instantRefill.inst_text2"), "Refill your lives to 5!");
    // Skips just the time that is left for the fifth life, which comes in milliseconds while
    // skipTime takes seconds.
    game.skipTime(PlayerItems::getTimeToRegenerateLife() / 1000.0);
    game.wait(2);
    EXPECT_EQ(textOf("inst_instantRefill.inst_text2"), "Already full!");
}

// The short frame is for a product of the item catalogue that a player of a store segment lacked the coins for.
TEST_F(ShopDialogs, TheCoinStoreTakesItsShortFrameOnlyWhereItsStyleHoldsUp) {
    using Store = GetTokensDialog_v2;
    boot(0);
    // Opens the store in one setting and returns how high its frame reaches on the screen. It
    // closes the store again so that the next setting starts from a fresh dialog.
    const auto topOf = [this](const std::string& style, int tier, const char* sku) {
        PlayerItems::setPowerupStoreOffers(tier);
        Store::showCurrent(style, {}, sku ? InAppPurchase::getProductBySKU(sku) : nullptr);
        game.wait(1.5);
        // The close button stands on the background's top edge.
        const auto close = game.find("close_button").as<QuelElement>();
        // The position is relative to the parent, so it is the parent that has to convert it.
        const double top = close->parent()->localToGlobal(close->position()).y;
        Store::closeCurrent();
        game.wait(1);
        return top;
    };
    // The frame of a plain coin store serves as the measure, and any other top edge counts as the
    // short frame.
    const double full = topOf(Store::STYLE_TOKEN, -1, nullptr);
    struct Case {
        const char* style;
        int tier;
        const char* sku;
        bool shortFrame;
    };
    // The first, second and fourth row each withhold one thing: the product, the segment, or a
    // product from the item catalogue. The third has them all. The standalone style is short with
    // neither product nor segment.
    for (const Case& c :
         {Case{Store::STYLE_BUNDLE, 0, nullptr, false}, Case{Store::STYLE_BUNDLE, -1, "shuffle", false},
          Case{Store::STYLE_BUNDLE, 0, "shuffle", true}, Case{Store::STYLE_BUNDLE, 0, "lives-fill", false},
          Case{Store::STYLE_TOKEN_STANDALONE, -1, nullptr, true}})
        EXPECT_EQ(topOf(c.style, c.tier, c.sku) != full, c.shortFrame)
            << c.style << " at tier " << c.tier << " for " << (c.sku ? c.sku : "nothing");
}

// Whatever closes the coin store, its caller hears that nothing was bought there.
TEST_F(ShopDialogs, TheStoresAnswerFalseAndReportOnlyTheirCloseButtons) {
    boot(0);
    // Each of the four openings below adds one answer. The one closed by a paid pack also gives
    // false, because the caller asks about its own product and not about coins.
    std::vector<bool> answers;
    const auto openCoinStore = [&] {
        GetTokensDialog_v2::showCurrent(GetTokensDialog_v2::STYLE_BUNDLE,
                                        closure([&answers](bool bought) { answers.push_back(bought); }));
        game.wait(1.5);
    };
    openCoinStore();
    game.back();
    game.wait(1);
    openCoinStore();
    packs->pay("bag1");
    game.wait(3);
    EXPECT_EQ(PlayerItems::getTokens(), 1000);
    EXPECT_FALSE(GetTokensDialog_v2::isShowing()) << "the coins close it as they land";
    openCoinStore();
    // A grant of zero has no coins to land, yet it must close the store just as a real one does.
    GetTokensDialog_v2::giveCoins2(0, Point{});
    game.wait(1);
    EXPECT_FALSE(GetTokensDialog_v2::isShowing()) << "so does a grant of nothing";
    EXPECT_EQ(PlayerItems::getTokens(), 1000);
    // The log keeps its lines, so the absence has to be checked before the close button is used.
    EXPECT_FALSE(game.logged("UI>exit>token_store"));
    openCoinStore();
    tapAndWait("close_button", 1);
    EXPECT_TRUE(game.logged("UI>exit>token_store"));
    EXPECT_THAT(answers, testing::ElementsAre(false, false, false, false));

    openLivesStore(2, 600);
    game.back();
    game.wait(1);
    // Leaving by the back key must not be logged as an exit. This too is checked before the button
    // that does log one.
    EXPECT_FALSE(game.logged("UI>exit>life_store"));
    openLivesStore(2, 600);
    tapAndWait("close_button", 1);
    EXPECT_TRUE(game.logged("UI>exit>life_store"));
    EXPECT_FALSE(GetMoreLives::isShowing());
}

TEST_F(ShopDialogs, TheFreeLifeButtonOffersOneAdvertAtATime) {
    boot(0);
    // The first round starts with no offer open, the second with the one that the first left
    // behind.
    for (const bool offerOpen : {false, true}) {
        SCOPED_TRACE(offerOpen);
        openLivesStore(2, 100);
        tapAndWait("inst_freeButton", 0.5);
        EXPECT_FALSE(GetMoreLives::isShowing());
        // After half a second the first round has no popup yet, while in the second the old one is
        // still there.
        EXPECT_EQ(!!RewardVideoPopup::instance(), offerOpen) << "it opens after a second";
        const Ref<RewardVideoPopup> before = RewardVideoPopup::instance();
        game.wait(1.5);
        ASSERT_TRUE(RewardVideoPopup::instance());
        // In the first round `before` is null and there is nothing to compare. In the second the
        // same popup must remain, and the count below rules out another one beside it.
        EXPECT_TRUE(!offerOpen || RewardVideoPopup::instance() == before) << "no second offer";
        EXPECT_EQ(game.findAll<RewardVideoPopup>().size(), 1u);
    }
    game.screenshot("free_life_offer");
}

// The badge that shows the price of an item the player has none of.
TEST_F(ShopDialogs, ThePanelsPriceBadgeLeavesTheDescriptionUncovered) {
    play(0);
    board->Store->showStoreItemDialog(SHUFFLE);
    game.wait(1.5);
    const auto panel = game.find<StoreInLevelBottomDialog_v2>();
    ASSERT_TRUE(panel);
    // The label has no name to look for, so it is found by the text that it should show.
    const std::string description = L(storefront::itemKey(*PremiumItems::getItem(SHUFFLE), "INFO_DESCRIPTION"));
    Ref<QuelTextRendered> text;
    for (const Ref<QuelElement>& child : panel->children())
        if (const auto label = child.as<QuelTextRendered>(); label && label->text() == description)
            text = label;
    ASSERT_TRUE(text);
    // The badge is recognised among the icon's children as a container that is visible and not
    // fully transparent.
    Ref<QuelElement> badge;
    for (const Ref<QuelElement>& child : game.find("itemIcon").as<QuelElementContainer>()->children())
        if (child.as<QuelElementContainer>() && child->visible && child->alpha > 0)
            badge = child;
    ASSERT_TRUE(badge);

    // The panel is pictured with the badge and then without it. A pixel inside the description
    // that differs between the two was covered by the badge. No wait comes between the pictures,
    // because anything that moved meanwhile would count as a difference.
    const Ref<Bitmap> shown = game.picture();
    game.screenshot("item_panel_price");
    badge->visible = false;
    const Ref<Bitmap> bare = game.picture();
    const Rectangle area = text->getBounds(GameRoot::GameStage->getLayerBase());
    const Point from = game.design(area.left(), area.top()), to = game.design(area.right(), area.bottom());
    int changed = 0;
    // The far ends are cut to the picture's size, so that a description reaching over the edge is
    // not read outside the bitmap.
    for (int y = toInt(from.y); y < std::min(toInt(to.y), shown->height()); ++y)
        for (int x = toInt(from.x); x < std::min(toInt(to.x), shown->width()); ++x)
            changed += shown->getPixel32(x, y) != bare->getPixel32(x, y);
    EXPECT_EQ(changed, 0) << "pixels of the description under the badge";
}

TEST_F(ShopDialogs, AnEmptyTileSellsThePowerupAndArmsIt) {
    // The shuffle costs 250, so 200 coins are not enough and the first tap on the buy button opens
    // the coin store.
    play(200);
    board->Store->showPowerup(SHUFFLE);
    game.wait(1);
    game.tap(board->Store->getStoreItem(SHUFFLE));
    game.wait(1.5);
    tapAndWait("inst_button", 1.5);
    ASSERT_TRUE(GetTokensDialog_v2::isShowing());
    game.back();
    game.wait(1);
    game.screenshot("single_offer");
    // The offer is still open behind the coin store that was left. These 50 coins make up the
    // price, and the same button now sells and leaves a balance of zero.
    PlayerItems::addBucks(50);
    tapAndWait("inst_button", 2);
    game.screenshot("item_panel");
    EXPECT_EQ(PlayerItems::getTokens(), 0);
    ASSERT_TRUE(StoreInLevelItemDialogBase::isShowing());
    EXPECT_TRUE(board->Store->isPowerupActive());
    // Closing the panel disarms the powerup without using it, so the one just bought stays in the
    // inventory.
    tapAndWait("closeButton", 2);
    EXPECT_FALSE(game.find<StoreInLevelBottomDialog_v2>());
    EXPECT_FALSE(board->Store->isPowerupActive());
    EXPECT_EQ(PlayerItems::getInventoryItemCount(SHUFFLE), 1);
}

TEST_F(ShopDialogs, EachPowerupOfTheBarIsBoughtCancelledAndUsedByTaps) {
    play(20000, 70);
    // A plain card, which every powerup may take; a deal may put a bonus or wild card last.
    const auto freeCard = [this] {
        // The search runs from the last clickable card to the first and falls back to the last one
        // if none of them is plain.
        for (auto card = board->ClickableCards.rbegin(); card != board->ClickableCards.rend(); ++card)
            if ((*card)->isNormalCard() && !(*card)->hasWildRank() && !(*card)->isBonusCard())
                return *card;
        return board->ClickableCards.back();
    };
    // Each prepares the board, before the powerup is armed, and gives the point to tap.
    const auto anyCard = [&] { return freeCard()->localToGlobal({}); };
    const auto onTheBoard = [this] { return game.design(512, 380); };
    const auto afterADraw = [&] {
        game.tap(game.design(GameBoard::DRAW_X, GameBoard::DECK_Y));
        game.wait(1.5);
        return onTheBoard();
    };
    // Turns a plain card into a bomb, so that the defuser has something to work on whatever was
    // dealt. The picture has to be set anew after suit and value change.
    const auto aBomb = [&] {
        const Ref<GameCard> card = freeCard();
        card->Suit = GameCard::SUIT_BONUS;
        card->Value = GameCard::BONUS_EXPLOSIVE;
        card->setCardImage();
        return card->localToGlobal({});
    };
    // Pairs each powerup with the function that readies the board for it. These are functions and
    // not points because each use changes the board, so a target worked out in advance could be
    // gone by its turn.
    const std::vector<std::pair<int, std::function<Point()>>> uses{
        {SHUFFLE, onTheBoard}, {PremiumItems::ITEMID_BULLSEYE, anyCard},    {PremiumItems::ITEMID_JOKER, anyCard},
        {DEFUSER, aBomb},      {PremiumItems::ITEMID_ZOVAVEZI, afterADraw}, {PremiumItems::ITEMID_MEGA, onTheBoard}};
    for (const auto& [item, target] : uses) {
        SCOPED_TRACE(item);
        // The target is fixed before the powerup is armed, since a draw or a changed card must not
        // happen while a tap would already use it.
        const Point at = target();
        const int coins = PlayerItems::getTokens();
        board->Store->showPowerup(item);
        game.wait(1);
        const auto tile = board->Store->getStoreItem(item);
        game.tap(tile);
        game.wait(1.5);
        tapAndWait("inst_button", 0.1);
        // The number on the tile is separate from the inventory: it still reads zero just after
        // the purchase and catches up when the bought items have landed.
        EXPECT_EQ(tile->shownCount(), 0) << "the tile counts on landing";
        game.wait(2.4);
        // The amount is read and not fixed, because products differ in how many they hold. The
        // later steps compare with it: unchanged after cancelling, one less after a use.
        const int bought = PlayerItems::getInventoryItemCount(item);
        EXPECT_EQ(tile->shownCount(), bought);
        EXPECT_GT(bought, 0);
        EXPECT_LT(PlayerItems::getTokens(), coins);
        ASSERT_TRUE(board->Store->isPowerupActive()) << "armed after the purchase";
        tapAndWait("closeButton", 2);
        EXPECT_FALSE(board->Store->isPowerupActive());
        EXPECT_EQ(PlayerItems::getInventoryItemCount(item), bought) << "cancelling costs nothing";

        game.tap(tile);
        game.wait(1.5);
        ASSERT_TRUE(board->Store->isPowerupActive()) << "armed from its tile";
        game.tap(at);
        // Being disarmed is not enough. The store must also be available again before the next
        // powerup can be bought.
        ASSERT_TRUE(game.waitUntil([this] { return !board->Store->isPowerupActive() && board->Store->available(); }));
        EXPECT_EQ(PlayerItems::getInventoryItemCount(item), bought - 1) << "a use costs one";
        game.wait(1);
    }
}

TEST_F(ShopDialogs, ServerCatalogueItemsAreBoughtCancelledAndUsedByTaps) {
    constexpr int ANTIDOTE = PremiumItems::ITEMID_ANTISPECIAL_CARD;
    constexpr int FLIPSIDE = PremiumItems::ITEMID_FLIPSIDE;
    // These two items reach the bar through records from the server. The records must be set
    // before play(), while the products they are sold as are taken over by init() after it.
    PremiumItems::ItemList records;
    for (const auto& [id, name] : {std::pair{ANTIDOTE, "antispecial_card"}, std::pair{FLIPSIDE, "flipside"}}) {
        records.push_back(make<msg::PremiumItem>());
        records.back()->setItemId(id);
        records.back()->setName(name);
        records.back()->setSku(name);
        records.back()->setCategory(PremiumItems::CATEGORY_BUFF);
        // The level played is 30, so a minimum of 20 leaves both items unlocked.
        records.back()->setMinLevelid(20);
        list(name, 400, 1, {id}, {1});
    }
    PremiumItems::setPremiumItems(records);
    play(2000);
    InAppPurchase::init(catalogue);
    // One card is given a hazard by hand, so that the antidote's effect can be seen at the end,
    // when the hazard must be gone.
    const Ref<GameCard> card = board->ClickableCards.back();
    card->Special_CardType = GameCard::HAZARD_ROUGH;
    card->setCardImage();
    for (const int item : {ANTIDOTE, FLIPSIDE}) {
        SCOPED_TRACE(item);
        const auto tile = board->Store->getStoreItem(item);
        ASSERT_TRUE(tile) << "the bar sells it";
        board->Store->showPowerup(item);
        game.wait(1);
        game.tap(tile);
        game.wait(1.5);
        tapAndWait("inst_button", 2.5);
        EXPECT_EQ(PlayerItems::getInventoryItemCount(item), 1);
        ASSERT_TRUE(board->Store->isPowerupActive());
        tapAndWait("closeButton", 2);
        EXPECT_FALSE(board->Store->isPowerupActive());
        EXPECT_EQ(PlayerItems::getInventoryItemCount(item), 1);
        game.tap(tile);
        game.wait(1.5);
        ASSERT_TRUE(board->Store->isPowerupActive());
        game.screenshot(fmt::format("armed_{}", item));
        // Unlike the powerups that aim at a card, these two are used by a tap on the middle of the
        // board.
        game.tap(game.design(512, 380));
        ASSERT_TRUE(game.waitUntil([this] { return !board->Store->isPowerupActive() && board->Store->available(); }));
        EXPECT_EQ(PlayerItems::getInventoryItemCount(item), 0);
        game.wait(1);
    }
    EXPECT_EQ(card->Special_CardType, GameCard::HAZARD_NONE);
    EXPECT_EQ(PlayerItems::getTokens(), 2000 - 2 * 400);
}

TEST_F(ShopDialogs, ThePanelSellsThroughItsIconUnlessTheItemIsLocked) {
    play(1000);
    // At level 30 the defuser is still locked. The tap puts its panel away, and no purchase may
    // follow from it.
    board->Store->showStoreItemDialog(DEFUSER);
    game.wait(1);
    game.screenshot("locked_panel");
    game.tap(game.design(460, 570));
    game.wait(1.5);
    ASSERT_FALSE(StoreInLevelItemDialogBase::isShowing());

    board->Store->showStoreItemDialog(SHUFFLE);
    game.wait(1);
    game.screenshot("empty_panel");
    // With the full-screen purchase in use, the icon opens an offer and the button there does the
    // buying.
    tapAndWait("itemIcon", 1.5);
    tapAndWait("inst_button", 3);
    EXPECT_EQ(textOf("quantity"), "1");
    tapAndWait("closeButton", 2);

    // Without the full-screen step the icon itself buys, so one tap is enough here and the item is
    // armed at once. Both purchases together take 550 of the 1,000 coins.
    GameSettings::UseStoreFullScreenPurchase = false;
    board->Store->showStoreItemDialog(PremiumItems::ITEMID_BULLSEYE);
    game.wait(1);
    tapAndWait("itemIcon", 1.5);
    EXPECT_EQ(textOf("quantity"), "1");
    EXPECT_EQ(PlayerItems::getTokens(), 450);
    EXPECT_TRUE(board->Store->isPowerupActive());
}

TEST_F(ShopDialogs, FiveCardsAreBoughtAndDealtAndTheNextIsDrawn) {
    play(1000);
    const int before = board->Draw->length();
    Plus5CardsDialog_v2::showCurrent();
    game.wait(1.5);
    game.screenshot("plus_five");
    tapAndWait("inst_button", 3);
    EXPECT_EQ(PlayerItems::getTokens(), 0);
    EXPECT_EQ(PlayerItems::getInventoryItemUsedCount(PremiumItems::ITEMID_PLUS5), 1);
    // Five cards are added and one of them is drawn straight away, which leaves four more than
    // before. The item counts as used and does not stay in the inventory.
    EXPECT_EQ(board->Draw->length(), before + 4);
}

TEST_F(ShopDialogs, ANewPowerupIsPresentedAndItsFreeCardArmed) {
    // The player has no coins, so what the button gives must be the free card.
    play(0, 10);
    ASSERT_TRUE(StoreInLevelBottomDialogTutorial_v2::isShowing());
    game.screenshot("new_powerup");
    tapAndWait("inst_button", 2.5);
    game.screenshot("free_card_panel");
    // This tap lands beside the panel. While a free card waits to be used, it must not close the
    // panel.
    game.tap(game.design(20, 400));
    game.wait(1);
    EXPECT_TRUE(StoreInLevelItemDialogBase::isShowing()) << "only using the card closes it";
}

TEST_F(WideJapaneseShop, ASegmentsOffersSellTheirOwnProducts) {
    openDefuserOffers();
    game.screenshot("three_offers");
    // The buttons count from zero, so this is the offer of three for 900. It leaves 1,100 coins
    // and adds three defusers, although the product's SKU is not the item's own.
    tapAndWait("inst_BuyButton1", 4);
    game.screenshot("item_panel_wide");
    EXPECT_EQ(PlayerItems::getTokens(), 1100);
    EXPECT_EQ(PlayerItems::getInventoryItemCount(DEFUSER), 3);
    EXPECT_TRUE(StoreInLevelItemDialogBase::isShowing());
}

TEST_F(WideJapaneseShop, ThePanelsBadgeReadsTheCoinsOrTheStoresPriceOfTheProduct) {
    play(0);
    // A coin product has no price from the store, and to show that would read "not available".
    ASSERT_EQ(InAppPurchase::getProductBySKU("shuffle")->localizedPrice(), L("NOT_AVAILABLE"));
    // Both marks are negative, so they cannot be mistaken for a listed price, where zero has a
    // meaning of its own: the product is sold for money.
    constexpr int BUILT_IN = -1, NOT_LISTED = -2;
    const struct {
        int listedAt;
        std::string label;
        bool coin;
    } cases[] = {
        {BUILT_IN, "250", true},
        {310, "310", true},
        {0, "$1.49", false},
        {NOT_LISTED, L("UNAVAILABLE"), false},
    };
    for (const auto& [listedAt, label, coin] : cases) {
        if (listedAt != BUILT_IN) {
            // A fresh catalogue in each round keeps the shuffle of an earlier row from staying
            // listed. The defuser is there so that the list is not empty when the shuffle is left
            // out.
            catalogue = make<msg::StoreProducts>();
            list("defuser", 370, 1);
            if (listedAt != NOT_LISTED)
                list("shuffle", listedAt, 1);
            InAppPurchase::init(catalogue);
            game.wait(0.5);
            // The coin row gets a store price as well, so its label of 310 shows that the coin
            // price wins when a product has both. In the last row there is no product to set it
            // on.
            if (const auto product = InAppPurchase::getProductBySKU("shuffle"))
                product->setLocalizedPrice("$1.49");
        }
        board->Store->showStoreItemDialog(SHUFFLE);
        game.wait(1.5);
        EXPECT_EQ(textOf("price"), label) << listedAt;
        EXPECT_EQ(bool(game.find("priceCoin")), coin) << listedAt;
        if (listedAt > 0)
            game.screenshot("item_panel_price_wide_ja");
        tapAndWait("closeButton", 1.5);
        ASSERT_FALSE(StoreInLevelItemDialogBase::isShowing());
    }
}

TEST_F(WideJapaneseShop, ABundlesRowsFillTheDrawnOnesAddAtTheirStepAndStayCentred) {
    boot(0);
    // The artwork has four rows. The three bundles fill just those, ask for two more, and leave
    // two of them out.
    list("starter_a", 900, 1, {0, 1, SHUFFLE, DEFUSER}, {5, 600, 5, 2});
    list("starter_b", 900, 1, {0, 1, SHUFFLE, DEFUSER, 1009, 1010}, {5, 600, 5, 2, 1, 1});
    list("starter_c", 900, 1, {SHUFFLE, DEFUSER}, {5, 2});
    InAppPurchase::init(catalogue);
    struct Row {
        std::string name;
        double x, y;
    };
    struct Group {
        std::vector<Row> rows;
        double middle = 0, height = 0;
    };
    // Opens a bundle and notes where its rows are drawn. The rows end up in the dialog's picture
    // and cannot be looked up there, so the observer reads each description field as it is drawn
    // and climbs to its row and to the group around it.
    const auto rowsOf = [this](const std::string& sku) {
        Group group;
        TextField::DrawnFieldObserver = [&group](const TextField& field) {
            if (field.name() != "inst_itemDescription")
                return;
            const DisplayObject& row = *field.parent();
            group.rows.push_back({row.name(), row.x(), row.y()});
            const DisplayObject& rows = *row.parent();
            group.height = rows.height();
            group.middle = rows.y() + rows.height() / 2;
        };
        BundleDialog_v2::showCurrent(sku, BundleDialog_v2::LOCATION_MAP);
        game.wait(1.5);
        // The observer refers to the local `group`, so it has to be taken off before the function
        // returns.
        TextField::DrawnFieldObserver = nullptr;
        if (sku == "starter_b")
            game.screenshot("bundle_rows_wide_ja");
        BundleDialog_v2::closeCurrent();
        game.wait(1.5);
        return group;
    };
    const Group drawn = rowsOf("starter_a"), more = rowsOf("starter_b"), fewer = rowsOf("starter_c");
    // Checked before the step is taken from the first two rows. It also shows that each row was
    // drawn once, since a second drawing would be noted as another row.
    ASSERT_EQ(drawn.rows.size(), 4U);
    const double stepX = drawn.rows[1].x - drawn.rows[0].x, stepY = drawn.rows[1].y - drawn.rows[0].y;
    ASSERT_EQ(more.rows.size(), 6U);
    // The added rows must continue the line of the drawn ones: row 5 stands five steps from row 0.
    // These positions are inside the group, so a scaling of the whole group leaves them as they
    // are.
    for (size_t row = 0; row < more.rows.size(); ++row) {
        EXPECT_EQ(more.rows[row].name, fmt::format("inst_bundleLineItem{}", row));
        EXPECT_NEAR(more.rows[row].x, drawn.rows[0].x + stepX * double(row), 1e-6) << row;
        EXPECT_NEAR(more.rows[row].y, drawn.rows[0].y + stepY * double(row), 1e-6) << row;
    }
    // The height that the artwork reserves for the rows is read from a copy of the clip that the
    // dialog has not touched.
    const double bounds =
        clips::createStopped("link_bundle_upsell_items")->get<DisplayObject>("inst_txt_bounds")->height();
    // Makes sure that the case is a real one. If six rows fitted anyway, the next check would not
    // show that the group is shrunk to the bounds.
    ASSERT_GT(stepY * 5, bounds) << "six rows stand taller than the bounds";
    EXPECT_NEAR(more.height, bounds, 1e-6);
    EXPECT_NEAR(more.middle, drawn.middle, 1);
    ASSERT_EQ(fewer.rows.size(), 2U);
    // Two rows fewer make the group two steps lower, while its middle stays where it was.
    EXPECT_NEAR(fewer.height, drawn.height - 2 * stepY, 1e-6);
    EXPECT_NEAR(fewer.middle, drawn.middle, 1e-6);
}

TEST_F(WideJapaneseShop, ASegmentsBuyButtonsAreDrawnAtTheSizeOfTheirOwnSlot) {
    openDefuserOffers();
    const auto dialog = game.find<StoreInLevelBottomDialogFullscreenTiered_v2>();
    ASSERT_TRUE(dialog);
    // An untouched copy of the dialog's artwork gives the size to expect. Each offer is measured
    // against its own slot, because the slots need not be equally large.
    const Ref<Clip> drawn = clips::createStopped("link_dialog_store_segmented");
    for (int offer = 0; offer < 3; ++offer) {
        const std::string slot = fmt::format("inst_BuyButton{}", offer);
        const Rectangle own = drawn->get<DisplayObject>(slot + ".inst_buyBtn")->getBounds(drawn.get());
        const auto button = game.find(slot).as<StretchableButton>();
        ASSERT_TRUE(button) << slot;
        // The face is the button's first child. It is measured alone, as the bounds of the whole
        // button would also take in its label.
        const Ref<QuelImage> face = button->children().front().as<QuelImage>();
        ASSERT_TRUE(face) << slot;
        EXPECT_NEAR(face->getBounds(dialog).width, own.width, 0.5) << slot;
        EXPECT_NEAR(face->getBounds(dialog).height, own.height, 0.5) << slot;
    }
}

TEST_F(WideJapaneseShop, TheCoinAndLivesStoresShowTheirPrices) {
    boot(0);
    GetTokensDialog_v2::showCurrent();
    game.wait(1.5);
    game.screenshot("coin_store_wide_ja");
    std::vector<std::string> prices;
    for (int slot = 0; slot < 5; ++slot)
        prices.push_back(game.find(fmt::format("inst_purchaseBtn{}", slot)).as<StretchableButton>()->text());
    EXPECT_THAT(prices, testing::ElementsAre("$0.99", "$7.99", "$30.99", "$119.99", "$48.99"));
    // Being found is not enough: the restore button must also be within reach of a tap on this
    // screen.
    EXPECT_TRUE(game.reach(game.find("inst_purchaseRestore").as<QuelElement>()));
    game.back();
    game.wait(1);
    openLivesStore(2, 755.5);
    game.screenshot("lives_store_wide_ja");
    // The words around the time are translated, so only the time is compared.
    EXPECT_THAT(textOf("inst_next.inst_text2"), testing::HasSubstr("12:34"));
}

TEST_F(ShopDialogs, ABundleTileOpensItsOfferInTheLevel) {
    play(900);
    list("shuffle", 250, 1);
    list("defuser", 370, 2);
    // Bought singly, five shuffles at 250 and two defusers at 370 the pair come to 1,620. At 900
    // the saving is a little over 44 percent, shown as 40.
    list("starter_a", 900, 1, {SHUFFLE, DEFUSER}, {5, 2});
    InAppPurchase::init(catalogue);
    // The buy button cannot be reached while the product has no price text, so one is set. The
    // purchase itself still takes the 900 coins.
    InAppPurchase::getProductBySKU("starter_a")->setLocalizedPrice("900");
    // The offer ends an hour from now by the server's clock, so it is still running while the test
    // buys it.
    PlayerItems::setBundleOffers(1, "starter_a", Date{GameRoot::ServerTime->currentTime() + 3600 * 1000});
    // The bar is never given an offer to make this tile of; the tile is made here as the bar would.
    const auto tile = make<StoreInLevelBottomItemBundle_v2>(PremiumItems::getItem(PremiumItems::ITEMID_STOREBUNDLE),
                                                            board->Store.get(), "starter_a");
    EXPECT_EQ(tile->sku(), "starter_a");
    EXPECT_FALSE(tile->isLocked());
    // The tag is drawn into the dialog's picture, where only the observer of drawn fields reads it.
    std::set<std::string> drawn;
    TextField::DrawnFieldObserver = [&](const TextField& field) { drawn.insert(field.text()); };
    tile->showDialog();
    game.wait(1.5);
    // The observer refers to the local set and must be gone before the test ends, or later drawing
    // would write into a set that no longer exists.
    TextField::DrawnFieldObserver = nullptr;
    ASSERT_TRUE(BundleDialog_v2::isShowing());
    game.screenshot("bundle_in_level");
    EXPECT_EQ(BundleDialog_v2::saving(*InAppPurchase::getProductBySKU("starter_a")), 40) << "900 for 1,620";
    EXPECT_TRUE(drawn.contains("40% Off!"));
    game.tap("inst_button");
    ASSERT_TRUE(game.waitUntil([] { return !BundleDialog_v2::isShowing(); }));
    EXPECT_EQ(PlayerItems::getInventoryItemCount(SHUFFLE), 5);
    EXPECT_EQ(PlayerItems::getTokens(), 0);
}

TEST_F(ShopDialogs, ABundleGrantsItsItemsAndCloses) {
    boot(900);
    list("shuffle", 250, 1);
    const auto bonus = make<msg::PerkBuff>();
    bonus->setId(19999);
    bonus->setType(msg::PerkBuff::PerkBuffType::POINTS_PLAY_CARD);
    bonus->setDuration(30);
    bonus->setInstant(true);
    // The bundle names its bonus by id alone, so the buff with that id is registered before the
    // dialog looks at the bundle.
    BuffDefHandler::setBuffs({bonus});
    const auto bundle = list("starter_a", 900, 1, {0, 1, SHUFFLE, DEFUSER, 1009}, {5, 600, 5, 2, 1});
    bundle->setBonusItem(bonus->id());
    bundle->setBonusQuantity(1);
    InAppPurchase::init(catalogue);
    BundleDialog_v2::showCurrent("starter_a", BundleDialog_v2::LOCATION_MAP);
    game.wait(1.5);
    EXPECT_FALSE(game.reach(game.find("inst_button").as<QuelElement>())) << "there is no price yet";
    InAppPurchase::getProductBySKU("starter_a")->setLocalizedPrice("900");
    // The dialog is already open when the price arrives. It takes no notice of the product
    // changing by itself, so the event is sent by hand to make the button usable.
    game.root->dispatchEvent(Event(InAppPurchase::ProductsLoaded));
    game.screenshot("bundle");
    game.tap("inst_button");
    ASSERT_TRUE(game.waitUntil([] { return !BundleDialog_v2::isShowing(); }));
    EXPECT_EQ(PlayerItems::getInventoryItemCount(SHUFFLE), 5);
}

} // namespace
} // namespace game_lib
