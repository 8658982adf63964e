/*
 * Loads the puzzle boards from a JSON data file on construction and looks up their cells by board
 * number.
 */
#include "wuzi/Question.h"

#include "runtime/core/Json.h"
#include "runtime/storage/Files.h"
#include "wuzi/GameLogic.h"

namespace wuzi {

using namespace runtime;

Question::Question() {
    const Value boards = parseJson(files::readText(files::dataPath("gomoku_puzzles.json")).value_or(""));
    for (const Value& board : boards.items()) {
        auto& columns = q1.emplace_back();
        for (const Value& column : board.items())
            columns.push_back(column.toString());
    }
}

int Question::cell(int board, int x, int y) const {
    // y 0 is the top row and reads character 14; at throws std::out_of_range outside the stored
    // data.
    const int stored = q1.at(board - 1).at(x).at(GameLogic::gridnum - 1 - y) - '0';
    return stored == BLACK || stored == WHITE ? stored : NOTHING;
}

} // namespace wuzi
