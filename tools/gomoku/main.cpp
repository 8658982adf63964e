// Prints gomoku's puzzle boards: positions from loosely played games, each with the threats that its number calls for.
#include "runtime/host/Random.h"
#include "wuzi/GameLogic.h"

#include <algorithm>
#include <fmt/format.h>
#include <optional>

using namespace wuzi;

namespace {

constexpr int BOARDS = 72;
constexpr int DEALT_BOARDS = 20;
constexpr int SIZE = GameLogic::gridnum;
// One board holds a neutral cell, where no stone stands; the screen deals it as an empty cell.
constexpr int NEUTRAL_BOARD = 18;
constexpr Cell NEUTRAL_CELL{9, 9};
constexpr int NEUTRAL = 3;

// Compared as a whole, so a threat that was not asked for rules a board out just as a missing one
// does. wantedOn leaves blackFive false, so no board lets black make five at once.
struct Threats {
    bool winningFour = false;
    bool forbiddenCell = false;
    bool whiteFive = false;
    bool blackFive = false;

    bool operator==(const Threats&) const = default;
};

// Whether the board is one of `count` that are spread evenly over `total`.
bool isAmong(int index, int count, int total) {
    // For 6 of 20, the remainders of indices 0 to 4 are 0, 6, 12, 18 and 4, so 0 and 4 are chosen.
    return index * count % total < count;
}

Threats wantedOn(int index) {
    if (index < DEALT_BOARDS)
        return {isAmong(index, 10, DEALT_BOARDS), isAmong(index + 1, 6, DEALT_BOARDS), index == 11};
    const int rest = BOARDS - DEALT_BOARDS;
    return {isAmong(index, 17, rest), isAmong(index + 1, 11, rest), isAmong(index + 2, 4, rest)};
}

// Stones of each colour: 7 rising to 17 over the first 20 boards, then 12 rising to 52 over the
// rest.
int stonesOn(int index) {
    return index < DEALT_BOARDS ? 7 + index * 10 / (DEALT_BOARDS - 1)
                                : 12 + (index - DEALT_BOARDS) * 40 / (BOARDS - DEALT_BOARDS - 1);
}

std::optional<GameLogic> playLoosely(int stonesEach) {
    GameLogic game;
    game.setForbidden(true);
    game.resetAI();
    game.update(SIZE / 2, SIZE / 2);
    while (game.chessCount() < 2 * stonesEach) {
        const int colour = game.chessCount() % 2;
        const auto moves = game.getBests(colour);
        // An opponent's threat on the best cell is blocked, except by the last stone, so that a
        // threat can be left standing on the finished board. The comparison relies on the order of
        // Pattern's values.
        const bool urgent = game.getType(moves[0].cell.x, moves[0].cell.y, 1 - colour) <= WINNING_FOUR &&
                            game.chessCount() < 2 * stonesEach - 1;
        const Cell move = moves[urgent ? 0 : static_cast<size_t>(runtime::Random::next() * moves.size())].cell;
        if (game.haveWin(move.x, move.y, colour))
            return std::nullopt;
        game.update(move.x, move.y);
    }
    return game;
}

// Empty for a position that black has already lost.
std::optional<Threats> threatsIn(GameLogic& game) {
    Threats found;
    for (int cell = 0; cell < SIZE * SIZE; ++cell) {
        const Pattern black = game.getType(cell / SIZE, cell % SIZE, BLACK);
        const bool whiteFive = game.getType(cell / SIZE, cell % SIZE, WHITE) == FIVE;
        // Black can block only one cell, so a second five for white loses, and so does a single
        // one on a cell forbidden to black.
        if (whiteFive && (found.whiteFive || isForbidden(black)))
            return std::nullopt;
        found.whiteFive |= whiteFive;
        found.winningFour |= black == WINNING_FOUR;
        found.forbiddenCell |= isForbidden(black);
        found.blackFive |= black != OCCUPIED && game.haveWin(cell / SIZE, cell % SIZE, BLACK);
    }
    return found;
}

std::string columnsOf(const GameLogic& game) {
    std::vector<std::string> columns(SIZE);
    // Each string is one column, read from the highest y down, with one digit a cell.
    for (int x = 0; x < SIZE; ++x)
        for (int y = SIZE - 1; y >= 0; --y)
            columns[x] += static_cast<char>('0' + game.getChess(x, y));
    return fmt::format("[\"{}\"]", fmt::join(columns, "\",\""));
}

} // namespace

int main() {
    // The fixed seed makes repeated runs print the same boards.
    runtime::Random::seed(1);
    std::vector<std::string> boards;
    while (boards.size() < BOARDS) {
        const int index = static_cast<int>(boards.size());
        auto game = playLoosely(stonesOn(index));
        const bool neutral = index == NEUTRAL_BOARD;
        // The index moves on only when a board is kept, so after a rejected game another is played
        // for the same wanted threats. An empty result never equals them.
        if (!game || (neutral && game->getChess(NEUTRAL_CELL.x, NEUTRAL_CELL.y) != NOTHING) ||
            threatsIn(*game) != wantedOn(index))
            continue;
        // Set after the threats are read, which therefore treat the cell as empty.
        if (neutral)
            game->setChess(NEUTRAL_CELL.x, NEUTRAL_CELL.y, NEUTRAL);
        if (std::count(boards.begin(), boards.end(), columnsOf(*game)) == 0)
            boards.push_back(columnsOf(*game));
    }
    fmt::print("[\n{}\n]\n", fmt::join(boards, ",\n"));
}
