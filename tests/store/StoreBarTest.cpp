/*
 * Plays real levels to check the powerup bar: the order of its tiles, their counts and locks, the
 * free slot, and how a powerup is armed, paid for or cancelled. A test calls start, which sets
 * board and bar, then awaitPlay or awaitLesson, and only then taps, drags or calls the bar
 * directly. Nearly every action is followed by a wait, since tiles and cards move over time and
 * the checks are about where they come to rest. Inventory changes go through give, which also
 * sends the event that announces them.
 */
#include "game_lib/board/DeckCard.h"
#include "game_lib/board/DrawDeck.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/board/GameCard.h"
#include "game_lib/locale/L.h"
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
#include "game_lib/storefront/StoreInLevelItemDialogBase.h"
#include "game_lib/tutorial/NewTutorialStoreDialog.h"
#include "game_lib/ui/StretchableButton.h"
#include "quelmar/QuelTextRendered.h"
#include "rig/Bot.h"
#include "rig/Game.h"
#include "vux/messages/Store.h"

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
        // Zero means that no number of wins was given: start(12) saves 11 wins, so level 12 is the
        // newest, while start(12, 30) saves 30 and replays it.
        game.savePlayer(levelsWon ? levelsWon : level - 1, 1000);
        game.bootIntoGame();
        // Replaced once the game has booted and before the level starts, so the level begins with
        // an empty list of drops and the tests place powerup cards themselves.
        GameSettings::PowerupDropProbs = {Value::list()};
        board = game.startLevel(level);
        bar = board->Store.as<StoreInLevelBottom_v2>();
    }

    void awaitPlay() {
        const rig::Bot bot(game);
        // Up to 20 rounds: each waits for play to begin and, if it has not, lets the bot deal with
        // whatever is in the way. A successful wait ends the loop without another bot action.
        for (int tries = 0; tries < 20 && !game.waitUntil([this] { return board->Running; }, 1); ++tries)
            bot.whenBlocked(game);
        // Looked at once more because the bot's last action comes after the last wait and may
        // itself have started play.
        if (!board->Running)
            throw Error("play never began\n" + game.outline(3));
        game.wait(1);
    }

    // The same rounds as awaitPlay, but the goal is the tutorial dialog, so the bot stops acting
    // as soon as the lesson is up and leaves it for the test to answer.
    void awaitLesson() {
        const rig::Bot bot(game);
        for (int tries = 0; tries < 20 && !game.waitUntil([] { return !!NewTutorialStoreDialog::instance(); }, 1);
             ++tries)
            bot.whenBlocked(game);
        game.waitFor<NewTutorialStoreDialog>();
        game.wait(1.5);
    }

    std::vector<int> order() const {
        std::vector<int> ids;
        for (const auto& tile : bar->tiles())
            ids.push_back(tile->itemID());
        return ids;
    }

    void expectAtRest() const {
        for (int index = 0; const auto& tile : bar->tiles()) {
            // The first tile sits one icon width in, and each further one an icon width plus 10
            // later: with icons 60 wide that is 60, 130, 200. The macro evaluates its arguments
            // once, so index++ moves on by one per tile.
            EXPECT_NEAR(tile->x(), bar->iconWidth() + (bar->iconWidth() + 10) * index++, 1e-3);
            EXPECT_EQ(tile->scaleX(), 1);
            EXPECT_EQ(tile->y(), 0);
            EXPECT_TRUE(tile->visible);
        }
    }

    // A count of 0 adds nothing and just sends the event, which is how a test announces a removal
    // it made directly in PlayerItems.
    void give(int itemId, int count) {
        PlayerItems::addItemToInventory(itemId, count);
        game.root->dispatchEvent(PlayerItemsEvent(PlayerItemsEvent::ItemUpdateEvent, Value::record({{"ID", itemId}})));
    }

    void drawPowerup(int itemId) {
        board->Draw->insertPowerupAt(itemId, board->Draw->length() - 1); // on the top card, and counted
        game.tap(game.design(GameBoard::DRAW_X, GameBoard::DECK_Y));
        game.wait(2.5);
    }

    void tapAndWait(Point at) {
        game.tap(at);
        game.wait(1.5);
    }

    // A bonus or wild card would play itself rather than take the armed powerup.
    Ref<GameCard> plainFreeCard() const {
        // Takes the first match, so repeated calls give the same card as long as the board does
        // not change.
        for (const Ref<GameCard>& card : board->ClickableCards)
            if (card->isNormalCard() && !card->hasWildRank() && !card->isBonusCard())
                return card;
        throw Error("no plain free card\n" + game.outline(3));
    }

    void tapCard() { game.tap(plainFreeCard()->localToGlobal({})); }

    void awaitPowerupEnd() {
        // Both conditions are needed: the bar must be back in service and no powerup may still be
        // armed. A timeout is recorded as a failure, but the test runs on.
        EXPECT_TRUE(game.waitUntil([this] { return bar->available() && !bar->isPowerupActive(); }));
        game.wait(1.5);
    }

    void swipe(double distance) {
        // A leftward swipe starts 300 to the right of the pole position, which leaves it room:
        // swipe(-130) runs from +300 to +170. A rightward one starts at the pole position itself.
        const Point from = bar->getPolePosition() + Point{distance < 0 ? 300.0 : 0.0, 0};
        game.drag(from, from + Point{distance, 0});
        game.wait(4);
    }

    rig::Game game;
    // Both belong to the level started last, so a test that starts another level must fetch them
    // again.
    Ref<GameBoard> board;
    Ref<StoreInLevelBottom_v2> bar;
};

// The same helpers on a 1792 by 768 screen in Japanese, where the whole row of tiles fits.
class WideStoreBarTest : public StoreBarTest {
protected:
    WideStoreBarTest() : StoreBarTest({.width = 1792, .height = 768, .language = "ja-JP"}) {}
};

TEST_F(StoreBarTest, RollsInByUnlockLevelAndTurnsAsARing) {
    start(12);
    awaitPlay();
    // The tutorial levels used further down agree with this order: BULLSEYE at 10, JOKER at 14,
    // MEGA at 15 and DEFUSER at 62.
    EXPECT_THAT(order(), ElementsAre(SHUFFLE, ZOVAVEZI, BULLSEYE, JOKER, MEGA, DEFUSER));
    expectAtRest();
    give(BULLSEYE, 4);
    game.wait(1);
    game.screenshot("store-bar");

    bar->showPowerup(DEFUSER);
    game.wait(1);
    // DEFUSER comes round from the end to the front and the other five keep their order, as on a
    // ring turned by one place.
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

TEST_F(StoreBarTest, OnlyTheNextPowerupToUnlockNamesItsLevelOnTheLock) {
    start(12);
    awaitPlay();
    // Held in a std::function so that the lambda can call itself through the captured reference.
    // It gathers the texts of an element and everything below it, in child order.
    const std::function<void(const QuelElement&, std::vector<std::string>&)> textsIn =
        [&textsIn](const QuelElement& element, std::vector<std::string>& texts) {
            if (const auto* text = dynamic_cast<const QuelTextRendered*>(&element))
                texts.push_back(text->text());
            if (const auto* container = dynamic_cast<const QuelElementContainer*>(&element))
                for (const Ref<QuelElement>& child : container->children())
                    textsIn(*child, texts);
        };
    int named = 0, locked = 0;
    for (const auto& tile : bar->tiles()) {
        std::vector<std::string> texts;
        textsIn(*tile, texts);
        // With the badge gone, an unlocked tile must have no text left, and neither must a locked
        // one that is not next in line.
        std::erase(texts, "0"); // the count badge of a tile with none
        const int itemId = tile->itemID();
        locked += tile->isLocked();
        if (tile->isLocked() && PremiumItems::isNextToUnlock(itemId)) {
            ++named;
            EXPECT_THAT(texts,
                        ElementsAre(L("LEVEL_NO_NUM"), std::to_string(PremiumItems::getItem(itemId)->minLevelid())));
        } else {
            EXPECT_THAT(texts, testing::IsEmpty()) << itemId;
        }
    }
    EXPECT_EQ(named, 1);
    // At least one more locked tile must have gone through the branch without a label, or the
    // check above would prove little.
    EXPECT_GT(locked, 1);
    game.screenshot("store-bar-locks");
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
    // The same drag that turns the bar in the first test must leave SHUFFLE in front here.
    swipe(-130);
    EXPECT_EQ(order().front(), SHUFFLE);
    expectAtRest();
}

TEST_F(StoreBarTest, FollowsTheObjectiveFromLevel19) {
    start(12, 30);
    awaitPlay();
    // Swapped in on a running board, so the bar is told to sort itself again by hand. With 30 wins
    // saved the player is past level 19, although level 12 is being replayed.
    board->Levelchallenge = LevelChallenge::buildChallenge("onlyFaceCards", {5});
    bar->updateStoreOrder();
    game.wait(1.5);
    EXPECT_THAT(order(), ElementsAre(ZOVAVEZI, BULLSEYE, JOKER, SHUFFLE, DEFUSER, MEGA));
    expectAtRest();
    bar->updateStoreOrder();
    // Checked straight after the call, with no wait, so that a bar which had started to roll out
    // would be caught.
    EXPECT_TRUE(bar->showing()) << "an unchanged order moves nothing";
}

TEST_F(StoreBarTest, ATileCountsAUnitAtATimeUnlessPaused) {
    start(12);
    awaitPlay();
    const auto tile = bar->getStoreItem(SHUFFLE).as<StoreInLevelBottomItem_v2>();
    ASSERT_EQ(tile->shownCount(), 0);
    // Attention is asked for while the tile has nothing to offer, so it must not glow yet. The
    // request stays in force, and the tile glows further down once it has units.
    bar->showAttention();
    EXPECT_FALSE(tile->isGlowing());

    bar->pauseStoreItemDisplayUpdate(SHUFFLE);
    give(SHUFFLE, 4);
    game.wait(1);
    // The inventory already has 4 units here, but the paused tile goes on showing the old count.
    EXPECT_EQ(tile->shownCount(), 0);
    bar->unpauseStoreItemDisplayUpdate(SHUFFLE);
    game.wait(0.3);
    // Halfway through the count: 2 of 4 units after 0.3, and all 4 after another 0.6.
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
    // Both refusals are tried while the slot is empty, so an occupied slot cannot be the reason
    // for them.
    EXPECT_FALSE(bar->movePowerupCardToFreeSlot(ZOVAVEZI, 0, 0)) << "never free";
    EXPECT_FALSE(bar->movePowerupCardToFreeSlot(JOKER, 0, 0)) << "locked";

    drawPowerup(SHUFFLE);
    EXPECT_EQ(PlayerItems::getInventoryItemFreeCount(SHUFFLE), 1);
    game.screenshot("store-free-slot");
    drawPowerup(BULLSEYE);
    // The first card keeps the slot. The second is not counted as a free unit.
    EXPECT_TRUE(bar->getFreePowerupSlot()->offers(SHUFFLE));
    EXPECT_EQ(PlayerItems::getInventoryItemFreeCount(BULLSEYE), 0);
    EXPECT_TRUE(NewTutorialStoreDialog::instance());
    EXPECT_EQ(game.findAll<PowerupCard>().size(), 1u);
}

TEST_F(StoreBarTest, GreatShotsBringTheirTileAndTakeItAway) {
    start(12, 70);
    awaitPlay();
    // The second card sets off 0.2 after the first, so both are under way together and must end up
    // on one tile that counts 2.
    for (const double delay : {0.0, 0.2})
        ASSERT_TRUE(bar->movePowerupCardToStore(GREATSHOT, 200, 200, delay));
    game.wait(3);
    const auto tile = bar->getStoreItemInPolePosition();
    ASSERT_EQ(tile->itemID(), GREATSHOT);
    EXPECT_EQ(tile->shownCount(), 2);
    expectAtRest();

    EXPECT_TRUE(tile->consumePowerup());
    // This takes the last unit, after which the tile has to leave and the remaining ones close up.
    EXPECT_TRUE(tile->consumePowerup());
    game.wait(1);
    EXPECT_FALSE(bar->hasGreatShotsAvailable());
    EXPECT_TRUE(bar->interactive);
    expectAtRest();
}

TEST_F(StoreBarTest, AGreatShotIsArmedFromItsPanelAndTurnsACard) {
    start(12, 70);
    awaitPlay();
    // Earned in play, after the level has begun.
    tapAndWait(game.design(GameBoard::DRAW_X, GameBoard::DECK_Y));
    ASSERT_TRUE(bar->movePowerupCardToStore(GREATSHOT, 200, 200, 0));
    game.wait(3);
    ASSERT_EQ(bar->getStoreItemInPolePosition()->itemID(), GREATSHOT);
    game.screenshot("store-great-shot");
    tapAndWait(bar->getPolePosition());
    ASSERT_TRUE(bar->isPowerupActive());
    ASSERT_TRUE(StoreInLevelItemDialogBase::isShowing()) << "its panel";
    game.screenshot("store-great-shot-panel");
    // Kept from before the tap, because the shot turns it into a bonus card and plainFreeCard
    // would then pass it over. tapCard picks this same card, as nothing on the board changes in
    // between.
    const Ref<GameCard> card = plainFreeCard();
    tapCard();
    awaitPowerupEnd();
    EXPECT_TRUE(card->isBonusCard());
    EXPECT_FALSE(bar->hasGreatShotsAvailable()) << "the tile leaves after its last use";
    EXPECT_NE(order().back(), GREATSHOT);
}

TEST_F(StoreBarTest, OwnedBuffsHaveATileInFrontWhileTheyLast) {
    constexpr int BUFF = 10007;
    start(12);
    PlayerItems::addItemToInventory(BUFF, 2);
    // The buffs can be added only once start has booted the game, so the level is started again to
    // have a bar that begins with them owned.
    board = game.startLevel(12);
    bar = board->Store.as<StoreInLevelBottom_v2>();
    awaitPlay();
    game.screenshot("store-buffs");
    // The tile goes by the id of the buff tile, not by that of the buff in the inventory, yet it
    // counts the 2 buffs owned.
    ASSERT_EQ(order().front(), PremiumItems::ITEMID_PERKBUFF);
    EXPECT_EQ(bar->getStoreItemInPolePosition()->shownCount(), 2);

    PlayerItems::removeItemFromInventory(BUFF, 2);
    give(BUFF, 0);
    game.wait(1);
    EXPECT_EQ(order().front(), SHUFFLE);
    expectAtRest();
}

TEST_F(StoreBarTest, ATappedTileArmsItsPowerupAndACardTapPaysForIt) {
    start(12);
    awaitPlay();
    give(SHUFFLE, 2);
    tapAndWait(bar->getPolePosition());
    EXPECT_TRUE(bar->isPowerupActive());
    EXPECT_TRUE(bar->isDropdownDialogShowing());
    game.screenshot("store-armed");
    StoreInLevelItemDialogBase::closeCurrent();
    game.wait(1.5);
    EXPECT_FALSE(bar->isPowerupActive());
    EXPECT_FALSE(bar->isDropdownDialogShowing());
    // Closing the panel disarms the powerup without charge; the unit is paid for when a card is
    // tapped, which takes the count from 2 to 1 below.
    EXPECT_EQ(PlayerItems::getInventoryItemCount(SHUFFLE), 2);

    tapAndWait(bar->getPolePosition());
    tapCard();
    // Short on purpose: the bar has to be seen in its in-use position before the powerup ends and
    // it returns.
    game.wait(0.3);
    EXPECT_EQ(bar->y(), StoreInLevelBottom_v2::STORE_IN_USE_Y);
    awaitPowerupEnd();
    EXPECT_EQ(PlayerItems::getInventoryItemCount(SHUFFLE), 1);
    EXPECT_EQ(bar->y(), StoreInLevelBottom_v2::STORE_AVAILABLE_Y);
    EXPECT_TRUE(bar->interactive);
}

TEST_F(StoreBarTest, AReleaseUpTo15PointsAsideIsATapAndFurtherIsASwipe) {
    start(12);
    awaitPlay();
    give(SHUFFLE, 2);
    for (const auto& [aside, taps] : {std::pair{15.0, true}, std::pair{16.0, false}}) {
        const Point from = bar->getPolePosition();
        // The offset is added in the bar's own coordinates and turned back into screen ones, so 15
        // and 16 are points of the bar whatever the scale of the screen.
        game.drag(from, bar->localToGlobal(bar->globalToLocal(from) + Point{aside, 0}));
        game.wait(1.5);
        EXPECT_EQ(bar->isStoreItemDialogShowing(), taps) << aside << " points";
        StoreInLevelItemDialogBase::closeCurrent();
        game.wait(1.5);
    }
}

// The dialog of a locked tile arms its powerup too, with nothing to pay for it.
TEST_F(StoreBarTest, ATapOnTheBoardCancelsAPowerupThatThePlayerCannotPayFor) {
    start(12);
    awaitPlay();
    const int itemId = DEFUSER;
    ASSERT_TRUE(bar->getStoreItem(itemId)->isLocked());
    ASSERT_EQ(PlayerItems::getInventoryItemCount(itemId), 0);
    bar->showStoreItemDialog(itemId);
    game.wait(1.5);
    ASSERT_TRUE(bar->isPowerupActive());
    // Shows afterwards that the tap was used up by cancelling: the card under it must not have
    // been played as well.
    const size_t played = board->PlayedPile.size();

    tapCard();
    awaitPowerupEnd();
    EXPECT_FALSE(bar->isStoreItemDialogShowing());
    EXPECT_EQ(board->PlayedPile.size(), played);
    EXPECT_EQ(PlayerItems::getInventoryItemUsedCount(itemId), 0);
    EXPECT_TRUE(bar->interactive);
}

TEST_F(StoreBarTest, TheFreeCardIsSpentBeforeBoughtUnits) {
    start(12);
    awaitPlay();
    Settings::setSeen(Settings::TUTORIAL_FREE_POWERUP);
    // One bought unit beside the one about to be drawn, so the counts at the end tell which of the
    // two was spent.
    give(SHUFFLE, 1);
    drawPowerup(SHUFFLE);
    tapAndWait(bar->getFreePowerupSlot()->getWorldDestinationPoint());
    game.screenshot("store-armed-free");
    tapCard();
    awaitPowerupEnd();
    EXPECT_FALSE(bar->hasFreePowerup());
    EXPECT_EQ(PlayerItems::getInventoryItemFreeCount(SHUFFLE), 0);
    EXPECT_EQ(PlayerItems::getInventoryItemPurchasedCount(SHUFFLE), 1);
}

TEST_F(StoreBarTest, Level6HandsOutAShuffleWithoutTheBar) {
    start(6);
    awaitPlay();
    game.tap(game.waitFor<StretchableButton>());
    game.wait(3);
    game.screenshot("store-level-6");
    EXPECT_TRUE(bar->isPowerupActive());
    EXPECT_TRUE(bar->getFreePowerupSlot()->offers(SHUFFLE));
    // The powerup is armed from the free slot although the bar itself stays away, and the card tap
    // then uses it up as usual.
    EXPECT_FALSE(bar->showing());
    tapCard();
    awaitPowerupEnd();
    EXPECT_FALSE(bar->hasFreePowerup());
}

// Runs once for each pair of level and item below. start is given no number of wins, so the level
// is the player's newest: 62 saves 61 wins.
class FreeTutorialCard : public StoreBarTest, public testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(FreeTutorialCard, WaitsInTheFreeSlotOnItsUnlockLevel) {
    const auto [level, itemId] = GetParam();
    start(level);
    awaitPlay();
    EXPECT_TRUE(bar->getFreePowerupSlot()->offers(itemId));
    // Nothing has been drawn by this point, so the free unit comes from starting the level.
    EXPECT_EQ(PlayerItems::getInventoryItemFreeCount(itemId), 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, FreeTutorialCard,
                         testing::Values(std::pair{10, BULLSEYE}, std::pair{14, JOKER}, std::pair{15, MEGA},
                                         std::pair{62, DEFUSER}));

TEST_F(StoreBarTest, TheLessonOfLevel7LeadsToTheFirstOffer) {
    start(7);
    awaitLesson();
    game.screenshot("store-level-7");
    tapAndWait(bar->getPolePosition());
    game.screenshot("store-level-7-offer");
    EXPECT_TRUE(bar->isStoreItemDialogShowing());
    // The back key has to close the offer and hand the bar back to the player, with the lesson
    // marked as seen.
    game.back();
    game.wait(1.5);
    EXPECT_FALSE(bar->isStoreItemDialogShowing());
    EXPECT_TRUE(bar->interactive);
    EXPECT_TRUE(Settings::hasSeen(Settings::TUTORIAL_STORE));
}

TEST_F(StoreBarTest, TheLessonOfLevel8PointsAtTheZovavezi) {
    start(8);
    // Given before the lesson opens, so the player owns a unit and the tap on the tile arms the
    // powerup.
    give(ZOVAVEZI, 1);
    awaitLesson();
    game.screenshot("store-level-8");
    EXPECT_EQ(order().front(), ZOVAVEZI);
    tapAndWait(bar->getPolePosition());
    game.screenshot("store-level-8-after");
    EXPECT_TRUE(bar->isPowerupActive());
    EXPECT_FALSE(NewTutorialStoreDialog::instance());
    EXPECT_TRUE(Settings::hasSeen(Settings::TUTORIAL_ZOVAVEZI_STORE));
}

} // namespace
} // namespace game_lib
