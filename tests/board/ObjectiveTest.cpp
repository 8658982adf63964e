/*
 * Plays short layouts through the real board and checks how a level objective counts, when it is
 * met and what it shows on its meter and shade. A test picks the objective's type and parameter
 * first, then starts a board, plays, draws and undoes cards, and reads the meter's text and the
 * met state after each step. Two cases stand apart: the run test calls the judging function on
 * loose cards, and the strip test follows the meter's picture frame by frame.
 */
#include "BoardFixture.h"

#include "game_lib/flawless/FlawlessMode.h"
#include "game_lib/map/challenge/ChallengeShade.h"
#include "game_lib/map/challenge/ChallengeUI.h"
#include "game_lib/map/challenge/ComboChallenge.h"
#include "quelmar/QuelImage.h"
#include "runtime/audio/AudioDevice.h"

#include <cmath>

namespace game_lib {

namespace {

// A 4 lies on the discard, with 4s to draw; 5, 6, 7 and 8 play in turn.
class Objective : public BoardTest {
protected:
    // Both fields have to be set before start(), which brings up the board with its objective. The
    // 11 fits none of the ranks from 4 to 8, so tests use it as the card that cannot be played.
    void startWith(std::string type, int param = 0) {
        objective = std::move(type);
        objectiveParam = param;
        start({layoutDocument({{5}, {6}, {7}, {8}, {11}, {3}}, {4, 4, 4, 4, 4, 4})});
        game.wait(1);
    }

    std::string count() const { return board->Levelchallenge->ui->countText(); }
    bool met() const { return board->Levelchallenge->isMet(); }

    // The wait lets the card travel back before a test reads the meter or plays on.
    void undo() {
        board->zovaveziLastCard();
        game.wait(1);
    }

    // Eighteen 5s and 6s to play in turn on a 4, and a player who has not reached the level of fire and flawless.
    void startLadder(std::string type) {
        // One level above the tested one keeps both modes locked, so whatever opens in a ladder
        // test was opened by the objective.
        GameSettings::UnlockFireAtLevel = GameSettings::UnlockFlawlessAtLevel = LEVEL + 1;
        objective = std::move(type);
        Slots slots;
        // The ranks alternate 5, 6, 5, 6, so that every card fits the one before it and the run
        // goes on without a draw.
        for (int i = 0; i < 18; ++i)
            slots.push_back({5 + i % 2});
        start({layoutDocument(slots, {4, 4, 4})});
        game.wait(1.5);
    }
};

TEST_F(Objective, RunsJudgeACardAgainstTheDiscardBeforeIt) {
    using C = ComboChallenge;
    constexpr int BLACK = GameCard::SUIT_SPADES, RED = GameCard::SUIT_HEARTS, BONUS = GameCard::SUIT_BONUS;
    struct Case {
        int qualifier, previousRank, previousSuit, rank, suit;
        bool qualifies;
    };
    // Ascending means exactly one rank up, with 13 going round to 1: 12 to 13 and 13 to 1 count,
    // 12 to 1 skips a rank and does not. Descending mirrors this, and a bonus card on the discard
    // lets any rank follow.
    const Case cases[] = {
        {C::QUALIFIER_ASCENDING, 12, RED, 13, RED, true},
        {C::QUALIFIER_ASCENDING, 13, RED, 1, RED, true},
        {C::QUALIFIER_ASCENDING, 12, RED, 1, RED, false},
        {C::QUALIFIER_ASCENDING, 13, RED, 14, RED, true}, // the wild card of the 52-card art
        {C::QUALIFIER_DESCENDING, 1, RED, 13, RED, true},
        {C::QUALIFIER_DESCENDING, 4, RED, 5, RED, false},
        {C::QUALIFIER_DESCENDING, 8, BONUS, 2, RED, true},
        {C::QUALIFIER_RED_BLACK_ALTERNATING, 4, RED, 5, RED, false},
        {C::QUALIFIER_RED_BLACK_ALTERNATING, 4, RED, 5, BLACK, true},
        {C::QUALIFIER_RED_BLACK_ALTERNATING, 4, BLACK, 5, BLACK, false},
        {C::QUALIFIER_NOT_FACECARDS, 10, RED, 11, RED, false},
    };
    // The played card is the second argument and the discard beneath it the third, the reverse of
    // the order of the fields in a case.
    for (const Case& each : cases)
        EXPECT_EQ(C::qualifies(each.qualifier, *make<GameCard>(each.rank, each.suit),
                               make<GameCard>(each.previousRank, each.previousSuit)),
                  each.qualifies)
            << each.qualifier << ": " << each.rank << " on " << each.previousRank;
}

TEST_F(Objective, ADrawBreaksAComboAnUndoRestoresItAndSuccessEndsInTheReminder) {
    startWith("combo", 3);
    play(5);
    play(6);
    draw();
    EXPECT_EQ(count(), "0/3");
    // The undo takes back the draw, so the 6 is on the discard again and the 7 can follow as the
    // third card of the combo.
    undo();
    EXPECT_EQ(count(), "2/3");
    play(7);
    EXPECT_TRUE(met());
    EXPECT_TRUE(game.find<ChallengeShade>()->getOpen());
    // Long enough for the shade to close and leave the stage; the meter must then be back at its
    // resting height.
    game.wait(5);
    EXPECT_FALSE(game.find<ChallengeShade>());
    EXPECT_EQ(board->Levelchallenge->ui->y(), 0);
}

// The last tableau ends the level at once, with no banner, and the count says that every tableau was cleared.
TEST_F(Objective, ClearingTheLastTableauCountsItWithoutTheBanner) {
    // No objective is chosen here, so the board falls back on clearing its two tableaus.
    start({layoutDocument({{5}}, {4}), layoutDocument({{6}}, {9})});
    EXPECT_EQ(count(), "0/2");
    play(5);
    ASSERT_TRUE(game.waitUntil([&] { return board->CurrentRound == 1 && board->Running; }));
    EXPECT_EQ(count(), "1/2");
    EXPECT_FALSE(met());
    play(6);
    ASSERT_TRUE(game.waitUntil([&] { return board->GameOver; }));
    EXPECT_TRUE(met());
    EXPECT_EQ(count(), "2/2");
    game.wait(1);
    for (const char* successSound : {"challengeCompleteDropdown", "complete_achievement"})
        EXPECT_EQ(AudioDevice::timesPlayed(successSound), 0) << "no success sequence";
}

TEST_F(Objective, SuccessTurnsTwoCardsIntoBonusCardsOneAfterTheOther) {
    startWith("combo", 2);
    // Changed after the start and before the combo is met, this leaves the explosive card as the
    // only kind to convert to.
    GameSettings::Levels.at(LEVEL).updateFromJSONObject(
        Value::record({{"bonus_cards", Value::list({GameCard::BONUS_EXPLOSIVE})}, {"draw_pile_count", 10}}));
    play(5);
    // Tapped directly, so that the loop below follows the game frame by frame from the tap that
    // completes the combo.
    game.tap(freeCard(6)->localToGlobal({0, 0}));
    std::vector<double> turned; // when each conversion showed its new face
    for (double time = 0; time < 3; time += 1.0 / 60) {
        game.step();
        int bonusCards = 0;
        for (const Ref<GameCard>& card : board->tableauCards())
            bonusCards += card->isBonusCard();
        // At most one time is noted per frame. Two cards turning together would be noted 1/60 s
        // apart and so fail the 0.3 s check below.
        if (bonusCards > std::ssize(turned))
            turned.push_back(time);
    }
    ASSERT_EQ(turned.size(), 2u);
    EXPECT_NEAR(turned[1] - turned[0], 0.3, 0.05);
    // Six cards less the 5 and the 6: a converted card still counts as lying on the board.
    EXPECT_EQ(board->CardsOnBoard, 4);
}

TEST_F(Objective, TheShadeDropsByItselfAndATapOnTheMeterTogglesIt) {
    startWith("combo", 3);
    const auto shade = game.find<ChallengeShade>();
    ASSERT_TRUE(shade);
    // The shade starts open, so the test waits for it to close; otherwise the first tap would shut
    // it instead of opening it.
    ASSERT_TRUE(game.waitUntil([&] { return !shade->getOpen(); }, 5));
    const Ref<ChallengeUI> meter = board->Levelchallenge->ui;
    for (const bool opens : {true, false}) {
        // Cleared on each pass, so that the count of one belongs to this tap alone.
        AudioDevice::clearPlayed();
        game.tap(meter.get());
        game.wait(0.6);
        EXPECT_EQ(shade->getOpen(), opens);
        EXPECT_EQ(AudioDevice::timesPlayed(opens ? "shade_down" : "shade_up"), 1);
    }
}

TEST_F(Objective, ARunSurvivesADrawButNotACardThatFailsItsTest) {
    startWith("noFaceCard", 5);
    play(5);
    draw();
    EXPECT_EQ(count(), "1/5");
    // Handed straight to the objective, because the board would refuse an 11 on the 4 just drawn.
    // The current run falls to 0 while the best run stays at 1.
    board->Levelchallenge->cardPlayed(freeCard(11));
    EXPECT_EQ(count(), "0/5");
    EXPECT_EQ(board->Levelchallenge->getMaxProgress(), "1/5");
}

TEST_F(Objective, AScoreEqualToTheTargetMeetsIt) {
    startWith("getScore", 6); // percent of the 5,000 points for two stars
    EXPECT_FALSE(met());
    play(5);
    // The target is 6% of 5,000, which is 300, and the 5 brings 100 + 200, exactly that much.
    EXPECT_EQ(count(), "300/300");
    EXPECT_TRUE(met());
}

TEST_F(Objective, TheDrawLimitIsLostForGood) {
    startWith("drawLimit", 2);
    EXPECT_TRUE(game.logged("Unsupported level challenge: DRAWLIMIT"));
    play(5);
    draw();
    draw();
    EXPECT_TRUE(met());
    // The third draw goes over the limit of two, and taking it back does not restore the
    // objective.
    draw();
    undo();
    EXPECT_FALSE(met());
}

TEST_F(Objective, BelowTheirLevelFireAndFlawlessStayShut) {
    startLadder("combo");
    playQuickly(8);
    EXPECT_FALSE(board->fireMode());
    // The largest int stands for a flawless mode that no number of cards will start.
    EXPECT_EQ(FlawlessMode::getCardsBeforeFlawlessStarts(), std::numeric_limits<int>::max());
}

TEST_F(Objective, TheFireObjectiveOpensFireBelowItsLevelAndShowsHowNearItIs) {
    startLadder("enterFire");
    playQuickly(4);
    // A few frames pass before the meter's text is read, here and after the next four cards.
    game.step(15);
    EXPECT_THAT(count(), testing::MatchesRegex("[1-9][0-9]%"));
    EXPECT_FALSE(met());
    playQuickly(4);
    EXPECT_TRUE(board->fireMode());
    game.step(15);
    EXPECT_EQ(count(), "100%");
    EXPECT_TRUE(met());
    // The objective unlocks fire only; flawless stays shut although the run is just as long.
    EXPECT_EQ(FlawlessMode::getCardsBeforeFlawlessStarts(), std::numeric_limits<int>::max());
}

// The strip of ranks that scrolls in the ascending meter: the first of its two windows' strips.
Ref<QuelElementContainer> scrollingStrip(const ChallengeUI& meter) {
    // The strip has no name to search for, so it is known by its shape: a container of two
    // children whose first is a masked picture. The result is null if no child matches.
    for (int i = 0; i < meter.numChildren(); ++i)
        if (const auto strip = meter.getChildAt(i).as<QuelElementContainer>(); strip && strip->numChildren() == 2)
            if (const auto picture = strip->getChildAt(0).as<QuelImage>(); picture && picture->mask())
                return strip;
    return nullptr;
}

TEST_F(Objective, TheAscendingStripScrollsOnlyForwardThroughKingToAceAndUnderQuickTaps) {
    objective = "ascending";
    objectiveParam = 12;
    Slots run;
    // Twelve cards, as many as the objective asks for, each one rank up, with 13 followed by 1.
    for (const int rank : {5, 6, 7, 8, 9, 10, 11, 12, 13, 1, 2, 3})
        run.push_back({rank});
    start({layoutDocument(run, {4, 4, 4})});
    game.wait(4);
    const Ref<QuelElementContainer> strip = scrollingStrip(*board->Levelchallenge->ui);
    ASSERT_TRUE(strip);
    // The strip holds the ranks twice; it jumps back by one copy where that looks the same.
    const double copy = strip->getChildAt(0).as<QuelImage>()->texture()->Width();
    double x = strip->x();
    const auto followFor = [&](double seconds) {
        for (int frame = 0; frame < seconds * 60; ++frame) {
            game.step();
            // exchange() stores the new position and returns the old one, so this is the movement
            // of one frame. Forward is towards smaller x; the one allowed step back is the width
            // of a copy.
            const double moved = strip->x() - std::exchange(x, strip->x());
            EXPECT_TRUE(moved <= 0 || std::abs(moved - copy) < 0.01) << "moved back by " << moved;
        }
    };
    for (const int rank : {5, 6, 7, 8, 9, 10, 11, 12}) {
        game.tap(freeCard(rank)->localToGlobal({0, 0}));
        followFor(0.7);
    }
    game.screenshot("objective-ascending-queen");
    // Only three frames lie between these taps, so new ranks arrive while the strip may still be
    // scrolling to the last one.
    for (const int rank : {13, 1, 2, 3}) {
        game.tap(freeCard(rank)->localToGlobal({0, 0}));
        followFor(0.05);
    }
    followFor(1.5);
    EXPECT_TRUE(met());
}

TEST_F(Objective, OnlyAnImmediateUndoTakesAMistakeBack) {
    startWith("noMistakes");
    // The 11 does not fit the 4, but before the first card is played a refused tap is not held
    // against the player.
    play(11);
    EXPECT_EQ(count(), "NO MISTAKES");
    play(5);
    play(11);
    EXPECT_EQ(count(), "MISTAKE MADE!");
    undo();
    EXPECT_EQ(count(), "NO MISTAKES");
    // This draw passes over the 5 and the 3, which both fit the 4. The undo below takes back only
    // the 5 played since, so the mistake stands.
    draw();
    play(5);
    undo();
    EXPECT_FALSE(board->Levelchallenge->challengeCriteriaCanBeMet());
}

} // namespace

} // namespace game_lib
