// The start positions of gomoku's puzzle mode, which tools/gomoku generates.
#pragma once

#include <string>
#include <vector>

namespace wuzi {

class Question {
public:
    Question();

    int boardCount() const { return static_cast<int>(q1.size()); }
    // BLACK, WHITE or NOTHING, on the board of that number (from 1).
    int cell(int board, int x, int y) const;

private:
    // A board is its columns from the left, each a text of digits from the bottom row up.
    std::vector<std::vector<std::string>> q1;
};

} // namespace wuzi
