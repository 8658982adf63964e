/*
 * Holds the tiles of the merge game and applies its rules, without any drawing. Sliding and
 * matching are written once for the four directions, by counting places from the edge that the
 * tiles move toward. The caller first moves, then matches, then spawns. A tile keeps its key
 * through slides and merges, which lets the board find its card again.
 */
#include "minimerge/MergeGrid.h"

#include "minimerge/kit/MathUtil.h"
#include "runtime/host/Random.h"

namespace minimerge {

namespace {

constexpr int SIDE = MergeGrid::COL_NUM;
constexpr int FIRST_TILES = 3;
constexpr double CHANCE_OF_A_TWO = 0.9;
// By the exponent of the pair.
constexpr int MATCH_SCORES[] = {0, 2, 5, 10, 25, 50, 125, 250, 625, 1250};

bool alike(const std::optional<MergeGrid::Tile>& a, const std::optional<MergeGrid::Tile>& b) {
    // Empty cells match nothing, and a tile that has reached the winning exponent merges no
    // further.
    return a && b && a->id == b->id && a->id < MergeGrid::WINNING_ID;
}

} // namespace

int MergeGrid::matchScore(int id) {
    return MATCH_SCORES[id];
}

MergeGrid::Tile MergeGrid::put(int cell, int id) {
    // Replaces whatever the cell held, under a fresh key.
    return cells[cell].emplace(Tile{nextKey++, id});
}

std::vector<int> MergeGrid::deal() {
    // Only the cells are cleared; the key counter runs on, so a new deal does not repeat the keys
    // of the last one.
    cells = {};
    std::vector<int> centre{5, 6, 9, 10};
    std::vector<int> dealt = MathUtil::getRandomNumList(centre, 1);
    put(dealt[0], WALL);
    // Listed after the wall is placed, so no tile can land on it. The result names the wall's cell
    // first, then those of the tiles.
    std::vector<int> others = emptyCells();
    for (const int cell : MathUtil::getRandomNumList(others, FIRST_TILES))
        put(dealt.emplace_back(cell), 1);
    return dealt;
}

std::optional<int> MergeGrid::spawn() {
    std::vector<int> empty = emptyCells();
    if (empty.empty())
        return std::nullopt;
    const int cell = MathUtil::getRandomNumList(empty, 1)[0];
    // Nine times in ten the new tile has exponent 1, otherwise 2.
    put(cell, runtime::Random::next() < CHANCE_OF_A_TWO ? 1 : 2);
    return cell;
}

std::optional<MergeGrid::Tile>& MergeGrid::along(Direction direction, int line, int fromEdge) {
    const int place = direction == Direction::Left || direction == Direction::Up ? fromEdge : SIDE - 1 - fromEdge;
    return cells[direction == Direction::Left || direction == Direction::Right ? line * SIDE + place
                                                                               : place * SIDE + line];
}

bool MergeGrid::slide(Direction direction) {
    bool moved = false;
    for (int line = 0; line < SIDE; ++line) {
        // Starts beside the edge and works away from it, so each tile runs into places already
        // packed: empty, 1, empty, 2 becomes 1, 2, empty, empty. A wall stays put and stops the
        // tiles behind it.
        for (int start = 1; start < SIDE; ++start) {
            for (int place = start; place > 0; --place) {
                auto& from = along(direction, line, place);
                auto& to = along(direction, line, place - 1);
                if (!from || from->id == WALL || to)
                    break;
                std::swap(from, to);
                moved = true;
            }
        }
    }
    return moved;
}

std::vector<MergeGrid::Merge> MergeGrid::match(Direction direction) {
    std::vector<Merge> merges;
    for (int line = 0; line < SIDE; ++line) {
        for (int place = 0; place + 1 < SIDE; ++place) {
            auto& first = along(direction, line, place);
            auto& second = along(direction, line, place + 1);
            if (!alike(first, second))
                continue;
            // The score is taken for the old exponent, and the kept tile then holds the next: a
            // pair of 1 scores 2 and leaves a 2.
            const int score = matchScore(first->id++);
            merges.push_back({*first, second->key, score});
            // The key of the second tile has to be read before this empties its cell.
            second.reset();
            slide(direction);
            // One merge per line in each pass: 1, 1, 1, 1 becomes 2, 1, 1 and not 2, 2.
            break;
        }
    }
    return merges;
}

bool MergeGrid::move(Direction direction) {
    switch (direction) {
    case Direction::Left: return moveLeft();
    case Direction::Right: return moveRight();
    case Direction::Down: return moveDown();
    case Direction::Up: break;
    }
    return moveUp();
}

std::vector<MergeGrid::Merge> MergeGrid::matchTo(Direction direction) {
    switch (direction) {
    case Direction::Left: return matchLeft();
    case Direction::Right: return matchRight();
    case Direction::Down: return matchDown();
    case Direction::Up: break;
    }
    return matchUp();
}

bool MergeGrid::isWon() const {
    return std::any_of(cells.begin(), cells.end(), [](const auto& tile) { return tile && tile->id == WINNING_ID; });
}

bool MergeGrid::isLost() const {
    // The wall counts as a filled cell, so a board is lost once no cell is free and no neighbours
    // can merge.
    return emptyCells().empty() && !checkHasMatch();
}

std::vector<int> MergeGrid::emptyCells() const {
    std::vector<int> empty;
    for (int cell = 0; cell < SIDE * SIDE; ++cell)
        if (!cells[cell])
            empty.push_back(cell);
    return empty;
}

bool MergeGrid::checkHasMatch() const {
    // Looking only left and up meets each pair of neighbours once. The column test keeps the last
    // cell of a row from being compared with the first of the next.
    for (int cell = 0; cell < SIDE * SIDE; ++cell)
        if ((cell % SIDE > 0 && alike(cells[cell], cells[cell - 1])) ||
            (cell >= SIDE && alike(cells[cell], cells[cell - SIDE])))
            return true;
    return false;
}

} // namespace minimerge
