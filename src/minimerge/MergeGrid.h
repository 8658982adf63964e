// The merge game's rules: four by four cells, one wall, and tiles that slide and merge.
#pragma once

#include <array>
#include <optional>
#include <vector>

namespace minimerge {

// In the order in which pending merge passes are served.
enum class Direction { Left, Right, Down, Up };

class MergeGrid {
public:
    static constexpr int ROW_NUM = 4;
    static constexpr int COL_NUM = 4;
    static constexpr int WALL = 0;
    static constexpr int WINNING_ID = 10;

    // What a merging pair of that exponent scores.
    static int matchScore(int id);

    struct Tile {
        int key; // tells the tile from all others of its game
        int id;  // its value is 2 to this power
    };

    struct Merge {
        Tile kept; // with its new exponent
        int removedKey;
        int score;
    };

    // Cells are numbered row by row.
    const std::optional<Tile>& at(int cell) const { return cells[cell]; }
    Tile put(int cell, int id);
    // Clears the grid, and gives the cells of the wall and of the three first tiles.
    std::vector<int> deal();
    // Gives the new tile's cell; none when the grid is full.
    std::optional<int> spawn();

    // Slide every tile toward one edge, and tell whether any moved.
    bool moveLeft() { return slide(Direction::Left); }
    bool moveRight() { return slide(Direction::Right); }
    bool moveDown() { return slide(Direction::Down); }
    bool moveUp() { return slide(Direction::Up); }
    // Merge one pair in each line, the one nearest the edge, and slide again.
    std::vector<Merge> matchLeft() { return match(Direction::Left); }
    std::vector<Merge> matchRight() { return match(Direction::Right); }
    std::vector<Merge> matchDown() { return match(Direction::Down); }
    std::vector<Merge> matchUp() { return match(Direction::Up); }

    // The two steps of a swipe, by direction.
    bool move(Direction direction);
    std::vector<Merge> matchTo(Direction direction);

    bool isWon() const;
    bool isLost() const;

private:
    bool slide(Direction direction);
    std::vector<Merge> match(Direction direction);
    std::optional<Tile>& along(Direction direction, int line, int fromEdge);
    std::vector<int> emptyCells() const;
    bool checkHasMatch() const;

    std::array<std::optional<Tile>, ROW_NUM * COL_NUM> cells;
    int nextKey = 0;
};

} // namespace minimerge
