/*
 * Checks the rules of three minigames without any screen: how a gomoku line is read and which
 * moves are barred, how a swipe slides and merges tiles, and what a whole deck adds up to.
 * Positions are built directly, from short strings or cell lists, and the rule objects are then
 * asked for their reading. The puzzle test goes through the stored boards themselves, so it guards
 * the data as well as the code.
 */
#include "minigame21/Round.h"
#include "minimerge/MergeGrid.h"
#include "minimerge/kit/MathUtil.h"
#include "runtime/core/Numbers.h"
#include "runtime/storage/Files.h"
#include "wuzi/GameLogic.h"
#include "wuzi/Question.h"

#include <gmock/gmock.h>

using namespace wuzi;
using minimerge::Direction;
using minimerge::MergeGrid;

TEST(Gomoku, ReadsLines) {
    // The plus sign marks the cell that is asked about. It stays empty on the board, and count
    // reads it as if black had played there: "..XX+.." is a three with two open ends. Four stones
    // shut in at both ends read as length 0, but five keep their length.
    const std::tuple<std::string, int, int> cases[] = {
        {"..XX+..", 3, 2},     {"OXX+...", 3, 1},     {"..X.+X..", 3, 2},   {".X.+.X.", 3, 1}, {"..XX.+.XX..", 3, 2},
        {"..XXX+..", 4, 2},    {"OXXX+...", 4, 1},    {"...+.XXX..", 4, 1}, {"O+XX.X.", 4, 0}, {"..XXX+.X..", 4, 2},
        {"..XXX.+X...", 4, 1}, {"..X.X+X.X..", 4, 1}, {"..XXXX+..", 5, 2},  {"OXXXX+O", 5, 0}, {"..XX+XXX..", 6, 2},
        {"OXXX+O", 0, 1},      {"..X+O", 2, 1},       {"..X+..X..", 2, 2}};
    for (const auto& [line, length, openEnds] : cases) {
        GameLogic game;
        // Lines start at column 2 and the longest has 11 characters, so they end by column 12 and
        // the board's edge plays no part.
        for (int i = 0; i < std::ssize(line); ++i)
            game.setChess(2 + i, 7, line[i] == 'X' ? BLACK : line[i] == 'O' ? WHITE : NOTHING);
        const GameLogic::Reading expected{length, openEnds};
        const auto reading = game.count(2 + static_cast<int>(line.find('+')), 7, 1, 0, BLACK);
        EXPECT_EQ(reading, expected) << line;
    }
    GameLogic edge; // XX+..... from column 0: the board's edge closes the line
    edge.setChess(0, 7, BLACK);
    edge.setChess(1, 7, BLACK);
    EXPECT_EQ(edge.count(2, 7, 1, 0, BLACK), (GameLogic::Reading{3, 1}));
}

TEST(Gomoku, ForbidsBlacksOverlineDoubleFourAndDoubleThreeOnlyUnderTheRule) {
    // Stones around (7, 7), then the reading with the rule on and with it off. Columns 2 to 6 plus
    // the new stone make six in a row: an overline under the rule, a five without it. The last row
    // becomes XXX.X.XXX and reads as a plain four either way.
    const std::tuple<std::vector<Cell>, Pattern, Pattern> cases[] = {
        {{{2, 7}, {3, 7}, {4, 7}, {5, 7}, {6, 7}}, FORBIDDEN_OVERLINE, FIVE},
        {{{4, 7}, {5, 7}, {6, 7}, {7, 4}, {7, 5}, {7, 6}}, FORBIDDEN_DOUBLE_FOUR, WINNING_FOUR},
        {{{5, 7}, {6, 7}, {7, 5}, {7, 6}}, FORBIDDEN_DOUBLE_THREE, TWO_OPEN_THREES},
        {{{3, 7}, {4, 7}, {5, 7}, {6, 7}, {7, 5}, {7, 6}, {8, 8}, {9, 9}}, FORBIDDEN_DOUBLE_THREE, FIVE},
        {{{3, 7}, {4, 7}, {5, 7}, {9, 7}, {10, 7}, {11, 7}}, FOUR, FOUR}};
    for (const auto& [stones, underRule, otherwise] : cases) {
        GameLogic game;
        EXPECT_EQ(game.getType(7, 7, BLACK), NO_PATTERN);
        for (const Cell stone : stones)
            game.setChess(stone.x, stone.y, BLACK);
        EXPECT_EQ(game.getType(7, 7, BLACK), otherwise);
        // The stones stay as they are, so a changed reading comes from the rule alone.
        game.setForbidden(true);
        EXPECT_EQ(game.getType(7, 7, BLACK), underRule);
    }
}

TEST(Gomoku, ComputerFindsAMoveWithTwoCellsLeft) {
    GameLogic game;
    game.setCj(true);
    game.resetAI();
    // Fills 222 cells with a value that is neither colour nor empty, leaving three free in column
    // 0. The first is taken by update, so the reply must come from the other two.
    for (int cell = 3; cell < 225; ++cell)
        game.setChess(cell / 15, cell % 15, 3);
    game.update(0, 0);
    EXPECT_EQ(game.putOne(WHITE).x, 0);
    // The cells set directly do not count as moves; just the update and the reply do.
    EXPECT_EQ(game.chessCount(), 2);
}

TEST(Gomoku, EveryPuzzleIsBalancedAndGivesBlackNoFive) {
    const Question puzzles;
    ASSERT_EQ(puzzles.boardCount(), 72);
    for (int board = 1; board <= puzzles.boardCount(); ++board) {
        GameLogic game;
        // Indexed by cell value, so a board may hold nothing but 0, 1 and 2 here; a stored 3 would
        // run past the end if it were not dealt as empty.
        int stones[3]{};
        for (int cell = 0; cell < 225; ++cell) {
            game.setChess(cell / 15, cell % 15, puzzles.cell(board, cell / 15, cell % 15));
            ++stones[game.getChess(cell / 15, cell % 15)];
        }
        EXPECT_EQ(stones[BLACK], stones[WHITE]) << board;
        for (int cell = 0; cell < 225; ++cell)
            EXPECT_NE(game.getType(cell / 15, cell % 15, BLACK), FIVE) << board;
    }
    // One stored cell is neutral, in board 19 at column 9, row 9; it is dealt as an empty cell.
    const std::string stored = runtime::files::readText(runtime::files::dataPath("gomoku_puzzles.json")).value_or("");
    // Counts the character in the raw text, so a digit 3 anywhere else in the file would also be
    // counted.
    EXPECT_EQ(std::ranges::count(stored, '3'), 1);
    EXPECT_EQ(puzzles.cell(19, 9, 9), NOTHING);
}

TEST(Merge, EachLineMergesOncePerSwipeNearestTheEdge) {
    // Exponents; "." is empty and "0" the wall.
    const std::tuple<std::string, Direction, std::string, int> cases[] = {{"1111", Direction::Right, ".112", 2},
                                                                          {"1122", Direction::Right, ".113", 5},
                                                                          {"111.", Direction::Right, "..12", 2},
                                                                          {"20.2", Direction::Left, "202.", 0},
                                                                          {".8.8", Direction::Left, "9...", 625}};
    for (const auto& [before, direction, after, score] : cases) {
        MergeGrid grid;
        for (int cell = 0; cell < 4; ++cell)
            if (before[cell] != '.')
                grid.put(cell, before[cell] - '0');
        // The row is read after one move and one matchTo, so these two must slide, merge and close
        // the gap between them. With 1122 swiped right the 2s merge into 3 and the 1s merely
        // follow, giving .113.
        grid.move(direction);
        const auto merges = grid.matchTo(direction);
        std::string row;
        for (int cell = 0; cell < 4; ++cell)
            row += grid.at(cell) ? static_cast<char>('0' + grid.at(cell)->id) : '.';
        EXPECT_EQ(row, after);
        EXPECT_EQ(merges.empty() ? 0 : merges[0].score, score) << before;
    }
}

TEST(Merge, DiagonalSwipesFallInTheRightOctant) {
    const std::pair<double, int> cases[] = {{0, 0},  {1, 1},  {2, 1},  {3, 2},  {4, 3},
                                            {-1, 7}, {-2, 6}, {-3, 5}, {-4, 4}, {5, -1}};
    for (const auto& [eighths, octant] : cases)
        EXPECT_EQ(minimerge::MathUtil::getQuadrant(eighths * runtime::PI / 4), octant) << eighths;
}

TEST(TwentyOne, DeckHasFiftyOneCardsAndAnAceCountsOne) {
    minigame21::Round round;
    // One side draws the entire deck, so the total is a plain sum that does not stop at 21.
    for (int card = 0; card < 51; ++card)
        round.draw(round.PLAYER);
    // Four suits of 1 to 9 give 180 and fifteen cards worth ten give 150; 36 and 15 cards make the
    // 51.
    EXPECT_EQ(round.total(round.PLAYER), 4 * 45 + 15 * 10);
}
