/*
 * Chooses the computer's move. putOne takes the centre while no move is recorded; after that
 * chooseMove tries the cells that getBests scores highest, and findMin and findMax look ahead in
 * turn until evaluate scores the position. withTrialStone places a stone for each step and takes
 * it back, so board and window are as before when a search returns. The search takes the computer
 * to be 1 - sbw, so the colour passed to putOne has to match.
 */
#include "runtime/host/Random.h"
#include "wuzi/GameLogic.h"

namespace wuzi {

namespace {

// By pattern, from FIVE.
constexpr int MARKS[] = {100000, 30000, 5000, 1000, 500, 200, 100, 50, 10, 5, 3, 2};
constexpr int URGENCY[] = {30, 10, 3};
constexpr int OWN_FIVE_BONUS = 10000;
constexpr int UNBOUNDED = 100000000;
// Moves whose values are closer than this count as alike, and chance picks among them.
constexpr int ALIKE = 1000;
constexpr Cell CENTRE{7, 7};

int getMark(Pattern pattern) {
    return pattern >= FIVE && pattern <= NO_PATTERN ? MARKS[pattern - FIVE] : 0;
}

int worth(Pattern pattern) {
    // A five is worth 100000 * 30 = 3000000, while an open three keeps its plain mark of 200.
    return getMark(pattern) * (pattern >= FIVE && pattern <= TWO_OPEN_THREES ? URGENCY[pattern - FIVE] : 1);
}

// A five that comes sooner is worth more.
int worthOfFive(int depthLeft) {
    // With a depth of two left this gives 10200000, with one 10100000.
    return 100 * (getMark(FIVE) + 1000 * depthLeft);
}

bool randomTest(int n) {
    return static_cast<int>(std::ceil(runtime::Random::next() * 1000)) % n == 0;
}

} // namespace

// The window reaches two cells before the stones and one after them.
template <class Visit>
void GameLogic::forEachEmptyCell(Visit visit) const {
    for (int x = std::max(window.x_min - 1, 0); x <= std::min(window.x_max, gridnum - 1); ++x)
        for (int y = std::max(window.y_min - 1, 0); y <= std::min(window.y_max, gridnum - 1); ++y)
            if (chessman[x][y] == NOTHING)
                visit(x, y);
}

template <class Search>
int GameLogic::withTrialStone(Cell cell, int colour, Search search) {
    const Window before = window;
    // bw and historyStep stay untouched, so evaluate gives the double weight to the same side at
    // every depth.
    setChess(cell.x, cell.y, colour);
    resetMaxMin(cell.x, cell.y);
    const int value = search();
    setChess(cell.x, cell.y, NOTHING);
    window = before;
    return value;
}

std::vector<GameLogic::Candidate> GameLogic::getBests(int colour) const {
    std::vector<Candidate> best;
    forEachEmptyCell([&](int x, int y) {
        const Pattern own = getType(x, y, colour);
        if (isForbidden(own))
            return;
        const int score = getMark(own) + getMark(getType(x, y, 1 - colour)) + (own == FIVE ? OWN_FIVE_BONUS : 0);
        const Candidate candidate{{x, y}, score};
        // upper_bound puts a candidate after its equals, so on a tie the cell found first stays
        // when the list is cut to seven.
        best.insert(std::upper_bound(best.begin(), best.end(), candidate, sortOnValue), candidate);
        if (best.size() > SEARCH_BREADTH)
            best.pop_back();
    });
    return best;
}

// Positive when the position favours the computer. The side whose turn it is weighs double.
int GameLogic::evaluate() const {
    const int computer = 1 - sbw;
    int total = 0;
    forEachEmptyCell([&](int x, int y) {
        total +=
            (bw == computer ? 2 : 1) * worth(getType(x, y, computer)) - (bw == sbw ? 2 : 1) * worth(getType(x, y, sbw));
    });
    return total;
}

int GameLogic::findMax(int alpha, int beta, int depth) {
    if (depth == 0)
        return evaluate();
    for (const Candidate& move : getBests(1 - sbw)) {
        if (getType(move.cell.x, move.cell.y, 1 - sbw) == FIVE)
            return worthOfFive(depth);
        alpha = std::max(alpha, withTrialStone(move.cell, 1 - sbw, [&] { return findMin(alpha, beta, depth - 1); }));
        // The other side already has a choice at least as good higher up, so the remaining moves
        // cannot change the result.
        if (alpha >= beta)
            break;
    }
    return alpha;
}

int GameLogic::findMin(int alpha, int beta, int depth) {
    if (depth == 0)
        return evaluate();
    for (const Candidate& move : getBests(sbw)) {
        if (getType(move.cell.x, move.cell.y, sbw) == FIVE)
            return -worthOfFive(depth);
        beta = std::min(beta, withTrialStone(move.cell, sbw, [&] { return findMax(alpha, beta, depth - 1); }));
        if (beta <= alpha)
            break;
    }
    return beta;
}

Cell GameLogic::chooseMove(int colour) {
    // A window without a usable cell is widened to the whole board. If that yields none either, at
    // throws std::out_of_range.
    if (getBests(colour).empty())
        window = {0, gridnum, 0, gridnum};
    const std::vector<Candidate> moves = getBests(colour);
    Cell chosen = moves.at(0).cell;
    int best = -UNBOUNDED;
    for (const Candidate& move : moves) {
        if (getType(move.cell.x, move.cell.y, colour) == FIVE || getType(move.cell.x, move.cell.y, 1 - colour) == FIVE)
            return move.cell;
        // Full bounds give each candidate a value of its own; narrowed ones could return a mere
        // bound, which ALIKE cannot compare.
        const int value = withTrialStone(move.cell, colour, [&] { return findMin(-UNBOUNDED, UNBOUNDED, deep); });
        // From a best of 5000, a value of 6001 takes over, 4500 or 5600 does so about one time in
        // three, and 6000 does not.
        if (value - best > ALIKE || (std::abs(value - best) < ALIKE && randomTest(3))) {
            chosen = move.cell;
            best = value;
        }
    }
    return chosen;
}

Cell GameLogic::putOne(int colour) {
    const Cell move = historyStep.empty() ? CENTRE : chooseMove(colour);
    update(move.x, move.y);
    return move;
}

} // namespace wuzi
