// Gomoku's rules and its computer opponent, which searches the few best-scored cells near the stones.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace wuzi {

// What a cell holds. Any other value is occupied and neutral.
constexpr int BLACK = 0;
constexpr int WHITE = 1;
constexpr int NOTHING = 2;

// What a stone on an empty cell would make, strongest first.
enum Pattern {
    OCCUPIED = -1,
    FIVE = 1,
    WINNING_FOUR, // an open four, two fours, or a four with an open three
    TWO_OPEN_THREES,
    THREE_AND_OPEN_THREE,
    FOUR,
    OPEN_THREE,
    TWO_OPEN_TWOS,
    THREE,
    TWO_AND_OPEN_TWO,
    OPEN_TWO,
    TWO,
    NO_PATTERN,
    FORBIDDEN_OVERLINE = 20,
    FORBIDDEN_DOUBLE_FOUR,
    FORBIDDEN_DOUBLE_THREE,
};

constexpr bool isForbidden(Pattern pattern) {
    return pattern >= FORBIDDEN_OVERLINE;
}

struct Cell {
    int x;
    int y;

    bool operator==(const Cell&) const = default;
};

class GameLogic {
public:
    static constexpr int gridnum = 15;
    static constexpr std::size_t SEARCH_BREADTH = 7;

    struct Reading {
        int length;
        int openEnds;

        bool operator==(const Reading&) const = default;
    };

    struct Candidate {
        Cell cell;
        int score;
    };
    // Orders candidates by descending score.
    static bool sortOnValue(const Candidate& a, const Candidate& b) { return a.score > b.score; }

    static bool onBoard(int x, int y) { return x >= 0 && x < gridnum && y >= 0 && y < gridnum; }

    GameLogic();

    // Begins a game. The depth, the forbidden-move rule and the puzzle flag stay.
    void resetAI();
    void setUserChess(int colour) { sbw = colour; }
    void setDeep(int depth) { deep = depth; }
    void setForbidden(bool on) { able_flag = on; }
    // In a puzzle the first move does not narrow the search window.
    void setCj(bool on) { isCj = on; }

    int getChess(int x, int y) const { return chessman[x][y]; }
    // Writes a cell without making a move of it.
    void setChess(int x, int y, int value);
    void resetMaxMin(int x, int y);

    int chessCount() const { return static_cast<int>(historyStep.size()); }
    bool isFull() const;
    // Records a move of the side whose turn it is.
    void update(int x, int y);
    bool regretOneStep();

    // The line through an empty cell, as if a stone of that colour stood on it.
    Reading count(int x, int y, int dx, int dy, int colour) const;
    Pattern getType(int x, int y, int colour) const;
    bool haveWin(int x, int y, int colour);

    std::vector<Candidate> getBests(int colour) const;
    // Chooses the computer's move, and records it. The board must have an empty cell.
    Cell putOne(int colour);

private:
    void initMinMax(int x, int y);

    struct Window {
        int x_min = 0;
        int x_max = 0;
        int y_min = 0;
        int y_max = 0;
    };
    struct HalfLine;
    enum Line : std::uint8_t {
        UNREAD,
        NONE,
        CLOSED_2,
        OPEN_2,
        CLOSED_3,
        OPEN_3,
        CLOSED_4,
        OPEN_4,
        FIVE_LONG,
        OVERLINE
    };

    bool makesense(int x, int y, int dx, int dy, int colour) const;
    HalfLine scan(int x, int y, int dx, int dy, int colour) const;
    Line lineKind(int x, int y, int direction, int colour) const;

    template <class Visit>
    void forEachEmptyCell(Visit visit) const;
    template <class Search>
    int withTrialStone(Cell cell, int colour, Search search);
    int evaluate() const;
    int findMax(int alpha, int beta, int depth);
    int findMin(int alpha, int beta, int depth);
    Cell chooseMove(int colour);

    std::array<std::array<int, gridnum>, gridnum> chessman{};
    // By cell, colour and direction. A stone changes only the lines through it, so the search rereads little.
    mutable Line lines[gridnum][gridnum][2][4]{};
    std::vector<Cell> historyStep;
    Window window;
    int bw = WHITE;  // whose move is recorded next
    int sbw = BLACK; // the player's colour
    int deep = 2;
    bool able_flag = false;
    bool isCj = false;
};

} // namespace wuzi
