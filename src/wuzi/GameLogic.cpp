/*
 * Keeps the gomoku board and judges what a stone on an empty cell would make. scan reads one side
 * of a line, count joins both sides into a length and its open ends, lineKind turns that into a
 * Line, and getType ranks a cell's four lines as one Pattern. Line kinds are cached in lines, so a
 * lasting change to chessman goes through setChess, which clears the entries it affects. update
 * and regretOneStep keep board, historyStep and turn in step.
 */
#include "wuzi/GameLogic.h"

#include "runtime/core/Error.h"

namespace wuzi {

namespace {

constexpr Cell DIRECTIONS[] = {{0, 1}, {1, 0}, {-1, 1}, {1, 1}};

} // namespace

// One side of a line, looking past one empty cell. The run counts the examined cell itself.
struct GameLogic::HalfLine {
    int run = 1;
    // Distance to the gap, which equals the number of stones before it, the examined cell
    // included.
    int gapAt = 1;
    bool hasGap = false;
    int open = 0;
};

GameLogic::GameLogic() {
    for (auto& column : chessman)
        column.fill(NOTHING);
}

void GameLogic::resetAI() {
    for (int x = 0; x < gridnum; ++x)
        for (int y = 0; y < gridnum; ++y)
            setChess(x, y, NOTHING);
    historyStep.clear();
    // sbw goes back to BLACK here, so setUserChess has to follow resetAI.
    bw = sbw = BLACK;
    window = {0, gridnum, 0, gridnum};
}

void GameLogic::setChess(int x, int y, int value) {
    chessman[x][y] = value;
    // A new stone can alter the reading of cells far along its lines, so both colours' cached
    // kinds are dropped out to the edges in all four directions.
    for (int direction = 0; direction < 4; ++direction)
        for (const int sign : {1, -1})
            for (Cell at{x, y}; onBoard(at.x, at.y);
                 at.x += sign * DIRECTIONS[direction].x, at.y += sign * DIRECTIONS[direction].y)
                lines[at.x][at.y][BLACK][direction] = lines[at.x][at.y][WHITE][direction] = UNREAD;
}

void GameLogic::initMinMax(int x, int y) {
    window = {std::max(x - 1, 0), x + 1, std::max(y - 1, 0), y + 1};
}

void GameLogic::resetMaxMin(int x, int y) {
    window = {std::min(window.x_min, std::max(x - 1, 0)), std::max(window.x_max, x + 1),
              std::min(window.y_min, std::max(y - 1, 0)), std::max(window.y_max, y + 1)};
}

bool GameLogic::isFull() const {
    return std::none_of(chessman.begin(), chessman.end(),
                        [](const auto& column) { return std::count(column.begin(), column.end(), NOTHING) > 0; });
}

void GameLogic::update(int x, int y) {
    setChess(x, y, std::exchange(bw, 1 - bw));
    historyStep.push_back({x, y});
    // resetAI opens the window to the whole board. The first move shrinks it around that stone, to
    // 6 and 8 for a stone at 7, unless a puzzle is on.
    if (chessCount() == 1 && !isCj)
        initMinMax(x, y);
    else
        resetMaxMin(x, y);
}

bool GameLogic::regretOneStep() {
    if (historyStep.empty())
        return false;
    setChess(historyStep.back().x, historyStep.back().y, NOTHING);
    historyStep.pop_back();
    bw = 1 - bw;
    return true;
}

// Whether the line has room for five.
bool GameLogic::makesense(int x, int y, int dx, int dy, int colour) const {
    int room = 1;
    for (const int sign : {1, -1})
        for (int k = sign;
             room < 5 && onBoard(x + k * dx, y + k * dy) && chessman[x + k * dx][y + k * dy] != 1 - colour; k += sign)
            ++room;
    return room == 5;
}

GameLogic::HalfLine GameLogic::scan(int x, int y, int dx, int dy, int colour) const {
    const auto at = [&](int k) {
        // Cells off the board read as the other side's stones, so an edge blocks a line in the
        // same way.
        return onBoard(x + k * dx, y + k * dy) ? chessman[x + k * dx][y + k * dy] : 1 - colour;
    };
    HalfLine half;
    int k = 1;
    for (; at(k) == colour || (at(k) == NOTHING && !half.hasGap); ++k) {
        if (at(k) == colour) {
            ++half.run;
        } else {
            half.hasGap = true;
            half.gapAt = k;
        }
    }
    if (at(k) == NOTHING) {
        // The walk ended on a second empty cell. If run equals gapAt, no stone lies past the first
        // one, so there is no gap: stones at 1 and 2 give run 3 and gapAt 3.
        half.hasGap = half.run != half.gapAt;
        half.open = !(half.hasGap && half.run > 3 && half.gapAt < 4);
    } else if (k >= 2 && at(k - 1) == NOTHING) {
        half.hasGap = false;
        half.open = 1;
    }
    return half;
}

GameLogic::Reading GameLogic::count(int x, int y, int dx, int dy, int colour) const {
    if (chessman[x][y] != NOTHING)
        throw runtime::Error(fmt::format("position x:{}y:{}must be empty!..", x, y));
    if (!makesense(x, y, dx, dy, colour))
        return {0, 1};
    const HalfLine ahead = scan(x, y, dx, dy, colour);
    const HalfLine behind = scan(x, y, -dx, -dy, colour);

    if (ahead.hasGap && behind.hasGap) {
        // run and gapAt both count the examined cell, so joining two sides takes one off.
        const int unbroken = ahead.gapAt + behind.gapAt - 1;
        const int withAhead = ahead.run + behind.gapAt - 1;
        const int withBehind = behind.run + ahead.gapAt - 1;
        if (unbroken >= 4)
            return {unbroken, 2};
        if (withAhead >= 4 || withBehind >= 4)
            return {4, 1};
        return {3, (withAhead == 3 && ahead.open) || (withBehind == 3 && behind.open) ? 2 : 1};
    }
    const int total = ahead.run + behind.run - 1;
    if (total < 5 || (!ahead.hasGap && !behind.hasGap))
        return {total, ahead.open + behind.open};

    const HalfLine& gapped = ahead.hasGap ? ahead : behind;
    const HalfLine& solid = ahead.hasGap ? behind : ahead;
    // total also counts the stones past the gap, which make no five yet. With solid.run 2,
    // gapped.run 4 and gapAt 2, total is 5 but unbroken is 3, so the result is a four.
    const int unbroken = solid.run + gapped.gapAt - 1;
    if (unbroken >= 5)
        return {unbroken, solid.open + 1};
    return {4, (unbroken == 4 && solid.open) || gapped.gapAt == 4 ? 2 : 1};
}

GameLogic::Line GameLogic::lineKind(int x, int y, int direction, int colour) const {
    const auto [length, openEnds] = count(x, y, DIRECTIONS[direction].x, DIRECTIONS[direction].y, colour);
    if (length >= 5)
        return length == 5 ? FIVE_LONG : OVERLINE;
    // Closed and open kinds alternate from CLOSED_2: length 3 with two open ends gives 2 + 2 + 1 =
    // 5, OPEN_3.
    return length < 2 ? NONE : static_cast<Line>(CLOSED_2 + 2 * (length - 2) + (openEnds == 2));
}

Pattern GameLogic::getType(int x, int y, int colour) const {
    if (chessman[x][y] != NOTHING)
        return OCCUPIED;
    std::uint8_t have[OVERLINE + 1]{};
    for (int direction = 0; direction < 4; ++direction) {
        Line& line = lines[x][y][colour][direction];
        if (line == UNREAD)
            line = lineKind(x, y, direction, colour);
        ++have[line];
    }
    if (have[NONE] == 4)
        return NO_PATTERN;

    const bool restricted = able_flag && colour == BLACK;
    // The first row that holds is returned, so order matters: a restricted overline is forbidden
    // before the FIVE row, which also accepts overlines, is reached.
    const std::pair<bool, Pattern> ranking[] = {
        {restricted && have[OVERLINE], FORBIDDEN_OVERLINE},
        {restricted && have[CLOSED_4] + have[OPEN_4] >= 2, FORBIDDEN_DOUBLE_FOUR},
        {restricted && have[OPEN_3] >= 2, FORBIDDEN_DOUBLE_THREE},
        {have[FIVE_LONG] || have[OVERLINE], FIVE},
        {have[OPEN_4] || have[CLOSED_4] >= 2 || (have[CLOSED_4] && have[OPEN_3]), WINNING_FOUR},
        {have[OPEN_3] >= 2, TWO_OPEN_THREES},
        {have[CLOSED_3] && have[OPEN_3], THREE_AND_OPEN_THREE},
        {have[CLOSED_4] > 0, FOUR},
        {have[OPEN_3] > 0, OPEN_THREE},
        {have[OPEN_2] >= 2, TWO_OPEN_TWOS},
        {have[CLOSED_3] > 0, THREE},
        {have[OPEN_2] && have[CLOSED_2], TWO_AND_OPEN_TWO},
        {have[OPEN_2] > 0, OPEN_TWO},
    };
    for (const auto& [holds, pattern] : ranking)
        if (holds)
            return pattern;
    // Closed twos are all that is left when no row holds.
    return TWO;
}

bool GameLogic::haveWin(int x, int y, int colour) {
    // count throws on an occupied cell, so the stone is lifted for the reading. Writing chessman
    // directly keeps the cached lines, which hold again once the stone is back.
    const int held = std::exchange(chessman[x][y], NOTHING);
    const bool five = std::any_of(std::begin(DIRECTIONS), std::end(DIRECTIONS),
                                  [&](Cell step) { return count(x, y, step.x, step.y, colour).length >= 5; });
    chessman[x][y] = held;
    return five;
}

} // namespace wuzi
