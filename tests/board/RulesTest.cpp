/*
 * Checks the rules of a card board against exact expected results: the draw pile, the help given
 * to draws, hazards, points, layouts and level difficulty. Piles are written as lists of ranks by
 * pileOf and read back in the same order by ranksOf, so a rule shows as one list before and one
 * after. The plain tests call the rule code directly, while those on BoardTest use its fixture,
 * and two of them start a game and play it. Layout caches, drop chances and the special card
 * switch are static, so a value set in one test can outlive it unless something resets it.
 */
#include "BoardFixture.h"
#include "game_lib/board/CrabgrassSpread.h"
#include "game_lib/board/DrawBias.h"
#include "game_lib/board/DynamicDifficulty.h"
#include "game_lib/board/EndBonus.h"
#include "game_lib/board/PileBuilder.h"
#include "game_lib/board/Scoring.h"
#include "game_lib/buffs/Buffs.h"
#include "game_lib/hud/CardFrame.h"
#include "game_lib/map/NewMapManager.h"
#include "game_lib/powerups/Powerups.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/settings/LevelSettings.h"
#include "rig/Bot.h"
#include "runtime/core/Json.h"
#include "runtime/storage/Files.h"
#include "zqf/SeededRand.h"

#include <set>

namespace game_lib {
namespace {

using testing::ElementsAre;
using Ints = std::vector<int>;

// The last rank in the list becomes the top card, and every card has suit 1. The fixed seed makes
// the pile's random choices repeat from run to run.
Ref<DrawDeck> pileOf(const Ints& ranksFromBottom) {
    auto pile = make<DrawDeck>(make<SeededRand>(1));
    // Emptied first so that the listed cards are the whole pile.
    pile->setLength(0);
    for (const int rank : ranksFromBottom)
        pile->addTopCard(make<DeckCard>(rank, 1));
    return pile;
}

// Position 0 is the bottom card, so the result has the order that pileOf takes and needs no
// reversing.
Ints ranksOf(const DrawDeck& pile) {
    Ints ranks;
    for (int position = 0; position < pile.length(); ++position)
        ranks.push_back(pile.getCardAt(position)->Value);
    return ranks;
}

TEST(DrawPile, HoldsEveryCardOnceAndRefillsWhenEmpty) {
    const auto pile = pileOf({});
    std::set<std::pair<int, int>> faces;
    // The pile starts empty, so the first draw has to refill it, and a loop that tested the length
    // first would not run at all. It stops as soon as the pile is empty again, before a second
    // refill could repeat a card.
    do {
        const auto card = pile->drawRecord();
        EXPECT_TRUE(faces.emplace(card->Value, card->Suit).second);
    } while (pile->length() > 0);
    EXPECT_EQ(faces.size(), 52u);
    EXPECT_EQ(*faces.rbegin(), std::pair(13, 4));
}

TEST(DrawPile, SeparatesEqualRanks) {
    // With another rank at hand the cards change places: 4, 7, 7 becomes 7, 4, 7. With nothing to
    // swap, the lower card goes up one rank, 5 to 6, and 13 wraps round to 1.
    for (const auto& [before, after] :
         std::vector<std::pair<Ints, Ints>>{{{4, 7, 7}, {7, 4, 7}}, {{5, 5}, {6, 5}}, {{13, 13}, {1, 13}}}) {
        const auto pile = pileOf(before);
        pile->ensureNoAdjacentValues();
        EXPECT_EQ(ranksOf(*pile), after);
    }
}

TEST(DrawPile, HidesPowerupsAwayFromBothEndsAndKeepsThemThroughANewTableau) {
    const auto pile = pileOf(Ints(10, 1));
    // Sixty attempts are far more than the seven places that may hold a powerup, so the surplus
    // would show up as a second powerup on some card or as one at an end.
    for (int i = 0; i < 60; ++i)
        pile->insertPowerup(1005, 0, 15);
    // The three ranks of the other pile replace those of the top three cards. The powerups at
    // positions 7 and 8 must survive that, although the cards there now read 2 and 3.
    PileBuilder::refresh(*pile, *pileOf({2, 3, 4}), 0);
    EXPECT_THAT(ranksOf(*pile), ElementsAre(1, 1, 1, 1, 1, 1, 1, 2, 3, 4));
    // The bool compares as 1 or 0, so positions 2 to 8 must hold exactly one powerup, and the two
    // bottom cards and the top card none.
    for (int position = 0; position < 10; ++position)
        EXPECT_EQ(pile->getCardAt(position)->numInsertedPowerups(), position >= 2 && position <= 8) << position;

    // By the same bounds three cards offer no place: positions 0 and 1 are too near the bottom and
    // 2 is the top. The expected totals are still one powerup and one proxy.
    const auto tiny = pileOf({1, 2, 3});
    tiny->insertPowerup(1005, 2, 15);
    tiny->insertPowerupAt(1009, -1);
    EXPECT_EQ(tiny->numPowerups(), 1);
    EXPECT_EQ(tiny->numProxyPowerups(), 1);
}

TEST(DrawBias, HelpsTheFirstDrawAndLongDryRunsButNotTheDrawAfterAPlay) {
    DrawState state;
    state.MagicDealProbs = GameSettings::MagicDealUnplayableProbs.numbers();
    EXPECT_TRUE(DrawBias::decide(state, 20));
    // Repeated because the decision involves probabilities: a small chance of help would probably
    // slip through a single call but hardly through fifty.
    for (int i = 0; i < 50; ++i)
        EXPECT_FALSE(DrawBias::decide(state, 20));
    state._numConsecutiveUnplayableCardsDrawn = 9;
    EXPECT_TRUE(DrawBias::decide(state, 20));
    EXPECT_THAT(state.MagicDealProbs, ElementsAre(0.25, 0.5, 0.8, 1));
}

TEST(DrawBias, AnUnhelpedDrawPassesTheDiscardsRankOnToTheNearestCardOfAnother) {
    // In the first row the top 6 trades places with the 9, the nearest card below it that is not a
    // 6. The third row already has another rank on top, and the last has nothing to trade with, so
    // both stay as they are.
    for (const auto& [before, after] : std::vector<std::pair<Ints, Ints>>{
             {{2, 9, 6, 6}, {2, 6, 6, 9}}, {{3, 6}, {6, 3}}, {{6, 3}, {6, 3}}, {{6, 6}, {6, 6}}}) {
        const auto pile = pileOf(before);
        DrawBias::avoidRank(*pile, 6);
        EXPECT_EQ(ranksOf(*pile), after);
    }
}

TEST(Crabgrass, PassesOverTheCardAfterEachInfectedOneUnlessTheRestAreNeededForFive) {
    // Records the indexes that spread asks about, in order. An index missing from the result was
    // passed over without being asked.
    const auto tried = [](int candidates, const std::function<bool(int)>& falls) {
        Ints indexes;
        const int fallen = CrabgrassSpread::spread(candidates, 5, [&](int index) {
            indexes.push_back(index);
            return falls(index);
        });
        EXPECT_LE(fallen, 5);
        return indexes;
    };
    const auto always = [](int) { return true; };
    EXPECT_THAT(tried(3, always), ElementsAre(0, 1, 2));
    // After 0 and 2 fall, enough candidates remain to skip the next one. After 4 falls, two more
    // are needed and just 5 and 6 are left, so neither is skipped.
    EXPECT_THAT(tried(7, always), ElementsAre(0, 2, 4, 5, 6));
    EXPECT_THAT(tried(10, always), ElementsAre(0, 2, 4, 6, 8));
    // Index 0 resists, so 1 is tried at once. From there on each fall spares the following card,
    // which gives 3, 5, 7 and 9.
    EXPECT_THAT(tried(10, [](int index) { return index > 0; }), ElementsAre(0, 1, 3, 5, 7, 9))
        << "a card that resists spares none";
}

TEST(Points, FollowTheDriveTheModesAndThePerks) {
    EXPECT_EQ(Scoring::shotPoints(4, Scoring::modeMultiplier(true, false, true), 1, 1), 400);
    EXPECT_EQ(Scoring::shotPoints(2, Scoring::modeMultiplier(true, true, false), 1, 1), 750);
    EXPECT_EQ(Scoring::shotPoints(3, Scoring::modeMultiplier(false, true, false), 1.5, 1), 424);
    EXPECT_EQ(Scoring::shotPoints(1, Scoring::modeMultiplier(false, false, false), 1, 0.5), 62);
    // Seven cards at 1000 apiece make 7000, and the factor 1.5 raises that to 10500.
    EXPECT_EQ(EndBonus::forCards(7, 1.5), 10500);
    EXPECT_EQ(EndBonus::forRisingCards(3, 1), 2250);
}

TEST(PauseCounter, RunsWhatWaitsWhenTheLastHoldEndsAndNeverGoesBelowNothing) {
    const auto pauser = make<Powerups>();
    std::vector<std::string> ran;
    const auto note = [&ran](const std::string& name) -> Callback<> {
        return closure([&ran, name] { ran.push_back(name); });
    };
    pauser->setCallback(note("at once"));
    EXPECT_THAT(ran, ElementsAre("at once"));

    pauser->increment();
    pauser->increment();
    // Kept in a variable so that removeCallback can be given the very callback that was queued. It
    // is queued three times and removed once, and two runs are expected below, so a removal takes
    // out one entry and not every equal one.
    const Callback<> queued = note("queued");
    for (int i = 0; i < 3; ++i)
        pauser->setCallback(queued);
    pauser->removeCallback(queued);
    // One that holds the board again and waits for itself runs after that hold, not over and over.
    int holds = 0;
    // Declared before it is assigned because the closure refers to it by reference in order to
    // queue itself.
    Callback<> holdsAgain;
    holdsAgain = closure([&] {
        ran.push_back("holds again");
        if (++holds == 1) {
            pauser->increment();
            pauser->setCallback(holdsAgain);
        }
    });
    pauser->setCallback(holdsAgain);
    // Two holds were taken, so this one leaves the count at 1 and nothing may run yet.
    pauser->decrement();
    EXPECT_EQ(ran.size(), 1u);
    // The count reaches 0 and the queue runs in order. The last callback takes a new hold and
    // queues itself, which must wait for the next decrement instead of running in this pass.
    pauser->decrement();
    EXPECT_THAT(ran, ElementsAre("at once", "queued", "queued", "holds again"));
    pauser->decrement();
    EXPECT_EQ(holds, 2);

    // One decrement too many. If the count went to -1, a later increment would bring it back to 0
    // and fail to hold the board.
    pauser->decrement();
    EXPECT_EQ(pauser->getPowerupCount(), 0);
    pauser->setCallback(note("still at once"));
    EXPECT_EQ(ran.back(), "still at once");
}

TEST(Layout, ReadsScriptedCardsAndRefusesABrokenGraph) {
    const auto layout = make<LevelLayout>(Value(R"({"level": {"DrawPileTop": [
        {"value": "10h", "index": "0"}, {"value": "7H", "index": "1"}, {"value": "09H", "suit": "C", "index": "2"}]}})"));
    // Index 0 is the top card, so the 10 replaces the 4 and the 9 replaces the 2. The entry "7H",
    // without a leading zero, leaves the 3 as it was. A separate suit wins over the letter in the
    // value, which makes "09H" with "C" a club.
    const auto pile = pileOf({1, 2, 3, 4});
    layout->insertFoundationCards(pile);
    EXPECT_THAT(ranksOf(*pile), ElementsAre(1, 9, 3, 10));
    EXPECT_EQ(pile->getCardAt(3)->Suit, GameCard::SUIT_HEARTS);
    EXPECT_EQ(pile->getCardAt(1)->Suit, GameCard::SUIT_CLUBS);

    // The score is 500, plus 100 for each slot, plus 200 for each slot that lies on no other: 500
    // + 300 + 400. Slot 2 lies on the other two and earns no 200.
    EXPECT_EQ(make<LevelLayout>(layoutDocument({{0, {2}}, {0, {2}}, {}}))->getBaseScore(), 1200);
    // The slot names a neighbour 7 that the layout does not have; the document after it has no
    // level at all.
    EXPECT_THROW(make<LevelLayout>(layoutDocument({{0, {7}}})), Error);
    EXPECT_THROW(make<LevelLayout>(Value("{}")), Error);
}

// A locking card does not lie on the card it locks, so slot 5 lies on nothing and only slot 6 lies on another.
TEST(Layout, TakesTheCoverGraphAsWrittenAndALockingCardCoversNothing) {
    const auto layout = make<LevelLayout>(Value(R"({"level": {"cards": [
        {"id": "0", "x": "0", "y": "0", "covers": ["-1", "4"]},
        {"id": "1", "x": "0", "y": "0", "covers": []},
        {"id": "2", "x": "0", "y": "0", "covers": ["5"], "sandLocked": "0"},
        {"id": "3", "x": "0", "y": "0", "covers": ["5", "6"], "sandLocked": "1", "waterLocked": "1"},
        {"id": "4", "x": "0", "y": "0", "covers": ["6"], "waterLocked": "1"},
        {"id": "5", "x": "0", "y": "0", "covers": ["-1"], "type": "D"},
        {"id": "6", "x": "0", "y": "0", "covers": ["-1"], "type": "W"}]}})"));
    const auto& slots = layout->Cards;
    Ints coverage;
    for (const LayoutCardPosition& slot : slots)
        coverage.push_back(slot.Coverage);
    // Slot 3 is locked by sand and so does not count the D card, slot 5, as a cover. Its sand lock
    // also takes precedence over the water lock, which leaves the W card, slot 6, as an ordinary
    // cover and gives a coverage of 1.
    EXPECT_THAT(coverage, ElementsAre(0, 0, 0, 1, 0, 0, 0));
    // The lock is set although the document gives "0" for it.
    EXPECT_EQ(slots[2].Special_CardLock, "D");
    EXPECT_EQ(slots[3].Special_CardLock, "D");
    EXPECT_EQ(slots[4].Special_CardLock, "W");
    EXPECT_THAT(slots[4].Covering, testing::IsEmpty());
    EXPECT_THAT(slots[5].Covering, testing::IsEmpty());
    EXPECT_THAT(slots[6].Covering, ElementsAre(3));
    EXPECT_TRUE(layout->hasSpecial_Cards());
    EXPECT_EQ(layout->getBaseScore(), 500 + 7 * 100 + 6 * 200);
}

TEST(Layout, ScriptsTheCardUnderAShownTopAndOnlyAsDeepAsThePile) {
    const auto layout = make<LevelLayout>(Value(R"({"level": {"DrawPileTop": [
        {"value": "06", "index": "0"}, {"value": "10", "suit": "S", "index": "1"}, {"value": "03", "index": "2"}]}})"));
    const auto pile = pileOf({1, 2, 4});
    // A top card already shown must keep its face, so index 0 means the card beneath it. Index 1
    // reaches the bottom, and index 2 finds no card and is dropped.
    pile->getTopCard()->Shown = true;
    layout->insertFoundationCards(pile);
    EXPECT_THAT(ranksOf(*pile), ElementsAre(10, 6, 4));
    EXPECT_EQ(pile->getCardAt(0)->Suit, GameCard::SUIT_SPADES);
    EXPECT_TRUE(pile->getCardAt(0)->Scripted && pile->getCardAt(1)->Scripted && !pile->getTopCard()->Scripted);
}

TEST(Layout, EachBuiltInLayoutIsReadOnceAndALevelsListStartsOver) {
    rig::Device device;
    const Ref<LevelLayout> first = LevelLayoutsMobile::getTableau(5);
    ASSERT_TRUE(first);
    EXPECT_EQ(LevelLayoutsMobile::getTableau(5), first);
    for (const int id : {0, 948, 999})
        EXPECT_TRUE(LevelLayoutsMobile::getTableau(id)) << id;
    // Ids run from 0 to 948, and 999 stands apart, so the numbers on both sides of each edge are
    // refused.
    for (const int id : {-1, 949, 998, 1000})
        EXPECT_FALSE(LevelLayoutsMobile::getTableau(id)) << id;
    LevelLayoutsMobile::clearCache();
    // The old layout is still held by first, so a new one cannot turn up at the same address and
    // pass for it.
    EXPECT_NE(LevelLayoutsMobile::getTableau(5), first);

    int highest = 0;
    // The limit itself is excluded. With this many draws the highest should come within five of
    // it, which would expose a range cut short at the top.
    for (int i = 0; i < 5000; ++i)
        highest = std::max(highest, LevelLayoutsMobile::getRandomLayoutId());
    EXPECT_LT(highest, LevelLayoutsMobile::HIGHEST_NORMAL_LAYOUT);
    EXPECT_GE(highest, LevelLayoutsMobile::HIGHEST_NORMAL_LAYOUT - 5);

    LevelLayouts::setWorlds({1, 2, 3});
    LevelLayouts::resetLayoutIndex();
    const LevelLayouts::List& list = LevelLayouts::getWorlds();
    LevelLayouts::List played;
    for (int tableau = 0; tableau < 5; ++tableau)
        played.push_back(LevelLayouts::getNextLayout());
    EXPECT_THAT(played, ElementsAre(list[0], list[1], list[2], list[0], list[1]));
}

TEST(Layout, ADownloadedFileReplacesTheBuiltInOneUnlessItIsBroken) {
    rig::Device device;
    for (const int id : {12, 13})
        LevelLayoutsMobile::addToCache(id, make<LevelLayout>(layoutDocument(Slots(1))));
    files::makeFolder(files::storagePath("scenes"));
    for (const auto& [name, text] :
         {std::pair<std::string, std::string>{"012", toJson(layoutDocument(Slots(3)))}, {"013", "{"}})
        files::write(files::storagePath("scenes/Level" + name + "_layout.json"), Bytes(text.begin(), text.end()));
    // Layout 12 takes its three slots from the file, 13 falls back to the cached single slot
    // because its file does not parse, and 960 has neither and counts 0. The cached layout 12
    // keeps its one slot, as the last check shows.
    LevelLayouts::setWorlds({12, 13, 960});
    EXPECT_THAT(LevelLayouts::getWorldCardCounts(), ElementsAre(3, 1, 0));
    EXPECT_EQ(LevelLayouts::getLayout(12)->Cards.size(), 1u);
}

TEST_F(BoardTest, HazardsLockTheirCardsWithoutCoveringThem) {
    const auto layout = make<LevelLayout>(layoutDocument({{0, {1}, "S", "sandLocked"},
                                                          {0, {}, "D"},
                                                          {0, {}, "D"},
                                                          {0, {4}, "N", "waterLocked"},
                                                          {0, {}, "W"},
                                                          {0, {}, "W"}}));
    const CardList cards = layout->dealLayout(pileOf({}));
    EXPECT_EQ(cards[0]->CoverCount + cards[3]->CoverCount, 0);
    // Adding the two types gives the same result whichever of the two D slots became the wedge.
    EXPECT_EQ(cards[1]->Special_CardType + cards[2]->Special_CardType, GameCard::HAZARD_SAND_WEDGE);
    EXPECT_EQ(cards[0]->LockedBySpecial_Cards->size(), 1u);
    // Slot 3 names slot 4 alone, yet both W cards lock it. Removing the first therefore returns
    // false, and true comes with the last.
    EXPECT_FALSE(cards[3]->removeSpecial_CardLock(cards[4]));
    EXPECT_TRUE(cards[3]->removeSpecial_CardLock(cards[5]));

    // The switch takes effect when cards are dealt, so the layout already read gives a normal card
    // in slot 0 this time.
    LevelLayout::setSpecial_cardsEnabled(false);
    EXPECT_TRUE(layout->dealLayout(pileOf({}))[0]->isNormalCard());
}

TEST_F(BoardTest, ARandomBonusSlotDealsASkyballAWormBurnerOrABombAndTakesNoCard) {
    const auto layout = make<LevelLayout>(layoutDocument(Slots(60, Slot{0, {}, "P_RANDOM"})));
    const auto pile = pileOf(Ints(5, 1));
    std::set<int> kinds;
    for (const Ref<GameCard>& card : layout->dealLayout(pile)) {
        EXPECT_TRUE(card->isBonusCard());
        kinds.insert(card->Value);
    }
    // A set is sorted, so the kinds must be listed in ascending order of their values. Sixty slots
    // make it very unlikely that one of the three is missed by chance.
    EXPECT_THAT(kinds, ElementsAre(GameCard::BONUS_SKYBALL, GameCard::BONUS_WORM, GameCard::BONUS_EXPLOSIVE));
    EXPECT_EQ(pile->length(), 5);
}

TEST_F(BoardTest, CardsPlayOnTheirNeighboursAndTheJoker) {
    const struct {
        int value, suit, onValue, onSuit;
        bool plays;
    } cases[] = {{7, 1, 6, 2, true},   {7, 1, 7, 2, false}, {1, 1, 12, 1, true}, {12, 1, 1, 1, true},
                 {13, 1, 1, 1, false}, {3, 1, 8, 5, true},  {3, 1, 2, 5, false}, {2, 5, 9, 1, true}};
    for (const auto& c : cases)
        EXPECT_EQ(make<GameCard>(c.value, c.suit)->isPlayableOn(make<GameCard>(c.onValue, c.onSuit)), c.plays)
            << c.value << " on " << c.onValue;

    const auto pile = pileOf({9, 4, 2, 11});
    // The value 1 in suit 5 is not treated as a rank, so the 2 is no use and the 4 is taken for
    // the 5. The top card, 11, drops into the gap, which leaves the 2 on top.
    EXPECT_EQ(DrawBias::takeUsefulCard(*pile, {make<GameCard>(1, 5), make<GameCard>(5, 1)})->Value, 4);
    EXPECT_THAT(ranksOf(*pile), ElementsAre(9, 11, 2));
}

TEST_F(BoardTest, UnderTheXRayAHelpedDrawTurnsOverTheCardShownAndTheHelpComesNext) {
    start({layoutDocument({{3}, {11}}, {7})});
    // Done after start, so that these three cards replace the pile the game began with. Neither 9
    // fits the 3 or the 11, and the 4 lies at the bottom, where help has to fetch it.
    board->Draw->setLength(0);
    for (const int rank : {4, 9, 9})
        board->Draw->addTopCard(make<DeckCard>(rank, GameCard::SUIT_CLUBS));
    Buffs::addActiveBuff(PremiumItems::getItemByName(Buffs::XRAYVISION));
    board->_cardFrame->activateXRayVision(true);
    board->_numConsecutiveUnplayableCardsDrawn = 9; // a long dry run is always helped
    draw();
    EXPECT_EQ(board->CurrentDiscard->Value, 9) << "the card that the x-ray showed";
    EXPECT_THAT(ranksOf(*board->Draw), ElementsAre(9, 4)) << "the 4 that the 3 needs is next";
}

TEST_F(BoardTest, FiveGamesWithoutMoreStarsEaseALevel) {
    // The first 1 beats the earlier zeros and restarts the count. The second 1 only equals it, so
    // it counts as a game without more stars, as do the three zeros: four in all, one short of
    // five.
    for (const int stars : {0, 0, 1, 1, 0, 0, 0})
        DynamicDifficulty::updateDynamicDifficultyLevelData(LEVEL, stars);
    EXPECT_FALSE(DynamicDifficulty::shouldDynamicallyTuneLevel(LEVEL));
    DynamicDifficulty::updateDynamicDifficultyLevelData(LEVEL, 0);
    EXPECT_TRUE(DynamicDifficulty::shouldDynamicallyTuneLevel(LEVEL));
    std::set<int> counts;
    for (int i = 0; i < 200; ++i)
        counts.insert(DynamicDifficulty::computeDynamicDifficultyCritterCardCount(LEVEL));
    EXPECT_THAT(counts, ElementsAre(4, 5, 6, 7, 8));
    const std::vector<int> kinds = LevelSettings(LEVEL).bonusCards();
    EXPECT_THAT(kinds, testing::Not(testing::Contains(GameCard::BONUS_SKYBALL)));
    EXPECT_THAT(kinds, testing::Contains(GameCard::BONUS_WORM));
    DynamicDifficulty::updateDynamicDifficultyLevelData(LEVEL, 3);
    EXPECT_EQ(DynamicDifficulty::getLevelFailureCount(LEVEL), 0);
}

// Twelve face-up cards, room for every bonus card that a tuned tableau may get: a run from the first discard, or
// a dozen nines.
Value openRun() {
    Slots slots;
    // Ranks past 13 wrap: 14 becomes 1 and 17 becomes 4, so the slots read 6 to 13 and then 1 to
    // 4.
    for (int rank = 6; rank < 18; ++rank)
        slots.push_back({(rank - 1) % 13 + 1});
    return layoutDocument(slots, {5});
}

TEST_F(BoardTest, AfterFiveGamesLeftUnwonTheFirstHiddenPowerupIsSureAndLaterTableausGetFourToEightBonusCards) {
    levelRow = Value::record({{"powerup_drop", 1}, {"powerup_probs", Value::list({1, 0, 0, 0, 0, 0, 0, 0})}});
    GameSettings::PowerupDropProbs = {Value::list({1, 0.7, 0.5})};
    const auto leaveByTheBackKey = [this] {
        game.back();
        // The button has to be reachable before it is tapped, so the tap waits for it.
        ASSERT_TRUE(game.waitUntil([&] { return game.reach(game.find("inst_btn_2a").as<QuelElement>()).has_value(); }));
        game.tap("inst_btn_2a");
        ASSERT_TRUE(game.waitUntil([] { return !GameRoot::isGameInProgress() && NewMapManager::mapShowing(); }));
        game.wait(1);
    };
    for (int failure = 1; failure <= 5; ++failure) {
        EXPECT_FALSE(DynamicDifficulty::shouldDynamicallyTuneLevel(LEVEL)) << failure;
        start({openRun(), layoutDocument(Slots(12, Slot{9}))}, 30);
        leaveByTheBackKey();
        // A failed ASSERT inside the lambda returns from the lambda alone, so the test has to stop
        // itself here.
        ASSERT_FALSE(HasFatalFailure());
        board.reset();
    }
    ASSERT_TRUE(DynamicDifficulty::shouldDynamicallyTuneLevel(LEVEL));

    start({openRun(), layoutDocument(Slots(12, Slot{9}))}, 30);
    EXPECT_GE(board->Draw->numPowerups(), 1) << "the first chance is 100%, against 1% before";
    rig::Bot bot(game);
    // A poll that finds the first tableau still in play makes one move and answers false; the
    // comma drops the result of the move. Rounds count from 0, so 1 is the second tableau.
    ASSERT_TRUE(game.waitUntil([&] { return board->CurrentRound == 1 || (bot.move(), false); }, 120));
    awaitPlay();
    // The second layout holds twelve nines and no bonus slots, so the bonus cards counted here
    // come from the tuning.
    const CardList second = board->tableauCards();
    const auto bonusCards = std::ranges::count_if(second, [](const auto& card) { return card->isBonusCard(); });
    EXPECT_GE(bonusCards, 4);
    EXPECT_LE(bonusCards, 8);
    EXPECT_TRUE(std::ranges::none_of(
        second, [](const auto& card) { return card->isBonusCard() && card->Value == GameCard::BONUS_SKYBALL; }));
    game.screenshot("board-tuned-tableau");
}

} // namespace
} // namespace game_lib
