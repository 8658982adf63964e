/*
 * Resolves an id, a layout object, a board or JSON to a layout, and keeps the tableaus of the
 * current level as a ring. setWorlds fills the list through makeLayout, so an id found neither in
 * storage nor in the built-in set leaves a null entry that still holds its place. getNextLayout
 * walks the list with a static index that setWorlds does not touch, so a new level needs
 * resetLayoutIndex too.
 */
#include "game_lib/board/LevelLayouts.h"

#include "game_lib/board/GameBoard.h"
#include "game_lib/board/LevelLayout.h"
#include "runtime/storage/Files.h"
#include "zqf/console/Console.h"

#include <numeric>

namespace game_lib {

namespace {

Ref<LevelLayout> readDownloadedLayout(int id) {
    const std::string path = files::storagePath(LevelLayouts::generatePath(LevelLayouts::generateFilename(id)));
    const std::optional<std::string> text = files::readText(path);
    if (!text)
        return nullptr;
    Console::info("reading layout from " + path);
    try {
        return make<LevelLayout>(Value(*text));
    } catch (const Error&) {
        return nullptr; // the built-in layout stands in
    }
}

} // namespace

Ref<LevelLayout> LevelLayouts::makeLayout(const Value& source) {
    if (source.isNumber()) {
        const Ref<LevelLayout> downloaded = readDownloadedLayout(source.toInt());
        return downloaded ? downloaded : getLayout(source.toInt());
    }
    if (source.isObject()) {
        // A board hands out the layout of its next tableau.
        const Ref<Object> object = source.toObject();
        const Ref<GameBoard> board = object.as<GameBoard>();
        return board ? board->getLayout() : object.as<LevelLayout>();
    }
    return source.isNil() ? nullptr : make<LevelLayout>(source);
}

void LevelLayouts::setWorlds(const std::vector<int>& layoutIds) {
    WorldLayouts.clear();
    for (const int id : layoutIds)
        WorldLayouts.push_back(makeLayout(id));
}

Ref<LevelLayout> LevelLayouts::getNextLayout() {
    if (WorldLayouts.empty())
        return nullptr;
    // The first modulo matters when a shorter list has replaced a longer one: index 4 with 3
    // layouts gives entry 1, and 2 is stored for the next call.
    const int index = CurrentLayoutIndex % getWorldLength();
    CurrentLayoutIndex = (index + 1) % getWorldLength();
    return WorldLayouts[index];
}

std::vector<int> LevelLayouts::getWorldCardCounts() {
    std::vector<int> counts;
    for (const Ref<LevelLayout>& layout : WorldLayouts)
        counts.push_back(layout ? static_cast<int>(layout->Cards.size()) : 0);
    return counts;
}

int LevelLayouts::getTotalWorldCards() {
    const std::vector<int> counts = getWorldCardCounts();
    return std::accumulate(counts.begin(), counts.end(), 0);
}

} // namespace game_lib
