/*
 * Plays real levels to test powerups, perks and buffs: arming, cancelling, using and undoing, with
 * the effects, signs, sounds and dialogs that go with them. A test calls start() first, which
 * deals known faces, then arms an item with arm() or pick(), uses it by a tap or through
 * useWithoutTile(), and lets awaitEnd() check that it is finished and paid for. Waits are in
 * seconds and tuned to the animations, so a changed duration in the game can shift what a check
 * sees.
 */
#include "game_lib/assets/TitleScreen.h"
#include "game_lib/board/DrawDeck.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/board/GameCard.h"
#include "game_lib/hud/NotificationStrip.h"
#include "game_lib/perksbuffs/BuffDefHandler.h"
#include "game_lib/perksbuffs/PerkBuffManager.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/player/PremiumItems.h"
#include "game_lib/premiumPowerups/ItemInfoDialog.h"
#include "game_lib/premiumPowerups/MegaPowerup.h"
#include "game_lib/premiumPowerups/PremiumPowerupBase.h"
#include "game_lib/premiumPowerups/PreviewEffects.h"
#include "game_lib/premiumPowerups/PrevisAnimationBase.h"
#include "game_lib/premiumPowerups/WildRun.h"
#include "game_lib/settings/GameSettings.h"
#include "game_lib/storefront/StoreInLevelBase.h"
#include "game_lib/storefront/StoreInLevelItemBase.h"
#include "game_lib/storefront/StoreInLevelItemDialogBase.h"
#include "game_lib/ui/new_dialogs/NewChallengeInfoPopUp.h"
#include "quelmar/QuelTextRendered.h"
#include "rig/Game.h"
#include "rig/Perks.h"
#include "runtime/audio/AudioDevice.h"
#include "runtime/audio/Sound.h"
#include "runtime/audio/SoundChannel.h"
#include "vux/messages/Perks.h"
#include "vux/messages/Player.h"

#include <gmock/gmock.h>

namespace game_lib {
namespace {

using Items = PremiumItems;
using Type = msg::PerkBuff::PerkBuffType;

class PowerupTest : public testing::Test {
protected:
    void SetUp() override {
        game.savePlayer(30);
        game.bootIntoGame();
        GameSettings::PowerupDropProbs = {Value::list()};
    }

    // Begins level 12, dismisses the objective and replaces the dealt faces, so that a test knows
    // which cards can be played.
    void start() {
        board = game.startLevel(12);
        const auto objective = game.waitFor<NewChallengeInfoPopUp>();
        game.wait(1.5);
        game.tap(objective->findChildByName("inst_btn"));
        // Thrown instead of asserted: a failed ASSERT would leave only this helper, and the test
        // would go on with a board that is not running.
        if (!game.waitUntil([this] { return board->Running; }))
            throw Error("play never began");
        game.wait(1);
        // Ranks run from 1 to 5 by position, so child 0 gets 1, child 4 gets 5 and child 5 gets 1
        // again. None is next to the 9 on the discard pile, so a card plays only when a test gives
        // it a fitting face, such as a 10, or a powerup allows it.
        for (const Ref<GameCard>& card : board->tableauCards())
            setFace(card, 1 + board->CardHolder->getChildIndex(card) % 5, GameCard::SUIT_CLUBS);
        setFace(board->CurrentDiscard, 9, GameCard::SUIT_HEARTS);
    }

    // The fields are written first and the picture is rebuilt from them afterwards; without that
    // call the card would keep showing its old face.
    static void setFace(GameCard* card, int value, int suit) {
        card->Value = value;
        card->Suit = suit;
        card->setCardImage();
    }

    // Starts the powerup straight from the store object, passing over its tile. One item is added
    // and stays in the inventory until the powerup is used, which the cancelling test relies on.
    void arm(int itemId) {
        PlayerItems::addItemToInventory(itemId);
        board->Store->startPowerup(itemId);
        game.wait(0.9);
    }

    // Arms it as the player does, from its tile.
    void pick(int itemId) {
        // Each call adds one item, which is what lets awaitEnd() expect none afterwards.
        PlayerItems::addItemToInventory(itemId);
        board->Store->showPowerup(itemId);
        game.wait(1);
        game.tap(board->Store->getStoreItem(itemId));
        game.wait(1.2);
        ASSERT_TRUE(board->Store->isPowerupActive());
    }

    void tapBoard() { game.tap(game.design(512, 380)); }
    // For an item that has no tile to pay with.
    void useWithoutTile(GameCard* card = nullptr) {
        // Takes the item away by hand in place of the payment, then reports the hit directly. A
        // null card stands for a use that is aimed at no card in particular.
        PlayerItems::removeItemFromInventory(board->Store->currPowerup()->itemID());
        board->Store->currPowerup()->onCardHit(card);
    }

    // Looks up the last clickable card anew at each call, so after a play it gives a different
    // one. Tests that need the same card again keep their own reference. The list must not be
    // empty.
    Ref<GameCard> freeCard() const { return board->ClickableCards.back(); }

    // Waits for the powerup to end and for the store to be ready for the next one. The count of 0
    // holds only if a single item was in stock, so a test that stocks two has to wait by itself.
    void awaitEnd(int itemId) {
        ASSERT_TRUE(game.waitUntil([this] { return !board->Store->isPowerupActive() && board->Store->available(); }));
        EXPECT_EQ(PlayerItems::getInventoryItemCount(itemId), 0);
    }

    using Pose = std::tuple<double, double, double, double, int, bool, int, bool>;
    // Position and rotation are rounded, which hides the tiny remainders of an animation, while
    // the scale must match exactly. Ranks are left out on purpose: a shuffle moves them and must
    // still leave the poses equal.
    std::vector<Pose> poses() const {
        std::vector<Pose> all;
        for (const Ref<GameCard>& card : board->tableauCards())
            all.emplace_back(std::round(card->x()), std::round(card->y()), std::round(card->rotation()), card->scaleX(),
                             card->Suit, card->interactive, card->Special_CardType, card->Facedown);
        return all;
    }

    static long playing(std::string_view sound) {
        return std::ranges::count_if(AudioDevice::channels(), [sound](const Ref<SoundChannel>& channel) {
            return channel->playing() && channel->sound()->name() == sound;
        });
    }

    // In the same order as poses(), so that one card can be compared before and after.
    std::vector<int> ranks() const {
        std::vector<int> all;
        for (const Ref<GameCard>& card : board->tableauCards())
            all.push_back(card->Value);
        return all;
    }

    rig::Game game;
    Ref<GameBoard> board;
};

// Every item is armed and put away on the same board, so whatever one of them leaves behind also
// fails the turns after it.
TEST_F(PowerupTest, CancellingRestoresEveryCardAndCostsNothing) {
    start();
    const auto before = poses();
    // Compared by identity later on, because an armed joker takes the place of the current discard
    // and a card with an equal face would not prove that the old one came back.
    const Ref<GameCard> discard = board->CurrentDiscard;
    for (const int item : {1002, 1004, 1005, 1006, 1007, 1008, 1009, 1010, 1011}) {
        SCOPED_TRACE(item);
        arm(item);
        board->Store->hidePowerup();
        game.wait(1);
        EXPECT_FALSE(board->Store->isPowerupActive() || MegaPowerup::isCurrentlyActive());
        EXPECT_EQ(poses(), before);
        EXPECT_TRUE(board->CurrentDiscard == discard && board->VisibleDiscard == discard);
        EXPECT_EQ(PlayerItems::getInventoryItemCount(item), 1);
    }
}

TEST_F(PowerupTest, CancellingTheJokerOverTwoPilesGivesTheFirstItsOwnTopBack) {
    // One play is enough to open the second pile with these triggers, so the single 10 on the 9
    // below brings it about.
    GameSettings::FlawlessTrigger = GameSettings::SuperFlawlessTrigger = 1;
    start();
    setFace(freeCard(), 10, GameCard::SUIT_SPADES);
    game.tap(freeCard());
    game.wait(4);
    ASSERT_TRUE(board->DoubleDeal && board->CurrentDiscard2);
    const Ref<GameCard> first = board->CurrentDiscard;
    const Ref<GameCard> second = board->CurrentDiscard2;
    // This is what makes the case hard: the newest card of the played pile belongs to the second
    // pile, so handing it back to the first would restore the wrong card.
    ASSERT_TRUE(board->PlayedPile.back() == second) << "the second pile's card was laid last";
    arm(Items::ITEMID_JOKER);
    EXPECT_TRUE(board->CurrentDiscard->isJoker());
    board->Store->hidePowerup();
    game.wait(1);
    EXPECT_TRUE(board->CurrentDiscard == first && board->VisibleDiscard == first);
    EXPECT_TRUE(board->CurrentDiscard2 == second && board->VisibleDiscard2 == second);
}

TEST_F(PowerupTest, TheJokerPlaysAnyCardAndTheUndoTakesAPlayBackOnce) {
    start();
    const int count = board->CardsOnBoard;
    const Ref<GameCard> played = freeCard();
    pick(Items::ITEMID_JOKER);
    EXPECT_TRUE(board->CurrentDiscard->isJoker());
    EXPECT_TRUE(board->ZeredusWildParticles->running()) << "it sparkles";
    game.screenshot("powerup-joker");
    game.tap(played);
    awaitEnd(Items::ITEMID_JOKER);
    game.wait(1);
    // The card has a rank from 1 to 5 and would not go on the 9, so its place on the pile is the
    // joker's doing.
    EXPECT_TRUE(board->CurrentDiscard == played);

    // One rank above the card just played, so this second play follows the ordinary rule and gives
    // the undo a move to take back.
    setFace(freeCard(), played->Value + 1, GameCard::SUIT_SPADES);
    game.tap(freeCard());
    game.wait(1);
    ASSERT_EQ(board->CardsOnBoard, count - 2);
    pick(Items::ITEMID_ZOVAVEZI);
    game.wait(1.7);
    game.screenshot("powerup-undo");
    tapBoard();
    awaitEnd(Items::ITEMID_ZOVAVEZI);
    game.wait(1);
    EXPECT_EQ(board->CardsOnBoard, count - 1);
    EXPECT_TRUE(board->VisibleDiscard == played && played->isOnStage());
    // The first play is still on the pile, but a single undo does not open the way to another one.
    EXPECT_FALSE(board->canZovaveziLastCard());
}

TEST_F(PowerupTest, TheUndoOfADrawShowsTheCardBeneathAndPutsTheDrawnCardBack) {
    start();
    const Ref<GameCard> before = board->CurrentDiscard;
    const int left = board->Draw->length();
    game.tap(game.design(GameBoard::DRAW_X, GameBoard::DECK_Y));
    game.wait(1);
    // Kept as value and suit, not as a card, since the undo returns the card to the deck and the
    // final draw may show the same face on another object.
    const std::pair drawn{board->CurrentDiscard->Value, board->CurrentDiscard->Suit};
    ASSERT_NE(board->CurrentDiscard, before);
    // A covered card leaves the stage, so the preview of the undo has to bring it back before it
    // folds the top one away.
    EXPECT_FALSE(before->isOnStage());
    pick(Items::ITEMID_ZOVAVEZI);
    EXPECT_TRUE(before->isOnStage()) << "the card beneath lies under the folding top";
    tapBoard();
    awaitEnd(Items::ITEMID_ZOVAVEZI);
    game.wait(1);
    EXPECT_TRUE(board->CurrentDiscard == before && board->VisibleDiscard == before);
    EXPECT_EQ(board->Draw->length(), left);
    EXPECT_FALSE(board->canZovaveziLastCard());
    game.tap(game.design(GameBoard::DRAW_X, GameBoard::DECK_Y));
    game.wait(1);
    EXPECT_EQ(std::pair(board->CurrentDiscard->Value, board->CurrentDiscard->Suit), drawn) << "the same card again";
}

TEST_F(PowerupTest, TheShuffleLandsTheSameFacesInOtherPlaces) {
    start();
    // The hazard is part of poses(), so the comparison at the end also shows that it stays at its
    // place while the ranks move.
    board->ClickableCards.front()->Special_CardType = GameCard::HAZARD_ROUGH;
    board->ClickableCards.front()->setCardImage();
    const auto places = poses();
    const auto before = ranks();
    pick(Items::ITEMID_SHUFFLE);
    tapBoard();
    game.wait(0.2);
    // On the wild rank, any card that took a tap would play.
    setFace(board->CurrentDiscard, GameCard::RANKS_PER_SUIT, GameCard::SUIT_HEARTS);
    // Loops over a copy, because a tap that did play a card would change the clickable list in the
    // middle of the loop.
    for (const Ref<GameCard>& card : CardList(board->ClickableCards))
        game.tap(card->localToGlobal({0, 0}));
    game.screenshot("powerup-shuffle");
    awaitEnd(Items::ITEMID_SHUFFLE);
    EXPECT_EQ(poses(), places);
    // The order must differ while the collection of ranks stays the same; a shuffle that put
    // everything back in place would fail here.
    EXPECT_NE(ranks(), before);
    EXPECT_THAT(ranks(), testing::UnorderedElementsAreArray(before));
    // Taps were held off during the shuffle, and the cards must take them again afterwards.
    EXPECT_TRUE(game.reach(freeCard()));
}

TEST_F(PowerupTest, OneCardIsChangedBackAndForthAndThenShot) {
    start();
    const Ref<GameCard> card = freeCard();
    // Used without its tile, on a chosen card, to make the bonus card that the defuser then turns
    // back into a ranked one.
    arm(Items::ITEMID_GREATSHOT);
    useWithoutTile(card);
    awaitEnd(Items::ITEMID_GREATSHOT);
    EXPECT_TRUE(card->isBonusCard());

    pick(Items::ITEMID_DEFUSER);
    game.tap(card);
    game.wait(1.5);
    game.screenshot("powerup-defuser");
    awaitEnd(Items::ITEMID_DEFUSER);
    EXPECT_TRUE(card->hasRank());

    // A free item takes the same path to its end. The card has its rank back already, so the tap
    // goes to the board and not to a card.
    PlayerItems::addFreeItemToInventory(Items::ITEMID_DEFUSER);
    board->Store->startPowerup(Items::ITEMID_DEFUSER);
    tapBoard();
    awaitEnd(Items::ITEMID_DEFUSER);

    // The defuser leaves the card with a rank this test did not choose, so it gets a known one
    // that does not fit on the 9.
    setFace(card, 3, GameCard::SUIT_CLUBS);
    const int count = board->CardsOnBoard;
    pick(Items::ITEMID_BULLSEYE);
    game.tap(card);
    game.wait(0.35);
    game.screenshot("powerup-bullseye");
    awaitEnd(Items::ITEMID_BULLSEYE);
    EXPECT_EQ(board->CardsOnBoard, count - 1);
    EXPECT_GT(board->TotalScore(), 0);
    // A shot card scores and leaves the board but does not go onto the pile, so the 9 stays on
    // top.
    EXPECT_EQ(board->CurrentDiscard->Value, 9);
}

TEST_F(PowerupTest, ATapWhileAUsedPowerupRunsIsTakenAndDoesNothing) {
    start();
    const Ref<GameCard> shot = freeCard();
    const Ref<GameCard> other = board->ClickableCards.front();
    ASSERT_NE(shot, other);
    // A 10 fits on the 9, so this card would be played if the second tap got through.
    setFace(other, 10, GameCard::SUIT_SPADES);
    const int count = board->CardsOnBoard;
    // With the one from pick() there are two in stock. One must be left at the end: if the second
    // tap used another, the count would be 0.
    PlayerItems::addItemToInventory(Items::ITEMID_BULLSEYE);
    pick(Items::ITEMID_BULLSEYE);
    game.tap(shot);
    game.wait(0.2);
    ASSERT_TRUE(board->Store->isPowerupActive());
    game.tap(other);
    // Not awaitEnd(), which would insist on an empty stock.
    ASSERT_TRUE(game.waitUntil([this] { return !board->Store->isPowerupActive() && board->Store->available(); }));
    game.wait(0.5);
    EXPECT_EQ(board->CardsOnBoard, count - 1);
    EXPECT_TRUE(other->isOnStage() && other->Value == 10) << "the second tap played nothing";
    EXPECT_EQ(PlayerItems::getInventoryItemCount(Items::ITEMID_BULLSEYE), 1) << "one use costs one item";
}

TEST_F(PowerupTest, BoardWidePowerupsFlipSuitsAndClearHazards) {
    start();
    arm(Items::ITEMID_FLIPSIDE);
    useWithoutTile();
    awaitEnd(Items::ITEMID_FLIPSIDE);
    game.wait(0.3);
    // Face-up cards turn from clubs to diamonds, while face-down ones keep the suit that start()
    // gave them.
    for (const Ref<GameCard>& card : board->tableauCards())
        EXPECT_EQ(card->Suit, card->Facedown ? GameCard::SUIT_CLUBS : GameCard::SUIT_DIAMONDS);

    freeCard()->Special_CardType = GameCard::HAZARD_ROUGH;
    freeCard()->setCardImage();
    arm(Items::ITEMID_ANTISPECIAL_CARD);
    useWithoutTile();
    awaitEnd(Items::ITEMID_ANTISPECIAL_CARD);
    EXPECT_EQ(freeCard()->Special_CardType, GameCard::HAZARD_NONE);
}

// Each effect is stopped partway and must leave the card exactly as found. Their ways of stopping
// differ: a buzz ends within the call, a swing runs to its end, and a flip or fold turns back at
// once.
TEST_F(PowerupTest, PreviewEffectsComeToRestWhereTheyStarted) {
    start();
    const Ref<GameCard> card = freeCard();
    const double upright = card->rotation();
    const double width = card->scaleX();

    const auto before = poses();
    const auto buzz = make<BuzzAnimation>();
    buzz->show();
    game.wait(1);
    EXPECT_NE(poses(), before);
    bool hidden = false;
    buzz->hide(closure([&hidden] { hidden = true; }));
    // The callback has already run when hide() returns, so the poses can be compared without
    // another wait.
    EXPECT_TRUE(hidden) << "a buzz ends inside the call";
    EXPECT_EQ(poses(), before);

    const auto swing = Dance::dance(card, 12);
    game.wait(0.08);
    EXPECT_NE(card->rotation(), upright);
    swing->stop();
    // Stopped at 0.08 s, the swing is still going at 0.18 s and is over by 0.28 s, with the card
    // upright again.
    game.wait(0.1);
    EXPECT_FALSE(swing->Done) << "it ends at the end of its swing";
    game.wait(0.1);
    EXPECT_TRUE(swing->Done);
    EXPECT_EQ(card->rotation(), upright);
    const auto resting = Dance::dance(card, 12);
    // The same 0.28 s now falls into the pause after the swing, where there is nothing to finish
    // and a single step is enough.
    game.wait(0.28);
    resting->stop();
    game.step();
    EXPECT_TRUE(resting->Done) << "asked during a rest";
    EXPECT_EQ(card->rotation(), upright);

    const auto flip = FlipSuitChange::flipSuitChange(card);
    // By now the card has turned over and shows the other suit, so the stop has to undo a
    // completed change and not merely halt one.
    game.wait(0.45);
    EXPECT_EQ(card->Suit, GameCard::SUIT_DIAMONDS);
    flip->stop();
    game.wait(0.3);
    EXPECT_TRUE(flip->Done) << "it flips back at once";
    EXPECT_EQ(card->Suit, GameCard::SUIT_CLUBS);
    EXPECT_EQ(card->scaleX(), width);
    EXPECT_FALSE(card->cardImage()->hasTintMult());

    const Ref<GameCard> top = board->VisibleDiscard;
    const Point place = top->position();
    // The fold may shift the image inside the card as well as the card itself, so both positions
    // are noted, and the number of children tells whether the shadow is removed.
    const double imageX = top->cardImage()->x();
    const int layer = top->parent()->numChildren();
    const double full = top->scaleX();
    const auto fold = ZovaveziFlip::zovaveziFlip(top);
    EXPECT_EQ(top->parent()->numChildren(), layer + 1) << "its shadow";
    game.wait(0.4);
    // The card is narrowed to a tenth of its width here, which is the folded state that the stop
    // must open up.
    EXPECT_NEAR(top->scaleX(), full * 0.1, 0.01);
    fold->stop();
    // Only two steps, so that the sound proves an immediate reaction and not the normal course of
    // the fold.
    game.step(2);
    EXPECT_EQ(playing("shade_up"), 1) << "a folded card unfolds at once, with its sound";
    game.wait(0.3);
    EXPECT_TRUE(fold->Done);
    EXPECT_EQ(top->position(), place);
    EXPECT_EQ(top->cardImage()->x(), imageX);
    EXPECT_EQ(top->scaleX(), full);
    EXPECT_EQ(top->parent()->numChildren(), layer);
}

TEST_F(PowerupTest, APreviewUnlocksOnlyTheCardsThatItLocked) {
    start();
    ASSERT_GE(board->ClickableCards.size(), 3u);
    const Ref<GameCard> target = board->ClickableCards[0];
    const Ref<GameCard> other = board->ClickableCards[1];
    const Ref<GameCard> locked = board->ClickableCards[2];
    // Locked before the preview exists. The preview must leave this card locked when it releases
    // the others, though both are in its list of disabled cards.
    locked->interactive = false;
    const auto cards = make<PreviewCards>();
    cards->Objects = {target};
    cards->DisabledObjs = {other, locked};
    const auto preview = make<DanceAnimation>(cards);
    preview->show();
    EXPECT_FALSE(other->interactive);
    // Refused because this card is on the disabled list and not among the preview's targets.
    EXPECT_FALSE(preview->removeObject(other));
    // Taking away the last target finishes the preview: both lists are emptied and the card that
    // it locked is released.
    EXPECT_TRUE(preview->removeObject(target));
    EXPECT_TRUE(cards->Objects.empty() && cards->DisabledObjs.empty()) << "it works on the caller's lists";
    EXPECT_TRUE(other->interactive);
    EXPECT_FALSE(locked->interactive);
    bool hidden = false;
    preview->hide(closure([&hidden] { hidden = true; }));
    EXPECT_TRUE(hidden) << "a finished preview calls back at once";
}

TEST_F(PowerupTest, EachArmedPowerupLowersItsOwnHelpSign) {
    start();
    const auto signShows = [this](const std::string& text) {
        // Polled for up to two seconds, because the sign comes down some time after the powerup is
        // armed. Hidden texts with the same words do not count.
        return game.waitUntil(
            [&] {
                return std::ranges::any_of(game.findAll<QuelTextRendered>(), [&](const Ref<QuelTextRendered>& shown) {
                    return shown->visible && shown->text() == text;
                });
            },
            2);
    };
    // Nothing has been played yet, and no card is a critter.
    const std::vector<std::pair<int, std::string>> signs = {
        {Items::ITEMID_ZOVAVEZI, "Sorry, a Zovavezi can't undo that."},
        {Items::ITEMID_DEFUSER, "No Critter Cards to De-Fuse"},
        {Items::ITEMID_SHUFFLE, "Tap the board to shuffle all"},
        {Items::ITEMID_MEGA, "Tap the board to start tambloing!"},
        {Items::ITEMID_JOKER, "Tap the card you want to play!"},
        {Items::ITEMID_BULLSEYE, "Tap a moving card to clear it!"},
    };
    // The undo and the defuser are armed with nothing to work on and must say so, while the others
    // give their normal instruction.
    for (const auto& [item, text] : signs) {
        SCOPED_TRACE(item);
        pick(item);
        EXPECT_TRUE(signShows(text));
        // Closing the dialog cancels the powerup, so the board is unchanged and the next sign is
        // tested under the same conditions.
        StoreInLevelItemDialogBase::closeCurrent();
        game.wait(1.5);
    }

    // With a real move on record, the undo must now show its instruction in place of the apology
    // it gave above.
    setFace(freeCard(), 10, GameCard::SUIT_SPADES);
    game.tap(freeCard());
    game.wait(1);
    pick(Items::ITEMID_ZOVAVEZI);
    EXPECT_TRUE(signShows("To undo your last move, tap the board or draw pile."));
}

TEST_F(PowerupTest, TheRampageClearsADozenCardsAndLeaves) {
    start();
    const int before = board->NumDiscarded;
    pick(Items::ITEMID_MEGA);
    game.screenshot("powerup-mega-idle");
    tapBoard();
    game.wait(1.6);
    game.screenshot("powerup-mega");
    awaitEnd(Items::ITEMID_MEGA);
    // Counted by the discards, as the rampage takes its dozen without any taps on cards.
    EXPECT_EQ(board->NumDiscarded - before, 12);
    // The finished powerup must also be let go, not just be inactive.
    EXPECT_FALSE(MegaPowerup::getPowerUp());
}

TEST_F(PowerupTest, TheRampageWaitsForTheNextTableauAndStopsItsLoop) {
    start();
    const auto loopsPlaying = [] {
        return std::ranges::count_if(AudioDevice::channels(), [](const Ref<SoundChannel>& channel) {
            const std::string name = channel->sound()->name();
            // The short ending matches names with either "loop" or "Loop".
            return name.starts_with("tambloer") && name.ends_with("oop");
        });
    };
    // Twelve cards each: the third runs out of cards on the first tableau, and goes on on the second.
    for (int rampage = 0; rampage < 2; ++rampage) {
        pick(Items::ITEMID_MEGA);
        tapBoard();
        awaitEnd(Items::ITEMID_MEGA);
    }
    const int leftOnTheFirst = board->CardsOnBoard;
    // Between 1 and 11 cards must be left, or the third rampage would not run out in the middle.
    // With 8 left, for example, it clears those 8 and still owes 4 on the next tableau.
    ASSERT_THAT(leftOnTheFirst, testing::AllOf(testing::Gt(0), testing::Lt(12)));
    pick(Items::ITEMID_MEGA);
    tapBoard();
    // Rounds count from 0, so 1 is the second tableau. Waiting for play to run as well makes sure
    // that its cards are dealt before they are counted.
    ASSERT_TRUE(game.waitUntil([this] { return board->CurrentRound == 1 && board->Running; }));
    EXPECT_TRUE(MegaPowerup::isCurrentlyActive()) << "it waits for the next tableau";
    const int dealt = board->CardsOnBoard;
    awaitEnd(Items::ITEMID_MEGA);
    // Fire mode may clear more.
    EXPECT_GE(dealt - board->CardsOnBoard, 12 - leftOnTheFirst);
    // Gives the loop a moment to fall silent before the channels are counted.
    game.wait(1);
    EXPECT_EQ(loopsPlaying(), 0);
}

TEST_F(PowerupTest, AWildRunPlaysAnyCardUntilItsCountIsReached) {
    start();
    GameSettings::NumCardsClearedByWildRun = 2;
    const int count = board->CardsOnBoard;
    MegaPowerup::preview(MegaPowerup::TYPE_WILD_RUN, 1);
    // One tap more than the run allows. The third comes after its end, when a card of rank 1 to 5
    // no longer goes on the 9, so only two cards leave.
    for (int taps = 0; taps < 3; ++taps) {
        game.tap(freeCard());
        game.wait(0.7);
    }
    EXPECT_EQ(board->CardsOnBoard, count - 2);
    // The cards of a wild run do not land on the discard pile.
    EXPECT_EQ(board->CurrentDiscard->Value, 9);
    EXPECT_FALSE(WildRun::isActive());
}

TEST_F(PowerupTest, TheBestPerksApplyAndOutlastTheirTimeUntilTheLevelEnds) {
    EXPECT_EQ(BuffDefHandler::getBuffs().size(), 196u);
    // Card points of 1.5 and 2; two stacking powerups; draw cards for tournaments only; lives in 600 and 300 s.
    PerkBuffManager::setActivePerks({rig::activePerk(1, 10006, 900), rig::activePerk(2, 10007, 30),
                                     rig::activePerk(3, 10016, 1), rig::activePerk(4, 10070, 1),
                                     rig::activePerk(5, 10061, 900), rig::activePerk(6, 10002, 900),
                                     rig::activePerk(7, 10001, 900)});
    // What is best depends on the type: the larger factor for card points, 2 over 1.5, but the
    // shorter time for lives, 300 over 600. Entries that stack are added up, here 1009 + 1010 =
    // 2019.
    EXPECT_EQ(PerkBuffManager::getPerkBuffValue(Type::POINTS_PLAY_CARD).value, 2);
    EXPECT_EQ(PerkBuffManager::getPerkBuffValue(Type::LIVES_REFRESH).value, 300);
    EXPECT_EQ(PerkBuffManager::getPerkBuffValue(Type::START_LEVEL_POWERUP).value, 1009 + 1010);
    EXPECT_TRUE(PerkBuffManager::getPerkBuffValue(Type::STARTING_DRAW_TOTAL).active);
    // Long enough for perk 3, which lasts one second, to run out. On the map it is dropped at
    // once, unlike perk 2 during the level below.
    game.wait(2.1);
    EXPECT_FALSE(PerkBuffManager::getActivePerkBuffByID(3));

    start();
    // The restriction to tournaments had no effect on the map, where this type was active a moment
    // ago, but it shuts the perk out of a level of the map.
    EXPECT_FALSE(board->getPerkBuffValue(Type::STARTING_DRAW_TOTAL).active);
    // Perk 2 has 30 seconds and is overdue after this jump. It must stay until cleanup() removes
    // it.
    game.skipTime(60);
    game.wait(1.1);
    EXPECT_TRUE(PerkBuffManager::getActivePerkBuffByID(2));
    PerkBuffManager::cleanup();
    EXPECT_FALSE(PerkBuffManager::getActivePerkBuffByID(2));
    // The registry has already dropped perk 2, so the 2 can only come from what the board stored
    // for itself.
    EXPECT_EQ(board->getPerkBuffFactor(Type::POINTS_PLAY_CARD), 2) << "the board keeps its snapshot";
}

TEST_F(PowerupTest, ARunningBuffShowsInTheTopBarAndDoublesCardPointsToTheLevelsEnd) {
    // Each call starts the level afresh and plays the same 10 on the 9, so the two scores differ
    // by the buff alone.
    const auto playOneCard = [this] {
        start();
        const int before = board->TotalScore();
        setFace(freeCard(), 10, GameCard::SUIT_SPADES);
        game.tap(freeCard());
        game.wait(1);
        return board->TotalScore() - before;
    };
    const int plain = playOneCard();
    ASSERT_GT(plain, 0);
    // Clears away the first level before the buff starts, so that the second score is taken from a
    // new board.
    PerkBuffManager::cleanup();
    DialogBase::closeAll();

    rig::startBuff(10007, 90);
    EXPECT_EQ(playOneCard(), 2 * plain);
    game.screenshot("buff-top-bar");

    // The strip reports the place of its perk icons; the small offset moves the tap from that
    // corner onto the first icon.
    game.tap(TitleScreen::getNotificationStrip()->getPerksBuffsHUDPos() + Point{12, 20});
    game.wait(1.5);
    ASSERT_TRUE(ItemInfoDialog::instance()) << "the buff's icon in the top bar opens its dialog";
    const auto countdown = [this] {
        for (const auto& text : game.findAll<QuelTextRendered>())
            if (text->visible && text->text().starts_with("ENDS IN: "))
                return text->text();
        return std::string();
    };
    const std::string first = countdown();
    // The buff began with 90 seconds, or 01:30. Starting the level and playing a card takes a few
    // of them, so the clock should read between 01:20 and 01:29.
    EXPECT_THAT(first, testing::StartsWith("ENDS IN: 01:2"));
    game.screenshot("buff-running");
    game.wait(2);
    EXPECT_NE(countdown(), first);
    ItemInfoDialog::closeCurrent();

    // Goes well past the 90 seconds, so from here on the buff is held up by the running level
    // alone.
    game.skipTime(120);
    game.wait(1.5);
    EXPECT_EQ(board->getPerkBuffFactor(Type::POINTS_PLAY_CARD), 2) << "it lasts to the level's end";
    EXPECT_TRUE(PerkBuffManager::isPerkBuffActive(10007));
    PerkBuffManager::cleanup();
    EXPECT_FALSE(PerkBuffManager::isPerkBuffActive(10007));
}

TEST_F(PowerupTest, OneInfoDialogShowsAtATime) {
    game.wait(3);
    DialogBase::closeAll();
    game.wait(1);
    PerkBuffManager::setActivePerks({rig::activePerk(20000, 10007, 754)});
    // A running perk, a buff that is not running, one that nothing defines, coins and a catalogue item.
    for (const int item : {20000, 10142, 19999, Items::ITEMID_COINS, Items::ITEMID_JOKER}) {
        ASSERT_TRUE(ItemInfoDialog::showCurrent(item, 3));
        EXPECT_FALSE(ItemInfoDialog::showCurrent(item));
        game.wait(1.5);
        EXPECT_EQ(game.findAll<ItemInfoDialog>().size(), 1u);
        game.screenshot("item-info-" + std::to_string(item));
    }
    // The back key closes the dialog within the call, so no wait is needed before the check.
    game.back();
    EXPECT_FALSE(ItemInfoDialog::instance());
}

} // namespace
} // namespace game_lib
