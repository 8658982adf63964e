#include "game_lib/board/DeckCard.h"
#include "game_lib/board/DrawDeck.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/board/GameCard.h"
#include "game_lib/map/challenge/LevelChallenge.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/player/PremiumItems.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/root/PlayerItemsEvent.h"
#include "game_lib/settings/GameSettings.h"
#include "game_lib/settings/Settings.h"
#include "game_lib/storefront/FreePowerupContainer.h"
#include "game_lib/storefront/PowerupCard.h"
#include "game_lib/storefront/StoreBottom_v2/StoreInLevelBottomItem_v2.h"
#include "game_lib/storefront/StoreBottom_v2/StoreInLevelBottom_v2.h"
#include "game_lib/tutorial/NewTutorialStoreDialog.h"
#include "rig/Game.h"

#include <gmock/gmock.h>

namespace game_lib {
namespace {

using testing::ElementsAre;

constexpr int ZOVAVEZI = PremiumItems::ITEMID_ZOVAVEZI;
constexpr int DEFUSER = PremiumItems::ITEMID_DEFUSER;
constexpr int SHUFFLE = PremiumItems::ITEMID_SHUFFLE;
constexpr int MEGA = PremiumItems::ITEMID_MEGA;
constexpr int JOKER = PremiumItems::ITEMID_JOKER;
constexpr int BULLSEYE = PremiumItems::ITEMID_BULLSEYE;
constexpr int GREATSHOT = PremiumItems::ITEMID_GREATSHOT;

class StoreBarTest : public testing::Test {
protected:
    explicit StoreBarTest(const rig::Options& options = {}) : game(options) {}

    // Starts the player's newest level, or replays an earlier one.
    void start(int level, int levelsWon = 0) {
        game.savePlayer(levelsWon ? levelsWon : level - 1, 1000);
        game.bootIntoGame();
        GameSettings::PowerupDropProbs = {Value::list()};
        board = game.startLevel(level);
        bar = board->Store.as<StoreInLevelBottom_v2>();
    }

    void awaitPlay() {
        for (int tries = 0; tries < 10 && !game.waitUntil([this] { return board->Running; }, 4); ++tries)
            game.tap(game.design(512, 60));
        ASSERT_TRUE(board->Running) << game.outline();
        game.wait(1);
    }

    std::vector<int> order() const {
        std::vector<int> ids;
        for (const auto& tile : bar->tiles())
            ids.push_back(tile->itemID());
        return ids;
    }

    void expectAtRest() const {
        for (int index = 0; const auto& tile : bar->tiles()) {
            EXPECT_NEAR(tile->x(), bar->iconWidth() + (bar->iconWidth() + 10) * index++, 1e-3);
            EXPECT_EQ(tile->scaleX(), 1);
            EXPECT_EQ(tile->y(), 0);
            EXPECT_TRUE(tile->visible);
        }
    }

    void give(int itemId, int count) {
        PlayerItems::addItemToInventory(itemId, count);
        game.root->dispatchEvent(PlayerItemsEvent(PlayerItemsEvent::ItemUpdateEvent, Value::record({{"ID", itemId}})));
    }

    void drawPowerup(int itemId) {
        board->Draw->getTopCard()->addDrawPowerup(itemId);
        game.tap(game.design(GameBoard::DRAW_X, GameBoard::DECK_Y));
        game.wait(2.5);
    }

    void swipe(double distance) {
        const Point from = bar->getPolePosition() + Point{distance < 0 ? 300.0 : 0.0, 0};
        game.drag(from, from + Point{distance, 0});
        game.wait(4);
    }

    rig::Game game;
    Ref<GameBoard> board;
    Ref<StoreInLevelBottom_v2> bar;
};

class WideStoreBarTest : public StoreBarTest {
protected:
    WideStoreBarTest() : StoreBarTest({.width = 1366, .height = 768, .language = "ja-JP"}) {}
};

TEST_F(StoreBarTest, RollsInByUnlockLevelAndTurnsAsARing) {
    start(12);
    awaitPlay();
    EXPECT_THAT(order(), ElementsAre(SHUFFLE, ZOVAVEZI, BULLSEYE, JOKER, MEGA, DEFUSER));
    expectAtRest();
    give(BULLSEYE, 4);
    game.wait(1);
    game.screenshot("store-bar");

    bar->showPowerup(DEFUSER);
    game.wait(1);
    EXPECT_THAT(order(), ElementsAre(DEFUSER, SHUFFLE, ZOVAVEZI, BULLSEYE, JOKER, MEGA));
    expectAtRest();

    swipe(-130);
    EXPECT_NE(order().front(), DEFUSER);
    EXPECT_FALSE(bar->isStoreItemDialogShowing()) << "a swipe is no tap";
    expectAtRest();

    bar->closeStore();
    game.wait(1);
    for (const auto& tile : bar->tiles())
        EXPECT_FALSE(tile->visible);
}

TEST_F(WideStoreBarTest, ABarThatFitsCannotBeSwiped) {
    start(12);
    awaitPlay();
    give(BULLSEYE, 4);
    drawPowerup(SHUFFLE);
    game.screenshot("store-bar-wide-tip");
    game.tap(game.design(512, 60));
    game.wait(1);
    game.screenshot("store-bar-wide");
    swipe(-130);
    EXPECT_EQ(order().front(), SHUFFLE);
    expectAtRest();
}

TEST_F(StoreBarTest, FollowsTheObjectiveFromLevel19) {
    start(12, 30);
    awaitPlay();
    board->Levelchallenge = LevelChallenge::buildChallenge("onlyFaceCards", {5});
    bar->updateStoreOrder();
    game.wait(1.5);
    EXPECT_THAT(order(), ElementsAre(ZOVAVEZI, BULLSEYE, JOKER, SHUFFLE, DEFUSER, MEGA));
    expectAtRest();
    bar->updateStoreOrder();
    EXPECT_TRUE(bar->showing()) << "an unchanged order moves nothing";
}

TEST_F(StoreBarTest, ATileCountsAUnitAtATimeUnlessPaused) {
    start(12);
    awaitPlay();
    const auto tile = bar->getStoreItem(SHUFFLE).as<StoreInLevelBottomItem_v2>();
    ASSERT_EQ(tile->shownCount(), 0);
    bar->showAttention();
    EXPECT_FALSE(tile->isGlowing());

    bar->pauseStoreItemDisplayUpdate(SHUFFLE);
    give(SHUFFLE, 4);
    game.wait(1);
    EXPECT_EQ(tile->shownCount(), 0);
    bar->unpauseStoreItemDisplayUpdate(SHUFFLE);
    game.wait(0.3);
    EXPECT_EQ(tile->shownCount(), 2);
    game.wait(0.6);
    EXPECT_EQ(tile->shownCount(), 4);
    EXPECT_TRUE(tile->isGlowing());
    bar->hideAttention();
    EXPECT_FALSE(tile->isGlowing());
}

TEST_F(StoreBarTest, TheFreeSlotHoldsOneDrawnCard) {
    start(12);
    awaitPlay();
    Settings::setSeen(Settings::TUTORIAL_FREE_POWERUP);
    EXPECT_FALSE(bar->movePowerupCardToFreeSlot(ZOVAVEZI, 0, 0)) << "never free";
    EXPECT_FALSE(bar->movePowerupCardToFreeSlot(JOKER, 0, 0)) << "locked";

    drawPowerup(SHUFFLE);
    EXPECT_EQ(PlayerItems::getInventoryItemFreeCount(SHUFFLE), 1);
    game.screenshot("store-free-slot");
    drawPowerup(BULLSEYE);
    EXPECT_TRUE(bar->getFreePowerupSlot()->offers(SHUFFLE));
    EXPECT_EQ(PlayerItems::getInventoryItemFreeCount(BULLSEYE), 0);
    EXPECT_TRUE(NewTutorialStoreDialog::instance());
    EXPECT_EQ(game.findAll<PowerupCard>().size(), 1u);
}

TEST_F(StoreBarTest, GreatShotsBringTheirTileAndTakeItAway) {
    start(12, 70);
    awaitPlay();
    for (const double delay : {0.0, 0.2})
        ASSERT_TRUE(bar->movePowerupCardToStore(GREATSHOT, 200, 200, delay));
    game.wait(3);
    const auto tile = bar->getStoreItemInPolePosition();
    ASSERT_EQ(tile->itemID(), GREATSHOT);
    EXPECT_EQ(tile->shownCount(), 2);
    expectAtRest();

    EXPECT_TRUE(tile->consumePowerup());
    EXPECT_TRUE(tile->consumePowerup());
    game.wait(1);
    EXPECT_FALSE(bar->hasGreatShotsAvailable());
    EXPECT_TRUE(bar->interactive);
    expectAtRest();
}

} // namespace
} // namespace game_lib
