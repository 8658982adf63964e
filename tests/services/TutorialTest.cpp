#include "game_lib/board/GameBoard.h"
#include "game_lib/board/GameCard.h"
#include "game_lib/settings/Settings.h"
#include "game_lib/tutorial/NewTutorialDropDown.h"
#include "game_lib/tutorial/TutorialIntro.h"
#include "rig/Game.h"

#include <gtest/gtest.h>

using namespace game_lib;

namespace {

class Lessons : public testing::Test {
protected:
    void start(int levelId) {
        game.savePlayer(levelId - 1);
        board = game.startLevel(levelId);
    }

    // The tableau cards that a player can reach once the lesson has landed.
    CardList awaitLesson() {
        game.waitFor<NewTutorialDropDown>();
        game.wait(1);
        CardList reachable;
        for (const Ref<GameCard>& card : game.findAll<GameCard>())
            if (card != board->VisibleDiscard && game.reach(card))
                reachable.push_back(card);
        return reachable;
    }

    rig::Game game;
    Ref<GameBoard> board;
};

class HazardLessons : public Lessons, public testing::WithParamInterface<std::pair<int, int>> {};

} // namespace

TEST_F(Lessons, OnlyTheShownCardEndsTheFirstLessonAndAnIdlePlayerThenGetsAPointer) {
    game.bootIntoGame();
    board = game.waitFor<GameBoard>();
    const CardList lifted = awaitLesson();
    game.screenshot("tutorial_hilo");
    ASSERT_EQ(lifted.size(), 1u);
    game.tap(game.design(60, 700));
    game.wait(1);
    EXPECT_TRUE(game.find<NewTutorialDropDown>());

    game.tap(lifted[0]);
    game.wait(4);
    EXPECT_TRUE(lifted[0]->IsPlayed);
    EXPECT_FALSE(game.find<NewTutorialDropDown>());
    EXPECT_FALSE(game.find("CardPointer"));
    game.wait(2);
    EXPECT_TRUE(game.find("CardPointer"));
    game.screenshot("tutorial_pointer");
}

TEST_F(Lessons, BonusCardOfLevelTwoIsPlayedByTheTapThatClosesItsLesson) {
    start(2);
    const CardList lifted = awaitLesson();
    game.screenshot("tutorial_worm");
    ASSERT_FALSE(lifted.empty());
    EXPECT_EQ(lifted[0]->Value, GameCard::BONUS_WORM);
    game.tap(lifted[0]);
    game.wait(3);
    EXPECT_FALSE(game.find<NewTutorialDropDown>());
    EXPECT_FALSE(lifted[0]->stage());
}

TEST_F(Lessons, LevelThreeDealsOnlyOnceThePileHasFilled) {
    start(3);
    game.waitFor<TutorialIntro>();
    game.wait(1);
    game.screenshot("tutorial_pile");
    game.tap("inst_button");
    game.wait(0.6);
    EXPECT_TRUE(board->ClickableCards.empty());
    EXPECT_TRUE(game.waitUntil([&] { return !board->ClickableCards.empty(); }, 4));
    EXPECT_FALSE(game.find<TutorialIntro>());
}

TEST_P(HazardLessons, ShowOnceAndPutTheirCardsBack) {
    const auto [level, seenBit] = GetParam();
    start(level);
    const CardList lifted = awaitLesson();
    EXPECT_TRUE(Settings::hasSeen(seenBit));
    game.tap(game.design(60, 700));
    game.wait(1);
    EXPECT_FALSE(game.find<NewTutorialDropDown>());
    for (const Ref<GameCard>& card : lifted)
        EXPECT_EQ(card->parent(), board->CardHolder);
}

INSTANTIATE_TEST_SUITE_P(EachHazard, HazardLessons,
                         testing::Values(std::pair{40, Settings::TUTORIAL_WATER},
                                         std::pair{41, Settings::TUTORIAL_SAND},
                                         std::pair{42, Settings::TUTORIAL_ROUGH},
                                         std::pair{325, Settings::TUTORIAL_CRABGRASS}));
